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
    renderer.camera_x = 32.0f;
    renderer.set_projection(true, true); // perspective wins over camera
    add_quad(renderer, 0.0f);
    renderer.set_projection(false, true);
    add_line(renderer, 2);
    renderer.set_projection(false, false);
    renderer.draw();
    EXPECT_EQ(backend.calls, (Calls{"clear state", "arrays", "perspective", "draw 5 0 4", "ortho",
                                    "draw 3 4 2", "ortho"}));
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
    renderer.end_frame();
    EXPECT_EQ(renderer.poly_count, 0);
    EXPECT_EQ(renderer.primitive_count, 0);
    EXPECT_EQ(renderer.texture_count, 0);
    EXPECT_EQ(renderer.degenerate_count, 0);
}

TEST(FrameTest, TextureCacheHasNoTextureYet) {
    TextureCache_c cache;
    for (int number : {-1, 0, 10, 18, 38, 63, 64, 1000})
        EXPECT_EQ(cache.gl_name(number), 0u) << number;
}

// Frames replayed with the debug mode on or off.
void run_frames(Renderer_c& renderer, bool debug, int frames) {
    renderer.set_debug_mode(debug);
    for (int i = 0; i < frames; ++i)
        renderer.draw();
}

TEST(DebugZoomTest, GrowsToTwoInFortyFramesAndBack) {
    RecordingBackend_c backend;
    Renderer_c renderer(backend, true);
    run_frames(renderer, true, 1);
    EXPECT_FLOAT_EQ(renderer.zoom_out, 0.05f);
    run_frames(renderer, true, 38);
    EXPECT_LT(renderer.zoom_out, 2.0f);
    run_frames(renderer, true, 1);
    EXPECT_EQ(renderer.zoom_out, 2.0f);
    run_frames(renderer, true, 5);
    EXPECT_EQ(renderer.zoom_out, 2.0f);
    run_frames(renderer, false, 39);
    EXPECT_GT(renderer.zoom_out, 0.0f);
    run_frames(renderer, false, 1);
    EXPECT_EQ(renderer.zoom_out, 0.0f); // exactly: the normal view comes back whole
    run_frames(renderer, false, 3);
    EXPECT_EQ(renderer.zoom_out, 0.0f);
}

TEST(DebugZoomTest, LeavingEarlyReversesFromWhereItGot) {
    RecordingBackend_c backend;
    Renderer_c renderer(backend, true);
    run_frames(renderer, true, 13);
    EXPECT_NEAR(renderer.zoom_out, 0.65f, 1e-5f);
    run_frames(renderer, false, 12);
    EXPECT_NEAR(renderer.zoom_out, 0.05f, 1e-5f);
    run_frames(renderer, false, 1);
    EXPECT_EQ(renderer.zoom_out, 0.0f);
}

TEST(DebugZoomTest, FullZoomOutShowsFourTimesTheView) {
    RecordingBackend_c backend;
    Renderer_c renderer(backend, true);
    run_frames(renderer, true, 40);
    renderer.set_projection(false, true);
    add_line(renderer, 2);
    renderer.draw();
    ProjectionExtents e = backend.orthos.back();
    EXPECT_FLOAT_EQ(e.right - e.left, 64.0f);
    EXPECT_FLOAT_EQ(e.bottom - e.top, 40.0f);
}

TEST(DebugZoomTest, ReleaseBuildHasNone) {
    RecordingBackend_c backend;
    Renderer_c renderer(backend, false);
    run_frames(renderer, true, 10);
    EXPECT_EQ(renderer.zoom_out, 0.0f);
}

} // namespace
