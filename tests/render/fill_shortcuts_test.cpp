// The fill shortcuts draw the same pixels with less work: blending only where
// something shows through, mipmaps only where a texture is drawn smaller than
// its texels. Each case breaks when its rule is taken the wrong way.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "recording_backend.h"
#include "render/fill_shortcuts.h"
#include "render/renderer.h"

namespace {

using Calls = std::vector<std::string>;

constexpr float PIXELS_PER_UNIT = 100.0f;
constexpr float TEXELS = 64.0f;

// A square of one world unit (100 pixels) turned by `degrees`, showing
// `shown_s` x `shown_t` repeats of a 64-texel texture, as a four-vertex strip.
std::vector<RenderVertex> square(float shown_s, float shown_t, float degrees = 0.0f,
                                 float at_x = 0.0f) {
    const float c = std::cos(degrees * 3.14159265f / 180.0f);
    const float s = std::sin(degrees * 3.14159265f / 180.0f);
    std::vector<RenderVertex> out;
    for (const auto& corner : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}}) {
        RenderVertex v;
        v.x = at_x + corner.first * c - corner.second * s;
        v.y = corner.first * s + corner.second * c;
        v.s = corner.first * shown_s;
        v.t = corner.second * shown_t;
        v.colour = 0xFFFFFFFFu;
        out.push_back(v);
    }
    return out;
}

const TextureScale SCALE{PIXELS_PER_UNIT, PIXELS_PER_UNIT, TEXELS, TEXELS};

struct ShrinkCase {
    const char* name;
    float shown_s, shown_t, degrees;
    bool shrinks;
};

TEST(FillShortcuts, MipmapsTakePartOnlyWhereATextureIsDrawnSmallerThanItsTexels) {
    // 64 texels a repeat over 100 pixels: one repeat is 0.64 texels a pixel.
    const ShrinkCase cases[] = {
        {"enlarged", 1.0f, 1.0f, 0.0f, false},
        {"just inside the margin", 1.15f, 1.15f, 0.0f, false},
        {"enlarged, turned", 1.0f, 1.0f, 30.0f, false},
        {"between the margin and one texel a pixel", 1.4f, 1.4f, 0.0f, true},
        {"shrunk", 3.0f, 3.0f, 0.0f, true},
        {"shrunk along t only", 0.5f, 3.0f, 0.0f, true},
        {"shrunk along s only, turned", 3.0f, 0.5f, 45.0f, true},
    };
    for (const ShrinkCase& c : cases) {
        const std::vector<RenderVertex> quad = square(c.shown_s, c.shown_t, c.degrees);
        EXPECT_EQ(texture_shrinks(PRIM_TRIANGLE_STRIP, quad, SCALE), c.shrinks) << c.name;
    }
}

TEST(FillShortcuts, JoinsCountForNothingAndWhatCannotBeMeasuredKeepsTheMipmaps) {
    // Two enlarged squares joined through degenerate triangles, as batches
    // join strips.
    std::vector<RenderVertex> joined = square(1.0f, 1.0f);
    const std::vector<RenderVertex> second = square(1.0f, 1.0f, 0.0f, 3.0f);
    joined.push_back(joined.back());
    joined.push_back(second.front());
    joined.insert(joined.end(), second.begin(), second.end());
    EXPECT_FALSE(texture_shrinks(PRIM_TRIANGLE_STRIP, joined, SCALE));

    const std::vector<RenderVertex> quad = square(1.0f, 1.0f);
    const std::vector<RenderVertex> fan = {quad[0], quad[1], quad[3], quad[2]};
    EXPECT_FALSE(texture_shrinks(PRIM_TRIANGLE_FAN, fan, SCALE));
    EXPECT_TRUE(texture_shrinks(PRIM_LINE_STRIP, quad, SCALE)) << "a textured line";
    EXPECT_TRUE(texture_shrinks(PRIM_TRIANGLE_STRIP, quad, TextureScale{0.0f, 0.0f, 64, 64}))
        << "a perspective view";
    std::vector<RenderVertex> astray = quad;
    astray[3].x = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(texture_shrinks(PRIM_TRIANGLE_STRIP, astray, SCALE)) << "a vertex gone astray";
}

TextureImage texture(uint32_t pixel) {
    TextureImage image;
    image.width = image.height = static_cast<int32_t>(TEXELS);
    image.pixels.assign(64 * 64, pixel);
    return image;
}

void add_rect(Renderer_c& renderer, float x, float size, uint32_t colour) {
    static const float corners[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i)
        renderer.add_vertex(PRIM_TRIANGLE_STRIP, i == 0,
                            Vec3(x + corners[i][0] * size, corners[i][1] * size), colour,
                            corners[i]);
}

// Blending goes off for a draw that hides what lies below (opaque colours,
// an opaque texture or none) and on again for one that does not; a texture
// enlarged loses its mipmaps and gets them back where it is shrunk. Only
// changes reach the backend, and every frame starts blended again.
TEST(FillShortcuts, OpaqueDrawsLeaveBlendingOffAndEnlargedTexturesTheirMipmaps) {
    RecordingBackend_c backend;
    Renderer_c renderer(backend, false);
    renderer.resize(800, 600);
    renderer.texture_cache.queue_upload(12, texture(0xFF808080u)); // opaque
    renderer.texture_cache.queue_upload(13, texture(0x80808080u)); // half see-through
    renderer.draw();
    backend.forget();

    const float unit = renderer.view_width() / 800.0f; // one pixel
    const uint32_t solid = 0xFF2040A0u, veil = 0x80102030u;
    auto frame = [&] {
        renderer.set_projection(false, false);
        renderer.set_texture(-1);
        add_rect(renderer, 0.0f, 300.0f * unit, solid);
        renderer.set_texture(12);
        add_rect(renderer, 0.0f, 300.0f * unit, solid); // 64 texels over 300 pixels
        renderer.set_texture(-1);
        add_rect(renderer, 0.0f, 300.0f * unit, veil);
        renderer.set_texture(13);
        add_rect(renderer, 0.0f, 300.0f * unit, solid);
        renderer.set_texture(12);
        add_rect(renderer, 0.0f, 16.0f * unit, solid); // 64 texels over 16 pixels
        renderer.begin_frame();
        renderer.draw();
    };
    frame();
    EXPECT_EQ(backend.fill_calls, (Calls{"blend off @0", "mipmaps off @1", "blend on @2",
                                         "mipmaps off @3", "blend off @4", "mipmaps on @4"}));
    backend.forget();
    frame();
    EXPECT_EQ(backend.fill_calls, (Calls{"blend off @0", "mipmaps off @1", "blend on @2",
                                         "blend off @4", "mipmaps on @4"}))
        << "texture 13 kept its filter; the frame began blended";
}

} // namespace
