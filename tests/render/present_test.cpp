// A frame's picture is drawn only when it differs from the one on the screen:
// the same batches under the same view draw nothing and ask for no swap; any
// difference (a vertex, a texture selection, the camera, a texture made since,
// a new window) draws again, and so does every 30th frame of a still screen.
#include <gtest/gtest.h>

#include <functional>

#include "quads.h"
#include "recording_backend.h"
#include "render/renderer.h"

namespace {

// An idle menu's frame: a backdrop, a textured line of text, a pointer.
void menu_frame(Renderer_c& renderer, float pointer_x = 5.0f) {
    renderer.set_projection(false, false);
    renderer.set_texture(-1);
    add_quad(renderer, 0.0f);
    renderer.set_texture(3);
    add_quad(renderer, 2.0f);
    add_quad(renderer, pointer_x);
}

struct ChangeCase {
    const char* name;
    std::function<void(Renderer_c&)> frame; // the second frame, after the menu frame
    bool draws;
};

TEST(Present, AnUnchangedPictureIsNotDrawnAgainAndAnyChangeIs) {
    const ChangeCase cases[] = {
        {"the same frame", [](Renderer_c& r) { menu_frame(r); }, false},
        {"the pointer moved", [](Renderer_c& r) { menu_frame(r, 5.5f); }, true},
        {"a vertex's colour",
         [](Renderer_c& r) {
             menu_frame(r);
             add_quad(r, 7.0f, PRIM_TRIANGLE_STRIP, 0x80FFFFFF);
         },
         true},
        {"another texture",
         [](Renderer_c& r) {
             r.set_texture(4);
             menu_frame(r);
         },
         true},
        {"the camera moved",
         [](Renderer_c& r) {
             ViewRect moved = r.view();
             moved.x += 0.25f;
             r.set_view(moved);
             menu_frame(r);
         },
         true},
        {"a texture made since",
         [](Renderer_c& r) {
             TextureImage image;
             image.width = 1;
             image.height = 1;
             image.pixels.assign(1, 0xFFFFFFFFu);
             r.texture_cache.queue_upload(7, std::move(image));
             r.present(); // this frame's replay uploads it: the next looks different
             menu_frame(r);
         },
         true},
        {"a new window size",
         [](Renderer_c& r) {
             r.resize(800, 600);
             menu_frame(r);
         },
         true},
        {"the picture forgotten",
         [](Renderer_c& r) {
             r.forget_last_picture();
             menu_frame(r);
         },
         true},
    };
    for (const ChangeCase& c : cases) {
        RecordingBackend_c backend;
        Renderer_c renderer(backend, false);
        renderer.resize(1280, 800);
        menu_frame(renderer);
        ASSERT_TRUE(renderer.present()) << c.name << ": the first picture is drawn";
        c.frame(renderer);
        backend.forget();
        EXPECT_EQ(renderer.present(), c.draws) << c.name;
        EXPECT_EQ(backend.calls_of("begin").size(), c.draws ? 1u : 0u) << c.name;
        EXPECT_EQ(backend.calls_of("draw").empty(), !c.draws) << c.name;
        // Drawn or not, the batches start empty for the next frame.
        EXPECT_TRUE(renderer.vertices().empty()) << c.name;
        EXPECT_TRUE(renderer.commands().empty()) << c.name;
    }
}

TEST(Present, AStillScreenIsDrawnAgainEveryThirtiethFrameAndTheCacheServicedEveryFrame) {
    RecordingBackend_c backend;
    Renderer_c renderer(backend, false);
    renderer.resize(1280, 800);
    int drawn = 0;
    const uint32_t serviced = renderer.texture_cache.service_count();
    for (int frame = 0; frame < 3 * Renderer_c::REDRAW_FRAMES; ++frame) {
        menu_frame(renderer);
        drawn += renderer.present() ? 1 : 0;
    }
    EXPECT_EQ(drawn, 3);
    EXPECT_EQ(renderer.texture_cache.service_count() - serviced,
              static_cast<uint32_t>(3 * Renderer_c::REDRAW_FRAMES));
}

// The flat views never test depth: the depth buffer is cleared only for a
// frame that uses the perspective projection.
TEST(Present, TheDepthBufferIsClearedOnlyForAPerspectiveFrame) {
    RecordingBackend_c backend;
    Renderer_c renderer(backend, false);
    menu_frame(renderer);
    renderer.present();
    renderer.set_projection(true, false);
    add_quad(renderer, 0.0f);
    renderer.present();
    EXPECT_EQ(backend.calls_of("begin"),
              (std::vector<std::string>{"begin filled", "begin filled depth"}));
}

} // namespace
