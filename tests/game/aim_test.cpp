// The hero aims at what the pointer covers: the world point drawn under it,
// through the camera's zoom, and it stays so while the camera glides after a
// running hero with the pointer held still.
#include "actors/character.h"
#include "file_level_game.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A long flat floor: rooms of 16 x 3 cells, the hero at the left.
std::string run_level() {
    std::string row(64, ' ');
    std::string hero_row = row;
    hero_row[2] = 'H';
    return "16 3\n" + row + "\n" + hero_row + "\n" + std::string(64, 'X') + "\n";
}

} // namespace

// Both ways the aim is taken: with the fire button held it is taken afresh
// every step; with the pointer held still and nothing pressed, the arm goes
// on reaching for what the pointer now covers.
TEST(Aim, TheHeroAimsAtTheWorldPointUnderThePointerWhileTheCameraGlides) {
    for (bool fire : {true, false}) {
        SCOPED_TRACE(fire ? "fire held" : "pointer held still");
        FileLevelGame_c t(run_level());
        t.frames(40); // the view has widened to its zoom
        InputDeviceState& devices = t.headless->devices;
        const Renderer_c& renderer = t.headless->renderer;
        const PlayView& view = t.game->session().view();
        ASSERT_FLOAT_EQ(view.zoom(), 0.5f);
        // Three quarters across, a third down: 12 x 3.33 of the 16 x 10 screen.
        devices.cursor.x = devices.cursor.client_width * 3 / 4;
        devices.cursor.y = devices.cursor.client_height / 3;
        const float pointer_x = renderer.view_width() * 0.75f;
        const float pointer_y = renderer.view_height() / 3.0f;
        t.frames(2);
        Character_c* hero = t.game->session().hero_character();
        ASSERT_NE(hero, nullptr);
        const float camera_start = view.x();

        devices.set_key(KEY_D, true);
        devices.shift = true;
        devices.mouse.buttons[MOUSE_LEFT - FIRST_BUTTON_CODE] = fire ? 1 : 0;
        for (int frame = 0; frame < 45; ++frame) {
            t.frames(1);
            Vec3 under =
                world_under_pointer(view.shown(), renderer.view_size(), pointer_x, pointer_y);
            ASSERT_NEAR(hero->arm().aim_target().x, under.x, 0.01f) << "frame " << frame;
            ASSERT_NEAR(hero->arm().aim_target().y, under.y, 0.01f) << "frame " << frame;
        }
        EXPECT_GT(view.x() - camera_start, 2.0f) << "the camera followed the run";
        // With the view widened by half its size on every side, the pointer
        // three quarters across covers ground a whole view width right of
        // the camera, and a third down a sixth of a view height below it.
        Vec3 under = world_under_pointer(view.shown(), renderer.view_size(), pointer_x, pointer_y);
        EXPECT_NEAR(under.x - view.x(), renderer.view_width(), 0.01f);
        EXPECT_NEAR(under.y - view.y(), renderer.view_height() / 6.0f, 0.01f);
    }
}

// The pointer is read with the keys at the top of a frame, and the play aims
// by the one read a frame before: recorded runs were played so.
TEST(Aim, ThePlayAimsByThePointerOfTheFrameBefore) {
    FileLevelGame_c t(run_level());
    t.frames(40);
    InputDeviceState& devices = t.headless->devices;
    const ViewSize screen = t.headless->renderer.view_size();
    const PlayView& view = t.game->session().view();
    const Character_c* hero = t.game->session().hero_character();
    ASSERT_NE(hero, nullptr);
    devices.mouse.buttons[MOUSE_LEFT - FIRST_BUTTON_CODE] = 1; // aims afresh every step
    // The world under a cursor at (x, y) of the client area, through the view as it stands.
    auto under = [&](int32_t x, int32_t y) {
        return world_under_pointer(view.shown(), screen,
                                   static_cast<float>(x) * screen.width /
                                       static_cast<float>(devices.cursor.client_width),
                                   static_cast<float>(y) * screen.height /
                                       static_cast<float>(devices.cursor.client_height));
    };
    const int32_t first[2] = {devices.cursor.client_width * 3 / 4,
                              devices.cursor.client_height / 3};
    const int32_t second[2] = {devices.cursor.client_width / 4,
                               devices.cursor.client_height * 2 / 3};
    devices.cursor.x = first[0];
    devices.cursor.y = first[1];
    t.frames(2);
    ASSERT_NEAR(hero->arm().aim_target().x, under(first[0], first[1]).x, 1e-3f);
    ASSERT_NEAR(hero->arm().aim_target().y, under(first[0], first[1]).y, 1e-3f);

    devices.cursor.x = second[0];
    devices.cursor.y = second[1];
    t.frames(1);
    EXPECT_NEAR(hero->arm().aim_target().x, under(first[0], first[1]).x, 1e-3f)
        << "the frame it moved";
    EXPECT_NEAR(hero->arm().aim_target().y, under(first[0], first[1]).y, 1e-3f)
        << "the frame it moved";
    t.frames(1);
    EXPECT_NEAR(hero->arm().aim_target().x, under(second[0], second[1]).x, 1e-3f)
        << "the frame after";
    EXPECT_NEAR(hero->arm().aim_target().y, under(second[0], second[1]).y, 1e-3f)
        << "the frame after";
}
