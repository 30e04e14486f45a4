/*
 * Fills the whole view with one four-vertex triangle strip, ordered top-left, bottom-left,
 * top-right, bottom-right so that its two triangles cover the rectangle, with the top and bottom
 * colours blended down it.
 */
#include "game/menu_backdrop.h"

#include "render/renderer.h"

void draw_menu_backdrop(Renderer_c& renderer) {
    renderer.set_projection(false, false);
    renderer.set_texture(-1);
    float w = renderer.view_width();
    float h = renderer.view_height();
    const float none[2] = {0.0f, 0.0f};
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, true, Vec3(0.0f, 0.0f), BACKDROP_TOP_COLOUR, none);
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, false, Vec3(0.0f, h), BACKDROP_BOTTOM_COLOUR, none);
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, false, Vec3(w, 0.0f), BACKDROP_TOP_COLOUR, none);
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, false, Vec3(w, h), BACKDROP_BOTTOM_COLOUR, none);
}
