/*
 * Checks the renderer's frame cycle on a RecordingBackend: construction, begin_frame's
 * screen-space projection, the order in which draw replays projection commands, a draw with
 * nothing to draw, end_frame's reset of the statistics, and an empty texture cache. The
 * screen-space view is 10 units tall, with its width set by the window's aspect.
 */
#include <gtest/gtest.h>

#include "quads.h"
#include "recording_backend.h"
#include "render/renderer.h"

namespace {

using Calls = std::vector<std::string>;

TEST(FrameTest, ConstructionSetsTheClearStateOnce) {
    RecordingBackend_c backend;
    Renderer_c renderer(backend, true);
    EXPECT_EQ(backend.calls, (Calls{"clear state"}));
    EXPECT_FALSE(renderer.is_windowed());
    renderer.set_windowed(true);
    EXPECT_TRUE(renderer.is_windowed());
}

TEST(FrameTest, BeginFrameStartsInScreenSpace) {
    RecordingBackend_c backend;
    Renderer_c renderer(backend, true);
    renderer.resize(1920, 1080);
    backend.forget();
    renderer.begin_frame();
    renderer.toggle_fill();
    renderer.begin_frame();
    // For 1920 x 1080 the ortho spans 10 units down and 10 * 1920 / 1080 ≈ 17.78 across; top 0 and
    // bottom 10 put larger y lower on the screen.
    EXPECT_EQ(backend.calls, (Calls{"begin filled", "ortho", "begin outline", "ortho"}));
    ProjectionExtents e = backend.orthos[0];
    EXPECT_EQ(e.left, 0.0f);
    EXPECT_NEAR(e.right, 17.78f, 0.005f);
    EXPECT_EQ(e.bottom, 10.0f);
    EXPECT_EQ(e.top, 0.0f);
}

TEST(FrameTest, ProjectionCommandsReplayInOrder) {
    RecordingBackend_c backend;
    Renderer_c renderer(backend, true);
    renderer.set_view(ViewRect{32.0f, 0.0f, 0.5f});
    renderer.set_projection(true, true); // perspective wins over camera
    add_quad(renderer, 0.0f);
    renderer.set_projection(false, true);
    add_line(renderer, 2);
    // This switch comes after the last vertex, yet draw still replays it as the final ortho.
    renderer.set_projection(false, false);
    renderer.draw();
    EXPECT_EQ(backend.calls, (Calls{"clear state", "arrays", "perspective", "draw 5 0 4", "ortho",
                                    "draw 3 4 2", "ortho"}));
    // Without a resize the screen-space ortho is 16 by 10 units, an aspect of 1.6. The camera
    // ortho's left lies 8 units, half that width, to the left of the view's x of 32.
    EXPECT_FLOAT_EQ(backend.perspectives[0].aspect, 1.6f);
    EXPECT_FLOAT_EQ(backend.orthos[0].left, 32.0f - 8.0f);
    EXPECT_FLOAT_EQ(backend.orthos[1].left, 0.0f);
    EXPECT_FLOAT_EQ(backend.orthos[1].right, 16.0f);
}

TEST(FrameTest, FrameWithoutVerticesReplaysNothingButServicesTheCache) {
    RecordingBackend_c backend;
    Renderer_c renderer(backend, true);
    renderer.set_texture(12);
    renderer.set_projection(false, true);
    backend.forget();
    uint32_t serviced = renderer.texture_cache.service_count();
    // A selection and a projection with no vertex behind them produce no backend call, but the
    // cache is still serviced once.
    renderer.draw();
    EXPECT_TRUE(backend.calls.empty());
    EXPECT_EQ(renderer.texture_cache.service_count(), serviced + 1);
    EXPECT_TRUE(renderer.commands().empty());
    EXPECT_TRUE(renderer.binds().empty());
}

TEST(FrameTest, EndFrameZeroesTheStatistics) {
    RecordingBackend_c backend;
    Renderer_c renderer(backend, true);
    renderer.end_frame(); // nothing batched: stays 0
    EXPECT_EQ(renderer.poly_count, 0);
    renderer.set_texture(12);
    add_quad(renderer, 0.0f);
    add_quad(renderer, 2.0f);
    renderer.draw();
    // The statistics survive the replay, so the HUD of the next frame is right.
    EXPECT_EQ(renderer.poly_count, 5);
    // end_frame zeroes all four counters together.
    renderer.end_frame();
    EXPECT_EQ(renderer.poly_count, 0);
    EXPECT_EQ(renderer.primitive_count, 0);
    EXPECT_EQ(renderer.texture_count, 0);
    EXPECT_EQ(renderer.degenerate_count, 0);
}

TEST(FrameTest, TextureCacheHasNoTextureYet) {
    TextureCache_c cache;
    // gl_name gives 0 for every number tried, negative or large, because nothing has been
    // uploaded.
    for (int number : {-1, 0, 10, 18, 38, 63, 64, 1000})
        EXPECT_EQ(cache.gl_name(number), 0u) << number;
}

} // namespace
