// Level play as a player meets it: objectives, the end of a level, the way on
// to the next one, pausing and resuming. Driven through the real game object
// with no window: a null graphics backend, inline tasks, scripted input.
#include "actors/character.h"
#include "game/game.h"
#include "input/input.h"
#include "render/null_backend.h"
#include "render/renderer.h"
#include "tasks/task_manager.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

constexpr float FRAME = 1.0f / 60.0f;

class GameFlow : public ::testing::Test {
  protected:
    GameFlow() : tasks(0, 1024), renderer(backend, false), input(&devices) {
        app_options.variant = BuildVariant::Single;
        app_options.worker_threads = 0;
        renderer.set_view_defaults();
        renderer.resize(1600, 1000);
        devices.keyboard_present = true;
        devices.mouse.present = true;
        devices.cursor.client_width = 1600;
        devices.cursor.client_height = 1000;
        new_game();
    }

    void new_game() {
        game = nullptr;
        GameServices services;
        services.renderer = &renderer;
        services.tasks = &tasks;
        services.input = &input;
        services.start_sound = false;
        services.job_start_delay = std::chrono::milliseconds(0);
        game = std::make_unique<Game_c>(services);
        game->start();
    }

    // One frame as the shell runs it, with every job finished before the next.
    void frame() {
        game->update(FRAME);
        renderer.draw();
        renderer.end_frame();
        while (game->jobs.pending() > 0)
            std::this_thread::yield();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            frame();
    }
    void press(InputCode key) {
        devices.set_key(key, true);
        frame();
        devices.set_key(key, false);
        frame();
    }

    // Starts a level straight from the start screen and lets the first rooms arrive.
    void play_level(int level) {
        game->level_index = level;
        game->target_state = GameState::Play;
        frames(40);
        ASSERT_EQ(game->state, GameState::Play);
        ASSERT_NE(game->hero_character, nullptr) << "level " << level;
    }
    void act() { press(KEY_C); } // relaxing counts as the first control input

    TaskManager_c tasks;
    NullBackend_c backend;
    Renderer_c renderer;
    InputDeviceState devices;
    Input_c input;
    std::unique_ptr<Game_c> game;
};

TEST_F(GameFlow, TheClockWaitsForTheFirstControlInput) {
    play_level(4);
    frames(60);
    EXPECT_EQ(game->level_time, 0.0f);
    act();
    frames(60);
    EXPECT_GT(game->level_time, 0.9f);
}

TEST_F(GameFlow, ASurviveLevelIsWonWhenTheClockPassesItsLimitAndTheClockGoesOn) {
    play_level(2);
    EXPECT_TRUE(game->exit_is_open); // open from the start
    game->time_limit = 0.5f;
    act();
    frames(45);
    ASSERT_TRUE(game->won);
    float at_win = game->level_time;
    frames(30);
    EXPECT_GT(game->level_time, at_win);
}

TEST_F(GameFlow, AChaseTimesOutAndSpaceRestartsTheSameLevelWithTheClockAtZero) {
    play_level(3);
    game->time_limit = 0.5f;
    act();
    frames(45);
    ASSERT_TRUE(game->lost);
    frames(90); // killed at every step once no stun protects him
    EXPECT_FALSE(game->hero_character->alive);
    press(KEY_SPACE);
    EXPECT_EQ(game->level_index, 3);
    EXPECT_FALSE(game->lost);
    EXPECT_EQ(game->level_time, 0.0f);
    frames(30);
    ASSERT_NE(game->hero_character, nullptr);
    EXPECT_TRUE(game->hero_character->alive);
}

TEST_F(GameFlow, SpaceAfterDeathRestartsTheSameLevel) {
    play_level(4);
    act();
    game->hero_character->explode_kill();
    frames(2);
    press(KEY_SPACE);
    EXPECT_EQ(game->level_index, 4);
    EXPECT_EQ(game->level_time, 0.0f);
    EXPECT_FALSE(game->won);
}

TEST_F(GameFlow, WinningMovesToTheNextLevelAndTheLastOnesBackToTheMenu) {
    const struct {
        int level;
        GameState after;
        int next_level;
    } cases[] = {{1, GameState::Play, 2}, {19, GameState::Menu, 20}, {20, GameState::Menu, 21}};
    for (const auto& c : cases) {
        new_game();
        play_level(c.level);
        game->won = true;
        press(KEY_SPACE);
        frames(40); // through the fade
        EXPECT_EQ(game->state, c.after) << "after level " << c.level;
        EXPECT_EQ(game->level_index, c.next_level) << "after level " << c.level;
        if (c.after == GameState::Menu) {
            int found = 0;
            for (int32_t i = 0; i < static_cast<int32_t>(game->menu.items().size()); ++i)
                if (game->menu.item_label(i) == "Resume") {
                    EXPECT_FALSE(game->menu.items()[i].selectable) << "after level " << c.level;
                    ++found;
                }
            EXPECT_EQ(found, 1);
        }
    }
}

TEST_F(GameFlow, ResumeIsOfferedOnlyOnceALevelWasLeft) {
    auto resume_selectable = [&] {
        for (int32_t i = 0; i < static_cast<int32_t>(game->menu.items().size()); ++i)
            if (game->menu.item_label(i) == "Resume")
                return game->menu.items()[i].selectable;
        return false;
    };
    EXPECT_FALSE(resume_selectable()); // no level yet: it would enter an empty world
    play_level(4);
    press(KEY_ESCAPE);
    frames(40);
    EXPECT_TRUE(resume_selectable());
}

TEST_F(GameFlow, PauseStopsTheWorldAndTheClock) {
    play_level(4);
    act();
    frames(10);
    press(KEY_P);
    ASSERT_TRUE(game->paused);
    float clock = game->level_time;
    Vec3 head = game->hero_character->head_position();
    frames(30);
    EXPECT_EQ(game->level_time, clock);
    EXPECT_EQ(game->hero_character->head_position().x, head.x);
    press(KEY_P);
    frames(10);
    EXPECT_GT(game->level_time, clock);
}

TEST_F(GameFlow, ResumeContinuesTheSameLevelWithoutRebuildingIt) {
    play_level(4);
    act();
    frames(30);
    Character_c* hero = game->hero_character;
    float clock = game->level_time;
    press(KEY_ESCAPE);
    frames(40);
    ASSERT_EQ(game->state, GameState::Menu);
    game->set_resume(true);
    game->set_target(GameState::Play);
    frames(40);
    ASSERT_EQ(game->state, GameState::Play);
    EXPECT_EQ(game->hero_character, hero);
    EXPECT_GE(game->level_time, clock);
    EXPECT_EQ(game->room_set.retired_count(), 0);
}

} // namespace
