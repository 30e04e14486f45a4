/*
 * Draws the exit door as a quad tinted by whether the world reports the exit open, then a knob
 * quad, and in the debug view an outline of its box.
 */
#include "actors/exit.h"

#include "actors/body_drawing.h"
#include "actors/world_context.h"
#include "render/render_batch.h"
#include "render/renderer.h"

namespace {
constexpr uint32_t KNOB_COLOUR = 0xffffffffu;
constexpr uint32_t OUTLINE_COLOUR = 0xffffffffu;

// The door's own corner order: the texture lies across it turned a quarter.
void add_quad(Renderer_c& renderer, const Vec3 (&corners)[4], uint32_t colour) {
    // Corner i takes TEX[i], so the top-right corner gets (0, 1) and the bottom-left corner gets
    // (1, 0).
    static constexpr float TEX[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (int i = 0; i < 4; ++i)
        renderer.add_vertex(PRIM_TRIANGLE_STRIP, i == 0, corners[i], colour, TEX[i]);
}
} // namespace

Exit_c::Exit_c(float x, float y, float width, float height) {
    kind = KIND_EXIT;
    // Set once here: the door has no point masses, so compute_bounds leaves this box untouched.
    bounds_min = Vec3(x, y);
    bounds_max = Vec3(x + width, y + height);
}

Exit_c::~Exit_c() = default;

void Exit_c::draw(Renderer_c& renderer) {
    const Vec3& lo = bounds_min;
    const Vec3& hi = bounds_max;
    uint32_t colour = world && world->exit_open() ? EXIT_OPEN_COLOUR : EXIT_CLOSED_COLOUR;
    renderer.set_texture(EXIT_TEXTURE);
    add_quad(renderer, {Vec3(lo.x, lo.y), Vec3(hi.x, lo.y), Vec3(lo.x, hi.y), Vec3(hi.x, hi.y)},
             colour);

    float width = hi.x - lo.x;
    float w = width * 0.1f;
    // The knob is centred 0.2 of the width from the left edge, with a half-size of 0.1 width; on a
    // door 2 wide it spans 0.2 to 0.6 past lo.x.
    Vec3 k((lo.x + hi.x) * 0.5f - width * 0.3f, (lo.y + hi.y) * 0.5f);
    renderer.set_texture(EXIT_KNOB_TEXTURE);
    add_quad(renderer, {k + Vec3(-w, -w), k + Vec3(w, -w), k + Vec3(-w, w), k + Vec3(w, w)},
             KNOB_COLOUR);

    if (renderer.in_debug_mode()) {
        renderer.set_texture(-1); // white lines, not the knob's texture
        draw_box_outline(renderer, lo, hi, OUTLINE_COLOUR);
    }
}
