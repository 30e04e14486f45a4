/*
 * Checks how window pixels map to the world. fit_view turns a window size into a view of at least
 * 16 by 10 units, and camera_margin and camera_projection widen or narrow that view around its
 * centre. The renderer's replay hands the resulting extents to the backend. The recording backend
 * keeps each ortho call, so the tests can compare what draw() applied with what world_on_screen
 * and the pointer conversions compute. Tests that drive Renderer_c set its size and view, queue a
 * vertex and then call draw().
 */
#include <gtest/gtest.h>

#include "recording_backend.h"
#include "render/projection.h"
#include "render/renderer.h"

namespace {

// One window and the view fit_view should give it: whichever axis the window is relatively longer
// along grows past the 16:10 minimum.
struct WindowCase {
    const char* name;
    int width, height;
    float view_w, view_h;
};

TEST(ViewTest, WindowSizesFitAtLeastOneRoom) {
    // Worked: 715 by 450 is narrower than 16:10 (1.589 < 1.6), so the width stays 16 and the
    // height is 16 * 450 / 715 = 10.07. 1920 by 1080 is wider, so the height stays 10 and the
    // width is 10 * 1920 / 1080 = 17.78.
    const WindowCase cases[] = {
        {"the -w window", 715, 450, 16.0f, 10.07f},
        {"full HD", 1920, 1080, 17.78f, 10.0f},
        {"exactly 16:10", 800, 500, 16.0f, 10.0f},
        {"tall window", 450, 715, 16.0f, 25.42f},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        ViewSize view = fit_view(c.width, c.height);
        EXPECT_NEAR(view.width, c.view_w, 0.005f);
        EXPECT_NEAR(view.height, c.view_h, 0.005f);
        // Whatever the shape, neither axis drops below one 16 by 10 room.
        EXPECT_GE(view.width, 16.0f);
        EXPECT_GE(view.height, 10.0f);
    }
    // The integer comparison keeps an exact 16:10 window exact.
    ViewSize exact = fit_view(1680, 1050);
    EXPECT_EQ(exact.width, 16.0f);
    EXPECT_EQ(exact.height, 10.0f);
}

// set_view_defaults gives 16 by 10, and resize records the pixel size and refits the view by the
// same rule as fit_view.
TEST(ViewTest, ResizeStoresPixelsAndView) {
    RecordingBackend_c backend;
    Renderer_c renderer(backend, true);
    renderer.set_view_defaults();
    EXPECT_EQ(renderer.view_width(), 16.0f);
    EXPECT_EQ(renderer.view_height(), 10.0f);
    renderer.resize(1920, 1080);
    EXPECT_EQ(renderer.pixel_width, 1920);
    EXPECT_EQ(renderer.pixel_height, 1080);
    EXPECT_NEAR(renderer.view_width(), 17.78f, 0.005f);
    EXPECT_EQ(renderer.view_height(), 10.0f);
}

// resize ignores a zero width or height, as a minimised window reports it, so the pixels and view
// keep the earlier 715 by 450 fit.
TEST(ViewTest, MinimisedWindowKeepsTheLastView) {
    RecordingBackend_c backend;
    Renderer_c renderer(backend, true);
    renderer.resize(715, 450);
    for (auto [w, h] : {std::pair{0, 0}, std::pair{715, 0}, std::pair{0, 450}}) {
        renderer.resize(w, h);
        EXPECT_EQ(renderer.pixel_width, 715);
        EXPECT_EQ(renderer.pixel_height, 450);
        EXPECT_EQ(renderer.view_width(), 16.0f);
        EXPECT_NEAR(renderer.view_height(), 10.07f, 0.005f);
    }
}

// Zoom inputs and the margin camera_margin should return; overlay false is the release case, as
// the case names say.
struct MarginCase {
    const char* name;
    float zoom, zoom_out;
    bool overlay;
    float margin;
};

TEST(ProjectionTest, CameraMargin) {
    // With overlay on, margins below -0.49 clamp to -0.49; release returns the zoom unchanged and
    // ignores zoom_out.
    const MarginCase cases[] = {
        {"default zoom", 0.5f, 0.0f, true, 0.5f},
        {"default zoom, release", 0.5f, 0.0f, false, 0.5f},
        {"deepest zoom-in", -0.49f, 0.0f, true, -0.49f},
        {"below the limit", -0.8f, 0.0f, true, -0.49f},
        {"below the limit, release has none", -0.8f, 0.0f, false, -0.8f},
        {"debug zoom-out at its end", 0.5f, 2.0f, true, 1.5f},
        {"release ignores zoom-out", 0.5f, 2.0f, false, 0.5f},
        {"zoom-out cannot push past the limit", -0.3f, 1.0f, true, -0.49f},
    };
    for (const MarginCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(camera_margin(c.zoom, c.zoom_out, c.overlay), c.margin);
    }
}

TEST(ProjectionTest, DefaultZoomShowsTwiceTheViewAroundItsCentre) {
    // Margin 0.5 adds half the view on each side: left is 3 - 8 = -5, right is 3 + 16 + 8 = 27,
    // top is 4 - 5 = -1 and bottom is 4 + 10 + 5 = 19. The width is therefore 32, twice 16.
    ProjectionExtents e = camera_projection(3.0f, 4.0f, 16.0f, 10.0f, 0.5f);
    EXPECT_FLOAT_EQ(e.left, -5.0f);
    EXPECT_FLOAT_EQ(e.right, 27.0f);
    EXPECT_FLOAT_EQ(e.bottom, 19.0f); // y grows downwards: bottom is the larger y
    EXPECT_FLOAT_EQ(e.top, -1.0f);
}

TEST(ProjectionTest, DeepestZoomInIsTwoPercentOfTheView) {
    // At -0.49 each side is pulled in by 0.49 of the view, leaving 16 * 0.02 = 0.32 by 0.2, still
    // centred on (8, 5).
    ProjectionExtents e = camera_projection(0.0f, 0.0f, 16.0f, 10.0f, -0.49f);
    EXPECT_NEAR(e.right - e.left, 0.32f, 1e-5f);
    EXPECT_NEAR(e.bottom - e.top, 0.2f, 1e-5f);
    EXPECT_NEAR((e.left + e.right) / 2, 8.0f, 1e-5f);
    EXPECT_NEAR((e.top + e.bottom) / 2, 5.0f, 1e-5f);
}

TEST(ProjectionTest, ScreenAndPerspective) {
    // The screen projection spans the view from the origin with no margin, and y again grows
    // downwards.
    ProjectionExtents screen = screen_projection(17.5f, 10.0f);
    EXPECT_EQ(screen.left, 0.0f);
    EXPECT_EQ(screen.right, 17.5f);
    EXPECT_EQ(screen.bottom, 10.0f);
    EXPECT_EQ(screen.top, 0.0f);
    PerspectiveParams p = perspective_projection(16.0f, 10.0f);
    EXPECT_EQ(p.fovy_degrees, 45.0f);
    EXPECT_FLOAT_EQ(p.aspect, 1.6f);
    EXPECT_EQ(p.z_near, 1.0f);
    EXPECT_EQ(p.z_far, 100.0f);
}

// The replay hands the extents of the view it was given last to the backend.
TEST(ProjectionTest, ReplayUsesTheViewItIsGiven) {
    // Without resize the renderer keeps a 16 by 10 view. Margin 0.25 therefore adds 4 units of x
    // and 2.5 of y on each side of the rectangle that starts at (3, -2).
    RecordingBackend_c backend;
    Renderer_c renderer(backend, false);
    renderer.set_projection(false, true);
    renderer.add_line_vertex(true, Vec3(0, 0), 0xFFFFFFFF);
    const ViewRect view{3.0f, -2.0f, 0.25f};
    renderer.set_view(view);
    renderer.draw();
    ASSERT_EQ(backend.orthos.size(), 1u);
    const ProjectionExtents e = backend.orthos[0];
    EXPECT_FLOAT_EQ(e.left, 3.0f - 4.0f);
    EXPECT_FLOAT_EQ(e.right, 3.0f + 16.0f + 4.0f);
    EXPECT_FLOAT_EQ(e.top, -2.0f - 2.5f);
    EXPECT_FLOAT_EQ(e.bottom, -2.0f + 10.0f + 2.5f);
}

// The pointer's world point is the one the camera's projection draws under
// it: the screen's corners are the projection's corners, whatever the zoom,
// and pointer_over_world takes a world point back to the same spot.
TEST(ProjectionTest, PointerCoversTheWorldPointDrawnUnderIt) {
    // Each case builds its margin through camera_margin, so the check covers play zoom, a zero
    // margin and the overlay's zoom-out.
    const struct {
        const char* name;
        bool overlay;
        float zoom, zoom_out;
    } cases[] = {
        {"play, widened by half a view", false, 0.5f, 0.0f},
        {"closed in on a dead hero", false, 0.0f, 0.0f},
        {"the overlay's debug zoom-out", true, 0.5f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingBackend_c backend;
        Renderer_c renderer(backend, c.overlay);
        // 1920 by 1080 makes the view 17.78 by 10, so the corners are checked on a screen that is
        // not 16:10.
        renderer.resize(1920, 1080);
        const ViewRect view{100.0f, -20.0f, camera_margin(c.zoom, c.zoom_out, c.overlay)};
        renderer.set_view(view);
        renderer.set_projection(false, true);
        renderer.add_line_vertex(true, Vec3(0, 0), 0xFFFFFFFF);
        renderer.draw();
        ASSERT_EQ(backend.orthos.size(), 1u);
        const ProjectionExtents e = backend.orthos[0];
        const ViewSize screen = renderer.view_size();
        Vec3 top_left, bottom_right;
        world_on_screen(view, screen, top_left, bottom_right);
        EXPECT_FLOAT_EQ(top_left.x, e.left);
        EXPECT_FLOAT_EQ(top_left.y, e.top);
        EXPECT_FLOAT_EQ(bottom_right.x, e.right);
        EXPECT_FLOAT_EQ(bottom_right.y, e.bottom);
        // Round trip: the world point under pointer position (4, 7.5) must map back to that same
        // position.
        Vec3 back = pointer_over_world(view, screen, world_under_pointer(view, screen, 4.0f, 7.5f));
        EXPECT_NEAR(back.x, 4.0f, 1e-4f);
        EXPECT_NEAR(back.y, 7.5f, 1e-4f);
    }
}

} // namespace
