/*
 * Turns body geometry into renderer batches. draw_polygon adds a triangle fan, plus a closed
 * outline when there is no texture or debug is on. draw_box_outline adds a closed four-corner
 * strip, and random_colour packs a randomly tinted colour. The renderer draws with its current
 * texture, so the drawing sets it before adding vertices.
 */
#include "actors/body_drawing.h"

#include "core/random.h"
#include "render/render_batch.h"
#include "render/renderer.h"

namespace {
constexpr float CROSS_HALF = 0.2f;
}

void draw_polygon(Renderer_c& renderer, uint32_t colour, int32_t texture, const Vec3* vertices,
                  const float* tex_coords, int32_t n, bool debug) {
    if (n <= 0 || !vertices)
        return;
    // A lone vertex gets its cross with texturing off, as two separate segments (each true starts
    // a new line); the fan below still follows.
    if (n == 1) {
        const Vec3& p = vertices[0];
        renderer.set_texture(NO_TEXTURE);
        renderer.add_line_vertex(true, p - Vec3(CROSS_HALF, 0.0f), colour);
        renderer.add_line_vertex(false, p + Vec3(CROSS_HALF, 0.0f), colour);
        renderer.add_line_vertex(true, p - Vec3(0.0f, CROSS_HALF), colour);
        renderer.add_line_vertex(false, p + Vec3(0.0f, CROSS_HALF), colour);
    }
    // Bodies without texture coordinates give every vertex (0, 0).
    static constexpr float NO_COORDS[2] = {0.0f, 0.0f};
    renderer.set_texture(texture);
    for (int32_t i = 0; i < n; ++i)
        renderer.add_vertex(PRIM_TRIANGLE_FAN, i == 0, vertices[i], colour,
                            tex_coords ? &tex_coords[2 * i] : NO_COORDS);
    if (texture == NO_TEXTURE || debug) {
        for (int32_t i = 0; i < n; ++i)
            renderer.add_line_vertex(i == 0, vertices[i], BODY_OUTLINE_COLOUR);
        // Repeating the first vertex closes the outline loop.
        renderer.add_line_vertex(false, vertices[0], BODY_OUTLINE_COLOUR);
    }
}

void draw_box_outline(Renderer_c& renderer, const Vec3& min, const Vec3& max, uint32_t colour) {
    renderer.add_line_vertex(true, min, colour);
    renderer.add_line_vertex(false, Vec3(max.x, min.y, min.z), colour);
    renderer.add_line_vertex(false, max, colour);
    renderer.add_line_vertex(false, Vec3(min.x, max.y, min.z), colour);
    renderer.add_line_vertex(false, min, colour);
}

uint32_t random_colour(const float base[4], const float range[4]) {
    float t = static_cast<float>(game_rand100()) * 0.01f;
    // Truncates toward zero: a channel of 0.7 gives 178.5, stored as 178.
    auto channel = [](float c) { return static_cast<uint32_t>(static_cast<int32_t>(c * 255.0f)); };
    uint32_t red = channel(base[0] + t * range[0]);
    uint32_t green = channel(base[1] + t * range[1]);
    uint32_t blue = channel(base[2] + t * range[2]);
    uint32_t alpha = channel(base[3]);
    return (alpha << 24) + (red << 16) + (green << 8) + blue;
}
