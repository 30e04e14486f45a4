// A player's session with the release program in a window, driven by real key
// presses and clicks on a display of the test's own: the title fades into the
// menu, the level selection starts level 1, the hero walks, jumps and throws,
// P pauses, Escape goes back to the menu, "Resume" continues the same level,
// the settings page turns the sound off and "Quit" ends the program with code
// 0. Every stage is judged by the colours in regions of the window (not by
// exact pictures) and kept as a PNG under the build folder's e2e-artefacts.
#include "player_session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <thread>

namespace {

TEST_F(PlayerSession, TitleMenuLevelPauseResumeSettingsAndQuit) {
    const Rgb top = unpack_colour(BACKDROP_TOP_COLOUR);
    const Rgb bottom = unpack_colour(BACKDROP_BOTTOM_COLOUR);
    auto menu_shown = [&](const Screenshot& s) {
        return shows_backdrop(s, top, bottom) && shows_menu_text(s);
    };
    auto selection_at = [](double row) {
        return [row](const Screenshot& s) { return std::abs(selected_row(s) - row) < 4.0; };
    };

    // --- the title on its gradient, then the fade into the menu ---
    ASSERT_TRUE(wait_for(TITLE_TIMEOUT_MS, [&](const Screenshot& s) {
        return shows_backdrop(s, top, bottom) && shows_title_text(s);
    })) << "no title on the gradient";
    keep("title");
    bool darkened = false;
    ASSERT_TRUE(wait_for(TITLE_TIMEOUT_MS,
                         [&](const Screenshot& s) {
                             darkened = darkened || shows_darkened_backdrop(s, top, bottom);
                             return darkened && menu_shown(s);
                         }))
        << "the title did not fade into the menu (darkened: " << darkened << ")";
    keep("menu");

    // --- Down, Right, Left, Return: the level selection starts level 1 ---
    const double story_row = selected_row(last);
    ASSERT_TRUE(
        tap_until("Down", [&](const Screenshot& s) { return selected_row(s) > story_row + 5; }));
    const double level_row = selected_row(last);
    const double item_height = level_row - story_row;
    ASSERT_NEAR(item_height, 22.0, 6.0) << "Down should move one item";
    const int level_1_right = selected_label_right(last);
    // "02 - Survive" is shorter than "01 - Kill n Escape".
    ASSERT_TRUE(tap_until("Right", [&](const Screenshot& s) {
        return selected_label_right(s) < level_1_right - 20;
    })) << "Right did not choose level 2";
    ASSERT_TRUE(tap_until("Left", [&](const Screenshot& s) {
        return std::abs(selected_label_right(s) - level_1_right) <= 2;
    })) << "Left did not choose level 1 again";
    keep("menu-level-selection");
    ASSERT_TRUE(tap_until("Return", [](const Screenshot& s) {
        return shows_level(s) && shows_hud(s);
    })) << "level 1 did not start";
    ASSERT_TRUE(wait_for_rest(STAGE_TIMEOUT_MS, wall_edge, 2.0));
    keep("level-1");
    const Screenshot level_start = last;
    const int start_wall = wall_edge(level_start);
    ASSERT_GT(start_wall, 40) << "level 1 starts beside its left wall";

    // --- D walks right: the camera follows, the left wall slides away ---
    // Before the pointer moves: a hero reaching for a pointer is drawn to it.
    ASSERT_TRUE(input->key_down("d"));
    bool walked = wait_for(STAGE_TIMEOUT_MS,
                           [&](const Screenshot& s) { return wall_edge(s) < start_wall - 40; });
    input->key_up("d");
    ASSERT_TRUE(walked) << "the hero did not move right";
    keep("walked-right");

    // --- W lifts the hero: the ground drops in the view ---
    ASSERT_TRUE(wait_for_rest(STAGE_TIMEOUT_MS, ground_row, 2.0));
    const double ground_before = ground_row(last);
    ASSERT_LT(ground_before, last.height) << "no ground in view before the jump";
    ASSERT_TRUE(input->key_down("w"));
    bool lifted = wait_for(STAGE_TIMEOUT_MS,
                           [&](const Screenshot& s) { return ground_row(s) > ground_before + 30; });
    input->key_up("w");
    ASSERT_TRUE(lifted) << "W did not lift the hero";
    keep("jumped");

    // --- a throw at a clicked point up and to the right ---
    // Once the hero stands again, where the camera has caught up with it, so
    // that the rock leaves from the middle of the view towards the watched
    // sky (from a hero in flight it often missed it). A rock crosses the view
    // in a few frames: slow motion (Control) and reading only the sky it
    // crosses let the pictures catch it in flight.
    ASSERT_TRUE(wait_for(STAGE_TIMEOUT_MS, [&](const Screenshot& s) {
        return std::abs(ground_row(s) - ground_before) < 12;
    })) << "the hero did not come down";
    ASSERT_TRUE(wait_for_rest(STAGE_TIMEOUT_MS, ground_row, 2.0, 300));
    const int target_x = last.width * 85 / 100, target_y = last.height * 12 / 100;
    const PixelRect watch = throw_watch_area(last.width, last.height);
    const PixelRect pointer{
        target_x - watch.x0 - POINTER_MARGIN, target_y - watch.y0 - POINTER_MARGIN,
        target_x - watch.x0 + POINTER_MARGIN, target_y - watch.y0 + POINTER_MARGIN};
    input->move_pointer(target_x, target_y);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const Screenshot before_throw = capture_window(x11->display(), window, watch);
    ASSERT_TRUE(input->key_down("Control_L"));
    bool thrown = false;
    int clicks = 0;
    for (; !thrown && clicks < THROW_CLICKS; ++clicks) {
        input->click(LEFT_BUTTON);
        auto deadline = Clock::now() + std::chrono::milliseconds(THROW_WAIT_MS);
        while (!thrown && Clock::now() < deadline) {
            last = capture_window(x11->display(), window, watch);
            thrown = thrown_object_seen(before_throw, last, pointer);
        }
        if (!thrown) {
            last = grab();
            keep("throw-missed");
        }
    }
    input->key_up("Control_L");
    std::printf("[ throw    ] seen after %d click(s)\n", clicks);
    ASSERT_TRUE(thrown) << "nothing flew towards the clicked point";
    keep("throw-in-flight");

    // --- P pauses: "- PAUSED -", and the HUD stays ---
    ASSERT_TRUE(wait_for(STAGE_TIMEOUT_MS,
                         [](const Screenshot& s) { return shows_hud(s) && !shows_pause_text(s); }));
    ASSERT_TRUE(tap_until("p", [](const Screenshot& s) {
        return shows_pause_text(s) && shows_hud(s) && shows_level(s);
    })) << "P did not pause";
    keep("paused");
    const Screenshot paused = last;

    // --- Escape: the menu with "Resume", below the level selection, highlighted ---
    ASSERT_TRUE(tap_until("Escape", menu_shown)) << "Escape did not return to the menu";
    ASSERT_NEAR(selected_row(last), level_row + item_height, 4.0)
        << "Escape did not put the cursor on \"Resume\"";
    keep("menu-resume");

    // --- Resume: the same level where it was, running again ---
    ASSERT_TRUE(tap_until("Return", [](const Screenshot& s) {
        return shows_level(s) && shows_hud(s) && !shows_pause_text(s);
    })) << "Resume did not return to play";
    keep("resumed");
    EXPECT_LT(scene_difference(last, paused), scene_difference(last, level_start))
        << "Resume looks like a restart of the level";
    EXPECT_LT(wall_edge(last), start_wall - 40) << "the hero is back at the start";

    // --- the settings page: "Sound" to "Off" ---
    ASSERT_TRUE(tap_until("Escape", menu_shown));
    const double resume_row = selected_row(last);
    ASSERT_TRUE(tap_until("Down", selection_at(resume_row + item_height)));
    // The settings page opens on "Texture quality", above where the main
    // page's items start.
    ASSERT_TRUE(tap_until("Return", [&](const Screenshot& s) {
        return selected_row(s) > 0 && selected_row(s) < story_row - 5;
    })) << "Return on \"Settings\" did not open the settings page";
    keep("settings");
    const double quality_row = selected_row(last);
    ASSERT_TRUE(tap_until("Down", selection_at(quality_row + item_height)));
    ASSERT_TRUE(tap_until("Down", selection_at(quality_row + 2 * item_height)))
        << "two Downs did not reach \"Sound\"";
    // The label's last letter stands 33, 28 and 11 places after its first for
    // "Sound:   Music and sound effects >", "Sound: < Sound effects only >" and
    // "Sound: < Off".
    const int sound_music = selected_label_right(last);
    ASSERT_TRUE(tap_until(
        "Right", [&](const Screenshot& s) { return selected_label_right(s) < sound_music - 20; }));
    const int sound_effects = selected_label_right(last);
    ASSERT_TRUE(tap_until("Right", [&](const Screenshot& s) {
        return selected_label_right(s) < sound_effects - 20;
    }));
    keep("sound-off");
    const int sound_off = selected_label_right(last);
    double ratio = static_cast<double>(sound_music - sound_off) / (sound_music - sound_effects);
    EXPECT_NEAR(ratio, 22.0 / 5.0, 0.6) << "the label does not read \"Off\"";

    // --- Escape twice: the main page's "Settings", then "Quit"; Return quits ---
    ASSERT_TRUE(tap_until("Escape", selection_at(resume_row + item_height)))
        << "Escape did not go back to the main page's \"Settings\"";
    ASSERT_TRUE(tap_until("Escape", selection_at(resume_row + 2 * item_height)))
        << "Escape on the main page did not put the cursor on \"Quit\"";
    keep("menu-quit");
    // "Quit" asks, its cursor on "No", above where the main page's items start;
    // Escape returns to "Quit" with the game still running, "Yes" quits.
    auto question_shown = [&](const Screenshot& s) {
        return selected_row(s) > 0 && selected_row(s) < story_row - 5;
    };
    ASSERT_TRUE(tap_until("Return", question_shown)) << "\"Quit\" did not ask first";
    keep("quit-question");
    const double no_row = selected_row(last);
    ASSERT_TRUE(tap_until("Escape", selection_at(resume_row + 2 * item_height)))
        << "Escape did not go back from the question to \"Quit\"";
    EXPECT_FALSE(game->wait_for_exit(0)) << "Escape on the question quit";
    ASSERT_TRUE(tap_until("Return", selection_at(no_row)));
    ASSERT_TRUE(tap_until("Up", selection_at(no_row - item_height))) << "no \"Yes\" above \"No\"";
    ASSERT_TRUE(input->key_tap("Return"));
    ASSERT_TRUE(game->wait_for_exit(STAGE_TIMEOUT_MS)) << "\"Yes\" did not end the program";
    EXPECT_EQ(game->exit_code(), 0) << game->stderr_text();

    // --- the sound setting is kept: in the file, and through the next run ---
    EXPECT_NE(settings_text().find("\nsound = off\n"), std::string::npos) << settings_text();
    game = start_game();
    window = x11->find_window(game->pid(), "Fezzle Fighter", START_TIMEOUT_MS);
    ASSERT_NE(window, 0u) << game->stderr_text();
    x11->request_close(window);
    ASSERT_TRUE(game->wait_for_exit(STAGE_TIMEOUT_MS)) << "the second run did not end when closed";
    EXPECT_EQ(game->exit_code(), 0) << game->stderr_text();
    // Rewritten at exit from what the second run read: a run that had not
    // read it would have written the default back.
    EXPECT_NE(settings_text().find("\nsound = off\n"), std::string::npos) << settings_text();
    EXPECT_EQ(game->stderr_text().find("settings"), std::string::npos) << game->stderr_text();
}

// Alt+Enter makes a new window in the other mode; twenty of them in a row
// leave the level where it was (not the title of a game started again) and
// the program with the threads it had.
TEST_F(PlayerSession, TwentyFullScreenSwitchesKeepTheLevelAndTheThreads) {
    ASSERT_TRUE(wait_for_menu()) << "no menu";
    const double story_row = selected_row(last);
    ASSERT_TRUE(
        tap_until("Down", [&](const Screenshot& s) { return selected_row(s) > story_row + 5; }));
    auto in_play = [](const Screenshot& s) { return shows_level(s) && shows_hud(s); };
    ASSERT_TRUE(tap_until("Return", in_play)) << "level 1 did not start";
    keep("before-switches");
    const int threads = game_threads();

    for (int toggle = 1; toggle <= 20; ++toggle) {
        const XWindow old = window;
        input->focus();
        ASSERT_TRUE(input->key_down("Alt_L"));
        input->key_tap("Return");
        input->key_up("Alt_L");
        ASSERT_TRUE(follow_new_window(old)) << "no new window after switch " << toggle;
    }
    int width = 0, height = 0;
    ASSERT_TRUE(x11->client_size(window, &width, &height));
    EXPECT_EQ(width, 715) << "an even number of switches ends in a window";
    ASSERT_TRUE(wait_for(STAGE_TIMEOUT_MS, in_play)) << "the level is gone";
    keep("after-switches");
    EXPECT_EQ(game_threads(), threads);
}

// A minimised window runs no frames until the window is restored; then the
// frames run again. Counted on the main thread, where the frames run: an idle
// menu's frames cost so little since unchanged pictures are not drawn again
// that the whole process's processor time (the music's synthesis, the job
// thread) could not tell them from none.
TEST_F(PlayerSession, AMinimisedWindowRunsNoFramesUntilRestored) {
    constexpr int SPAN_MS = 2000;
    ASSERT_TRUE(wait_for_menu()) << "no menu";
    const long running = switches_over(SPAN_MS);
    x11->set_minimised(window, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const long minimised = switches_over(SPAN_MS);
    const long minimised_ticks = cpu_ticks_over(SPAN_MS);
    x11->set_minimised(window, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const long restored = switches_over(SPAN_MS);
    std::printf("[ frames   ] main thread's switches in %d ms: running %ld, minimised %ld, "
                "restored %ld; minimised, %ld processor ticks\n",
                SPAN_MS, running, minimised, restored, minimised_ticks);
    ASSERT_GE(running, 20) << "fewer than 10 frames a second in the menu";
    EXPECT_LT(minimised * 4, running) << "frames ran while minimised";
    EXPECT_LE(minimised_ticks, 2) << "the main thread worked while minimised";
    EXPECT_GT(restored * 2, running) << "restoring did not resume the frames";
}

} // namespace
