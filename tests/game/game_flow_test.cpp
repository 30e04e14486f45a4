// Level play as a player meets it: objectives, the end of a level, the way on
// to the next one, pausing and resuming. Driven through the real game object
// with no window: a null graphics backend, inline tasks, scripted input.
#include "actors/character.h"
#include "app/headless/headless_game.h"

#include <gtest/gtest.h>

namespace {

class GameFlow : public ::testing::Test {
  protected:
    void frames(int count) { headless->frames(count); }
    void press(InputCode key) {
        headless->devices.set_key(key, true);
        frames(1);
        headless->devices.set_key(key, false);
        frames(1);
    }

    // A fresh game that goes straight from its start screen into `level`;
    // returns once the first rooms have arrived.
    void play_level(int level) {
        headless = std::make_unique<HeadlessGame_c>(level, 0, 1, 1024);
        game = headless->game.get();
        frames(40);
        ASSERT_EQ(game->state(), GameState::Play);
        ASSERT_NE(game->session().hero_character(), nullptr) << "level " << level;
    }
    void act() { press(KEY_C); } // relaxing counts as the first control input

    std::unique_ptr<HeadlessGame_c> headless;
    Game_c* game = nullptr;
};

TEST_F(GameFlow, TheClockWaitsForTheFirstControlInput) {
    play_level(4);
    frames(60);
    EXPECT_EQ(game->session().objectives().level_time, 0.0f);
    act();
    frames(60);
    EXPECT_GT(game->session().objectives().level_time, 0.9f);
}

TEST_F(GameFlow, ASurviveLevelIsWonWhenTheClockPassesItsLimitAndTheClockGoesOn) {
    play_level(2);
    EXPECT_TRUE(game->session().objectives().exit_open); // open from the start
    game->session().set_time_limit(0.5f);
    act();
    frames(45);
    ASSERT_TRUE(game->session().objectives().won);
    float at_win = game->session().objectives().level_time;
    frames(30);
    EXPECT_GT(game->session().objectives().level_time, at_win);
}

TEST_F(GameFlow, AChaseTimesOutAndSpaceRestartsTheSameLevelWithTheClockAtZero) {
    play_level(3);
    game->session().set_time_limit(0.5f);
    act();
    frames(45);
    ASSERT_TRUE(game->session().objectives().lost);
    frames(90); // killed at every step once no stun protects him
    EXPECT_FALSE(game->session().hero_character()->alive());
    press(KEY_SPACE);
    EXPECT_EQ(game->session().level_index(), 3);
    EXPECT_FALSE(game->session().objectives().lost);
    EXPECT_EQ(game->session().objectives().level_time, 0.0f);
    frames(30);
    ASSERT_NE(game->session().hero_character(), nullptr);
    EXPECT_TRUE(game->session().hero_character()->alive());
}

TEST_F(GameFlow, SpaceAfterDeathRestartsTheSameLevel) {
    play_level(4);
    act();
    game->session().hero_character()->explode_kill();
    frames(2);
    press(KEY_SPACE);
    EXPECT_EQ(game->session().level_index(), 4);
    EXPECT_EQ(game->session().objectives().level_time, 0.0f);
    EXPECT_FALSE(game->session().objectives().won);
}

TEST_F(GameFlow, WinningMovesToTheNextLevelAndTheLastOnesBackToTheMenu) {
    const struct {
        int level;
        GameState after;
        int next_level;
    } cases[] = {{1, GameState::Play, 2}, {19, GameState::Menu, 20}, {20, GameState::Menu, 21}};
    for (const auto& c : cases) {
        play_level(c.level);
        game->session().set_won(true);
        press(KEY_SPACE);
        frames(40); // through the fade
        EXPECT_EQ(game->state(), c.after) << "after level " << c.level;
        EXPECT_EQ(game->session().level_index(), c.next_level) << "after level " << c.level;
        if (c.after == GameState::Menu) {
            int found = 0;
            for (int32_t i = 0; i < static_cast<int32_t>(game->menu().items().size()); ++i)
                if (game->menu().item_label(i) == "Resume") {
                    EXPECT_FALSE(game->menu().items()[i].selectable) << "after level " << c.level;
                    ++found;
                }
            EXPECT_EQ(found, 1);
        }
    }
}

TEST_F(GameFlow, ResumeIsOfferedOnlyOnceALevelWasLeft) {
    auto resume_selectable = [&] {
        for (int32_t i = 0; i < static_cast<int32_t>(game->menu().items().size()); ++i)
            if (game->menu().item_label(i) == "Resume")
                return game->menu().items()[i].selectable;
        return false;
    };
    headless = std::make_unique<HeadlessGame_c>(4, 0, 1, 1024);
    game = headless->game.get();
    EXPECT_FALSE(resume_selectable()); // no level yet: it would enter an empty world
    frames(40);
    press(KEY_ESCAPE);
    frames(40);
    EXPECT_TRUE(resume_selectable());
}

TEST_F(GameFlow, PauseStopsTheWorldAndTheClock) {
    play_level(4);
    act();
    frames(10);
    press(KEY_P);
    ASSERT_TRUE(game->session().paused());
    float clock = game->session().objectives().level_time;
    Vec3 head = game->session().hero_character()->head_position();
    frames(30);
    EXPECT_EQ(game->session().objectives().level_time, clock);
    EXPECT_EQ(game->session().hero_character()->head_position().x, head.x);
    press(KEY_P);
    frames(10);
    EXPECT_GT(game->session().objectives().level_time, clock);
}

TEST_F(GameFlow, ResumeContinuesTheSameLevelWithoutRebuildingIt) {
    play_level(4);
    act();
    frames(30);
    Character_c* hero = game->session().hero_character();
    float clock = game->session().objectives().level_time;
    press(KEY_ESCAPE);
    frames(40);
    ASSERT_EQ(game->state(), GameState::Menu);
    game->set_resume(true);
    game->set_target(GameState::Play);
    frames(40);
    ASSERT_EQ(game->state(), GameState::Play);
    EXPECT_EQ(game->session().hero_character(), hero);
    EXPECT_GE(game->session().objectives().level_time, clock);
    EXPECT_EQ(game->session().rooms().retired_count(), 0);
}

// Escape from a level opens the menu with the cursor on "Resume" (so Up and
// Return cannot start something anew by mistake), and the level selection
// shows the level in play, also after Space moved on to the next one.
TEST_F(GameFlow, EscapeOpensTheMenuOnResumeWithTheLevelPlayedChosen) {
    const struct {
        int level;
        bool won_first;
        const char* shown;
    } cases[] = {{4, false, "04 - Kill n Escape"}, {2, true, "03 - Chase"}};
    for (const auto& c : cases) {
        play_level(c.level);
        if (c.won_first) {
            game->session().set_won(true);
            press(KEY_SPACE);
            frames(40);
            ASSERT_EQ(game->state(), GameState::Play) << c.level;
        }
        Character_c* hero = game->session().hero_character();
        press(KEY_ESCAPE);
        frames(40);
        ASSERT_EQ(game->state(), GameState::Menu) << c.level;
        ASSERT_NE(game->menu().selected_item(), nullptr);
        EXPECT_EQ(game->menu().selected_item()->text, "Resume") << c.level;
        const int32_t levels = 5;
        EXPECT_NE(game->menu().item_label(levels).find(c.shown), std::string::npos)
            << game->menu().item_label(levels);
        press(KEY_RETURN);
        frames(40);
        EXPECT_EQ(game->state(), GameState::Play) << c.level;
        EXPECT_EQ(game->session().level_index(), c.level + (c.won_first ? 1 : 0));
        EXPECT_EQ(game->session().hero_character(), hero) << "Return did not resume";
    }
}

} // namespace
