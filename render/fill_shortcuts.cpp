#include "render/fill_shortcuts.h"

#include <cmath>

bool vertices_opaque(std::span<const RenderVertex> vertices) {
    for (const RenderVertex& vertex : vertices)
        if ((vertex.colour >> 24) != 0xFFu)
            return false;
    return true;
}

namespace {

// The squared largest texels-per-pixel step of one triangle along the screen's
// x or y, from the inverse of its screen edges; negative for a triangle of no
// area.
float texels_per_pixel_squared(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c,
                               const TextureScale& scale) {
    const float px1 = (b.x - a.x) * scale.pixels_per_unit_x;
    const float py1 = (b.y - a.y) * scale.pixels_per_unit_y;
    const float px2 = (c.x - a.x) * scale.pixels_per_unit_x;
    const float py2 = (c.y - a.y) * scale.pixels_per_unit_y;
    const float det = px1 * py2 - px2 * py1;
    if (std::fabs(det) < 1e-6f)
        return -1.0f;
    const float s1 = (b.s - a.s) * scale.texels_s, t1 = (b.t - a.t) * scale.texels_t;
    const float s2 = (c.s - a.s) * scale.texels_s, t2 = (c.t - a.t) * scale.texels_t;
    // d(s, t)/dx and d(s, t)/dy in texels per pixel.
    const float sx = (s1 * py2 - s2 * py1) / det, tx = (t1 * py2 - t2 * py1) / det;
    const float sy = (s2 * px1 - s1 * px2) / det, ty = (t2 * px1 - t1 * px2) / det;
    return std::fmax(sx * sx + tx * tx, sy * sy + ty * ty);
}

} // namespace

bool texture_shrinks(int32_t mode, std::span<const RenderVertex> vertices,
                     const TextureScale& scale) {
    if (mode != PRIM_TRIANGLE_STRIP && mode != PRIM_TRIANGLE_FAN)
        return true;
    if (!(scale.pixels_per_unit_x > 0.0f) || !(scale.pixels_per_unit_y > 0.0f))
        return true;
    constexpr float LIMIT = MAGNIFIED_TEXELS * MAGNIFIED_TEXELS;
    for (size_t i = 2; i < vertices.size(); ++i) {
        const RenderVertex& a = mode == PRIM_TRIANGLE_FAN ? vertices[0] : vertices[i - 2];
        const float squared = texels_per_pixel_squared(a, vertices[i - 1], vertices[i], scale);
        // Not a number (a vertex gone astray) keeps the mipmaps too.
        if (squared > LIMIT || std::isnan(squared))
            return true;
    }
    return false;
}
