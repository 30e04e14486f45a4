/*
 * Builds a textured rectangle from a corner, a size and texture coordinates, keeps its corners as
 * the object's box, and draws it as one four-vertex fan.
 */
#include "actors/strip.h"

#include "render/render_batch.h"
#include "render/renderer.h"

Strip_c::Strip_c(float x, float y, float width, float height, int32_t texture_, float u_left,
                 float u_right, float v_top, float v_bottom, uint32_t colour_)
    : texture(texture_), tex_coords{{u_left, v_top},
                                    {u_left, v_bottom},
                                    {u_right, v_top},
                                    {u_right, v_bottom}},
      colour(colour_) {
    kind = KIND_STRIP;
    bounds_min = Vec3(x, y);
    bounds_max = Vec3(x + width, y + height);
}

Strip_c::~Strip_c() = default;

void Strip_c::draw(Renderer_c& renderer) {
    const Vec3& lo = bounds_min;
    const Vec3& hi = bounds_max;
    renderer.set_texture(texture);
    // The fan walks around the rectangle, but the coordinates are stored in strip order. So they
    // are taken 0, 1, 3, 2: the right-bottom pair comes before the right-top pair.
    renderer.add_vertex(PRIM_TRIANGLE_FAN, true, Vec3(lo.x, lo.y), colour, tex_coords[0]);
    renderer.add_vertex(PRIM_TRIANGLE_FAN, false, Vec3(lo.x, hi.y), colour, tex_coords[1]);
    renderer.add_vertex(PRIM_TRIANGLE_FAN, false, Vec3(hi.x, hi.y), colour, tex_coords[3]);
    renderer.add_vertex(PRIM_TRIANGLE_FAN, false, Vec3(hi.x, lo.y), colour, tex_coords[2]);
}
