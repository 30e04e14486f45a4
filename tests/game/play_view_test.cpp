// The Play screen's view: how it glides after the hero, how its zoom eases
// and what the rooms, the aim and the drawing see through it.
#include <gtest/gtest.h>

#include "debug_game.h"
#include "game/play/play_view.h"

namespace {

constexpr ViewSize SCREEN{16.0f, 10.0f};
constexpr float FRAME = 1.0f / 60.0f;

// Frames ended with the debug mode on or off, the hero alive.
void end_frames(PlayView& view, bool debug, int frames) {
    for (int i = 0; i < frames; ++i)
        view.end_frame(FRAME, true, debug);
}

TEST(PlayView, GlidesAQuarterOfTheWayToItsTargetEachStep) {
    PlayView view(false);
    view.aim_at(Vec3(20.0f, 10.0f), SCREEN); // the head in the middle: (12, 5)
    EXPECT_FLOAT_EQ(view.target_x(), 12.0f);
    EXPECT_FLOAT_EQ(view.target_y(), 5.0f);
    const struct {
        int steps;
        float x, y;
    } cases[] = {{1, 3.0f, 1.25f}, {2, 5.25f, 2.1875f}, {3, 6.9375f, 2.890625f}};
    int done = 0;
    for (const auto& c : cases) {
        for (; done < c.steps; ++done)
            view.glide();
        EXPECT_FLOAT_EQ(view.x(), c.x) << c.steps << " steps";
        EXPECT_FLOAT_EQ(view.y(), c.y) << c.steps << " steps";
    }
}

// While the shown zoom eases out at the start of a level, the steps already
// see the full margin; the frame's end brings the two together again.
TEST(PlayView, TheStepsSeeTheFullMarginWhileTheShownZoomEases) {
    PlayView view(false);
    view.reset();
    view.end_frame(0.1f, true, false);
    EXPECT_FLOAT_EQ(view.zoom(), 0.1f);
    EXPECT_FLOAT_EQ(view.step_zoom(), 0.1f);
    view.glide();
    EXPECT_FLOAT_EQ(view.step_zoom(), PlayView::FULL_ZOOM);
    EXPECT_FLOAT_EQ(view.zoom(), 0.1f);
    EXPECT_FLOAT_EQ(view.shown().margin, 0.1f);
    EXPECT_FLOAT_EQ(view.stepped().margin, PlayView::FULL_ZOOM);
    view.end_frame(0.1f, true, false);
    EXPECT_FLOAT_EQ(view.zoom(), 0.2f);
    EXPECT_FLOAT_EQ(view.step_zoom(), 0.2f);
    view.end_frame(1.0f, true, false);
    EXPECT_FLOAT_EQ(view.zoom(), PlayView::FULL_ZOOM); // never wider
    view.end_frame(0.2f, false, false);                // the hero died: it closes in
    EXPECT_FLOAT_EQ(view.zoom(), 0.3f);
    view.end_frame(0.2f, false, true); // the debug camera owns the zoom
    EXPECT_FLOAT_EQ(view.zoom(), 0.3f);
    view.end_frame(1.0f, false, false);
    EXPECT_FLOAT_EQ(view.zoom(), 0.0f);
}

// The rooms run in the stepped view doubled about its centre; the debug view
// shows the stepped view's own rectangle.
TEST(PlayView, TheActiveRectangleFollowsTheZoom) {
    const struct {
        float zoom; // ended frames leave the view at this zoom
        bool debug;
        Vec3 min, max;
    } cases[] = {
        {0.5f, false, Vec3(-24.0f, -15.0f), Vec3(40.0f, 25.0f)},
        {0.5f, true, Vec3(-8.0f, -5.0f), Vec3(24.0f, 15.0f)},
        {0.0f, false, Vec3(-8.0f, -5.0f), Vec3(24.0f, 15.0f)},
        {0.25f, false, Vec3(-16.0f, -10.0f), Vec3(32.0f, 20.0f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << (c.debug ? " debug" : ""));
        PlayView view(false);
        view.reset();
        view.end_frame(c.zoom, true, false);
        Vec3 min, max;
        view.activity_rect(SCREEN, c.debug, min, max);
        EXPECT_FLOAT_EQ(min.x, c.min.x);
        EXPECT_FLOAT_EQ(min.y, c.min.y);
        EXPECT_FLOAT_EQ(max.x, c.max.x);
        EXPECT_FLOAT_EQ(max.y, c.max.y);
    }
}

// The pointer at the screen's middle covers the base view's middle whatever
// the zoom; at the corners it covers the corners the margin widens to.
TEST(PlayView, ThePointerCoversTheWorldPointDrawnUnderIt) {
    for (float zoom : {0.0f, 0.25f, 0.5f}) {
        SCOPED_TRACE(zoom);
        PlayView view(false);
        view.reset();
        view.aim_at(Vec3(40.0f, 20.0f), SCREEN);
        for (int i = 0; i < 200; ++i)
            view.glide(); // there: (32, 15)
        view.end_frame(zoom, true, false);
        Vec3 middle = world_under_pointer(view.shown(), SCREEN, 8.0f, 5.0f);
        EXPECT_NEAR(middle.x, 40.0f, 1e-4f);
        EXPECT_NEAR(middle.y, 20.0f, 1e-4f);
        Vec3 min, max;
        world_on_screen(view.shown(), SCREEN, min, max);
        EXPECT_NEAR(min.x, 32.0f - 16.0f * zoom, 1e-4f);
        EXPECT_NEAR(max.y, 25.0f + 10.0f * zoom, 1e-4f);
    }
}

TEST(PlayViewZoomOut, GrowsToTwoInFortyFramesAndBack) {
    PlayView view(true);
    end_frames(view, true, 1);
    EXPECT_FLOAT_EQ(view.zoom_out(), 0.05f);
    end_frames(view, true, 38);
    EXPECT_LT(view.zoom_out(), 2.0f);
    end_frames(view, true, 1);
    EXPECT_EQ(view.zoom_out(), 2.0f);
    end_frames(view, true, 5);
    EXPECT_EQ(view.zoom_out(), 2.0f);
    end_frames(view, false, 39);
    EXPECT_GT(view.zoom_out(), 0.0f);
    end_frames(view, false, 1);
    EXPECT_EQ(view.zoom_out(), 0.0f); // exactly: the normal view comes back whole
    end_frames(view, false, 3);
    EXPECT_EQ(view.zoom_out(), 0.0f);
}

TEST(PlayViewZoomOut, LeavingEarlyReversesFromWhereItGot) {
    PlayView view(true);
    end_frames(view, true, 13);
    EXPECT_NEAR(view.zoom_out(), 0.65f, 1e-5f);
    end_frames(view, false, 12);
    EXPECT_NEAR(view.zoom_out(), 0.05f, 1e-5f);
    end_frames(view, false, 1);
    EXPECT_EQ(view.zoom_out(), 0.0f);
}

TEST(PlayViewZoomOut, FullZoomOutShowsFourTimesTheView) {
    PlayView view(true);
    end_frames(view, true, 40);
    ProjectionExtents e = view_extents(view.shown(), SCREEN);
    EXPECT_FLOAT_EQ(e.right - e.left, 64.0f);
    EXPECT_FLOAT_EQ(e.bottom - e.top, 40.0f);
}

// The overlay's zoom-out scales the margin, which stops short of nothing.
TEST(PlayViewZoomOut, OnlyTheOverlayBuildHasIt) {
    PlayView release(false), overlay(true);
    for (PlayView* view : {&release, &overlay}) {
        end_frames(*view, true, 10);
        view->debug_drag(0.0f, -100.0f, true); // as close as the debug camera comes
    }
    EXPECT_EQ(release.zoom_out(), 0.0f);
    EXPECT_FLOAT_EQ(release.shown().margin, -0.49f);
    EXPECT_FLOAT_EQ(overlay.zoom_out(), 0.5f);
    EXPECT_FLOAT_EQ(overlay.shown().margin, CAMERA_MARGIN_MIN);
}

// The Play screen hands the renderer the session's view: its camera
// projection is the one the pointer maps through.
TEST(PlayView, ThePlayScreenDrawsThroughTheSessionsView) {
    DebugGame_c t;
    ASSERT_TRUE(t.start_file_level("16 2\nK:1\nH           G   \nXXXXXXXXXXXXXXXX\n"));
    t.renderer.resize(1920, 1080);
    for (int frame = 0; frame < 10; ++frame) {
        t.poll({KEY_D});
        t.game->update(FRAME);
    }
    const PlayView& view = t.game->session().view();
    ASSERT_NE(view.x(), 0.0f); // it has moved off the origin toward the hero
    t.renderer.draw();         // empties the batches
    t.backend.orthos.clear();
    t.game->draw();
    t.renderer.draw();
    EXPECT_EQ(t.renderer.view(), view.shown());
    ASSERT_GE(t.backend.orthos.size(), 1u);
    const ProjectionExtents drawn = t.backend.orthos[0];
    const ProjectionExtents expected = view_extents(view.shown(), t.renderer.view_size());
    EXPECT_FLOAT_EQ(drawn.left, expected.left);
    EXPECT_FLOAT_EQ(drawn.top, expected.top);
    EXPECT_FLOAT_EQ(drawn.right, expected.right);
    EXPECT_FLOAT_EQ(drawn.bottom, expected.bottom);
}

} // namespace
