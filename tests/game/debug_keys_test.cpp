// The overlay build's debug keys, driven through the real input.
#include <gtest/gtest.h>

#include <vector>

#include "actors/character.h"
#include "debug_game.h"

namespace {

// One room: the hero at the left, a guard twelve units away, ground below.
const char* const LEVEL = "16 2\n"
                          "K:1\n"
                          "H           G   \n"
                          "XXXXXXXXXXXXXXXX\n";

std::vector<Character_c*> guards(const Game_c& game) {
    std::vector<Character_c*> out;
    for (const RoomHandle& room : game.session().rooms().rooms())
        for (const auto& actor : room->actors())
            if (actor->kind_code() == KIND_CHARACTER)
                out.push_back(static_cast<Character_c*>(actor.get()));
    return out;
}

TEST(DebugKeys, F1TogglesDebugModeTheDebugViewAndTheZoomOut) {
    DebugGame_c t;
    t.press({KEY_F1});
    EXPECT_TRUE(t.game->session().debug_switches().debug);
    EXPECT_TRUE(t.renderer.in_debug_mode());
    t.game->session().end_view_frame(1.0f / 60.0f); // the zoom-out grows while debug mode is on
    EXPECT_FLOAT_EQ(t.game->session().view().zoom_out(), 0.05f);
    t.press({KEY_F1}); // still held: not a new press
    EXPECT_TRUE(t.game->session().debug_switches().debug);
    t.press({});
    t.press({KEY_F1});
    EXPECT_FALSE(t.game->session().debug_switches().debug);
    EXPECT_FALSE(t.renderer.in_debug_mode());
}

TEST(DebugKeys, F3AsksForOneStepOnlyInTheFrameItGoesDown) {
    DebugGame_c t;
    EXPECT_TRUE(t.press({KEY_F3}));
    EXPECT_FALSE(t.press({KEY_F3}));
    EXPECT_FALSE(t.press({}));
}

TEST(DebugKeys, F4SlowsTimeWhileHeld) {
    DebugGame_c t;
    t.press({KEY_F4});
    EXPECT_TRUE(t.game->session().debug_switches().extra_slow);
    t.press({KEY_F4});
    EXPECT_TRUE(t.game->session().debug_switches().extra_slow);
    t.press({});
    EXPECT_FALSE(t.game->session().debug_switches().extra_slow);
}

TEST(DebugKeys, F6FlipsTheMovingPairTestsOncePerPress) {
    DebugGame_c t;
    EXPECT_TRUE(t.game->session().moving_pairs());
    t.press({KEY_F6});
    EXPECT_FALSE(t.game->session().moving_pairs());
    t.press({KEY_F6});
    EXPECT_FALSE(t.game->session().moving_pairs());
    t.press({});
    t.press({KEY_F6});
    EXPECT_TRUE(t.game->session().moving_pairs());
}

// F7, F8 and F9 work in debug mode only.
TEST(DebugKeys, RendererSwitchesOnlyInDebugMode) {
    DebugGame_c t;
    t.press({KEY_F7, KEY_F8, KEY_F9});
    EXPECT_TRUE(t.renderer.fill_polygons);
    EXPECT_TRUE(t.renderer.textures_enabled);
    EXPECT_FALSE(t.game->session().debug_switches().finish_gl);

    t.press({KEY_F1});
    t.press({KEY_F7});
    EXPECT_FALSE(t.renderer.fill_polygons);
    EXPECT_TRUE(t.renderer.textures_enabled);
    t.press({KEY_F7});
    EXPECT_FALSE(t.renderer.fill_polygons) << "held, not pressed again";
    t.press({});
    t.press({KEY_F8, KEY_F9});
    EXPECT_FALSE(t.renderer.textures_enabled);
    EXPECT_TRUE(t.game->session().debug_switches().finish_gl);
    t.press({});
    t.press({KEY_F7, KEY_F8, KEY_F9});
    EXPECT_TRUE(t.renderer.fill_polygons);
    EXPECT_TRUE(t.renderer.textures_enabled);
    EXPECT_FALSE(t.game->session().debug_switches().finish_gl);
}

TEST(DebugKeys, F5KillsGuardsAndHeroThenRevivesTheHero) {
    DebugGame_c t;
    ASSERT_TRUE(t.start_file_level(LEVEL));
    Character_c& hero = *t.game->session().hero_character();
    std::vector<Character_c*> before = guards(*t.game);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_TRUE(before[0]->alive());

    t.press({KEY_F5});
    EXPECT_FALSE(before[0]->alive());
    EXPECT_FALSE(hero.alive());
    EXPECT_TRUE(hero.limp());

    t.press({});
    t.press({KEY_F5});
    EXPECT_TRUE(hero.alive());
    EXPECT_FALSE(hero.limp());
    EXPECT_FALSE(before[0]->alive());

    // The revived hero stays alive through the next steps of its room.
    t.game->session().update_view(true);
    ASSERT_TRUE(t.game->session().rooms().rooms().at(0)->active());
    for (int step = 0; step < 3; ++step)
        t.game->session().rooms().rooms()[0]->step(STEP_SECONDS);
    EXPECT_TRUE(hero.alive());
    EXPECT_FALSE(hero.limp());
}

TEST(DebugKeys, RBlastsAtTheHero) {
    DebugGame_c t;
    ASSERT_TRUE(t.start_file_level(LEVEL));
    Character_c& hero = *t.game->session().hero_character();
    Character_c& guard = *guards(*t.game).at(0);
    t.press({KEY_R});
    EXPECT_FALSE(hero.alive()); // the hero stands in its own blast
    EXPECT_TRUE(guard.alive()); // twelve units away: out of reach
    EXPECT_EQ(t.game->session().objectives().kill_count(), 0);
}

TEST(DebugKeys, TheMouseDragsAndZoomsTheCameraInDebugModeOnly) {
    DebugGame_c t;
    const PlayView& view = t.game->session().view();
    ASSERT_EQ(view.x(), 0.0f); // a new session's view, widened
    ASSERT_EQ(view.y(), 0.0f);
    ASSERT_EQ(view.zoom(), 0.5f);
    t.press({MOUSE_LEFT}, 10.0f, 4.0f);
    EXPECT_FLOAT_EQ(view.x(), 0.0f);
    EXPECT_FLOAT_EQ(view.y(), 0.0f);

    t.press({KEY_F1});
    t.press({MOUSE_LEFT}, 10.0f, 4.0f); // both axes with the left button
    EXPECT_FLOAT_EQ(view.x(), -0.5f);
    EXPECT_FLOAT_EQ(view.y(), -0.2f);
    EXPECT_FLOAT_EQ(view.zoom(), 0.5f);

    t.press({MOUSE_RIGHT}, -2.0f, 8.0f); // vertical motion zooms with the right one
    EXPECT_FLOAT_EQ(view.x(), -0.4f);
    EXPECT_FLOAT_EQ(view.y(), -0.2f);
    EXPECT_FLOAT_EQ(view.zoom(), 0.7f);
    EXPECT_FLOAT_EQ(view.step_zoom(), 0.7f); // the rooms and the aim see what is shown

    t.press({MOUSE_RIGHT}, 0.0f, -100.0f);
    EXPECT_FLOAT_EQ(view.zoom(), -0.49f);

    t.press({}, 5.0f, 5.0f); // no button: nothing moves
    EXPECT_FLOAT_EQ(view.x(), -0.4f);
}

// The play update reads the debug keys in the overlay build only.
TEST(DebugKeys, OnlyTheOverlayBuildReadsThem) {
    for (bool overlay : {false, true}) {
        DebugGame_c t(overlay);
        t.poll({KEY_F1, KEY_F6});
        const float mouse[2] = {0.0f, 0.0f};
        t.game->session().update(0.0f, mouse);
        EXPECT_EQ(t.game->session().debug_switches().debug, overlay);
        EXPECT_EQ(t.game->session().moving_pairs(), !overlay);
    }
}

} // namespace
