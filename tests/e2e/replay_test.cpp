// A recorded run played back in the game's window: the same level to the
// same end as when the runner recorded it, on worker threads; a recording the
// game cannot play refused with its reason while the game starts as usual;
// and a level played and recorded in the game ("-record") played back by
// the runner to the very place the hero stood when the player left. Each step
// waits for what it needs (a line on stderr, a picture in the window), never
// for a fixed time, so a loaded machine only makes it slower.
#include "app/headless/sim_command.h"
#include "child_process.h"
#include "game/menu_backdrop.h"
#include "player_view.h"
#include "screenshot.h"
#include "x11_input.h"
#include "x11_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

namespace {

constexpr int START_TIMEOUT_MS = 15000;
// Generous: on a loaded two-core machine textures and rooms come slowly.
constexpr int STAGE_TIMEOUT_MS = 40000;
// A key the game took shows within a few frames; one the virtual server
// dropped (the focus comes and goes without a window manager) is tapped again.
constexpr int RETAP_AFTER_MS = 2500;
constexpr int POLL_MS = 15;

class GameReplay : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs an X display (./test.sh starts one)";
        ASSERT_TRUE(x11.connected());
    }

    // Polls the game's stderr until `text` shows or `timeout_ms` pass.
    static bool wait_for_text(ChildProcess& game, const std::string& text, int timeout_ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        while (std::chrono::steady_clock::now() < end) {
            if (game.stderr_text().find(text) != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return game.stderr_text().find(text) != std::string::npos;
    }

    // Polls the window until `wanted` holds for a picture (kept in `last`).
    bool wait_for_picture(XWindow window, int timeout_ms,
                          const std::function<bool(const Screenshot&)>& wanted) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        do {
            last = capture_window(x11.display(), window);
            if (!last.empty() && wanted(last))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(POLL_MS));
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }

    // Taps `key` until `done` holds, tapping again after a quiet while.
    bool tap_until(X11Input_c& input, const char* key, const std::function<bool()>& done) {
        const auto end =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(STAGE_TIMEOUT_MS);
        while (std::chrono::steady_clock::now() < end) {
            input.focus();
            if (!input.key_tap(key))
                return false;
            const auto retap =
                std::chrono::steady_clock::now() + std::chrono::milliseconds(RETAP_AFTER_MS);
            while (std::chrono::steady_clock::now() < retap) {
                if (done())
                    return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(POLL_MS));
            }
        }
        return false;
    }

    static void close_game(X11Session& x11, ChildProcess& game, XWindow window) {
        x11.request_close(window);
        ASSERT_TRUE(game.wait_for_exit(START_TIMEOUT_MS)) << "the game did not end when closed";
        EXPECT_EQ(game.exit_code(), 0) << game.stderr_text();
    }

    X11Session x11;
    Screenshot last;
};

// Level 1's recorded win, recorded inline and played on two workers: a
// half a minute of a fight whose end turns on every random draw and every room
// arriving when it did.
TEST_F(GameReplay, ARecordedWinPlaysToTheSameWin) {
    ChildProcess game(
        SHURIVEX_RELEASE_PATH,
        {"-w", "-t", "2", "-replay", std::string(FEZZLE_REPLAYS_DIR) + "/level01.replay"},
        {"SDL_AUDIODRIVER=dummy", "FEZZLE_SOUNDFONT="});
    XWindow window = x11.find_window(game.pid(), "Fezzle Fighter", START_TIMEOUT_MS);
    ASSERT_NE(window, 0u) << game.stderr_text();
    ASSERT_TRUE(wait_for_text(game, "Replay of level 1 played out: ", 240000))
        << game.stderr_text();
    EXPECT_NE(game.stderr_text().find("Replay of level 1 played out: won"), std::string::npos)
        << game.stderr_text();
    close_game(x11, game, window);
}

TEST_F(GameReplay, ARecordingOfAnotherLevelTextIsRefusedAndTheGameStarts) {
    std::ifstream in(std::string(FEZZLE_REPLAYS_DIR) + "/level09.replay");
    std::stringstream text;
    text << in.rdbuf();
    std::string replay = text.str();
    const size_t hash = replay.find("level-hash ");
    ASSERT_NE(hash, std::string::npos);
    replay.replace(hash + 11, 16, "0123456789abcdef");
    const std::string path = testing::TempDir() + "other_level.replay";
    std::ofstream(path) << replay;

    ChildProcess game(SHURIVEX_SINGLE_PATH, {"-w", "-replay", path},
                      {"SDL_AUDIODRIVER=dummy", "FEZZLE_SOUNDFONT="});
    XWindow window = x11.find_window(game.pid(), "Fezzle Fighter", START_TIMEOUT_MS);
    ASSERT_NE(window, 0u) << game.stderr_text();
    EXPECT_TRUE(wait_for_text(
        game, "Replay not played: the replay was recorded on another version of level 9", 5000))
        << game.stderr_text();
    EXPECT_FALSE(game.wait_for_exit(300)) << "the game ended instead of starting";
    close_game(x11, game, window);
}

// "hero at (X, Y)" as the game's recording line and the runner's report write it.
std::string hero_place(const std::string& text) {
    const size_t at = text.find("hero at (");
    if (at == std::string::npos)
        return "";
    return text.substr(at, text.find(')', at) - at + 1);
}

std::string runner_replay_report(const std::string& path) {
    std::unique_ptr<FILE, int (*)(FILE*)> out(std::tmpfile(), std::fclose);
    std::unique_ptr<FILE, int (*)(FILE*)> err(std::tmpfile(), std::fclose);
    const char* args[] = {"shurivex-sim", "--replay", path.c_str()};
    if (run_sim_command(3, args, out.get(), err.get()) != 0)
        return "";
    std::rewind(out.get());
    char text[4096] = {};
    return std::string(text, std::fread(text, 1, sizeof(text) - 1, out.get()));
}

// The player starts level 1 from the menu on two workers, walks right, hops
// and leaves with Escape; the recording the game wrote then plays in the
// runner (inline) to where the hero stood.
TEST_F(GameReplay, ALevelRecordedInTheGamePlaysBackInTheRunnerAlike) {
    const std::string path = testing::TempDir() + "recorded_in_game.replay";
    std::remove(path.c_str());
    ChildProcess game(SHURIVEX_RELEASE_PATH, {"-w", "-t", "2", "-record", path},
                      {"SDL_AUDIODRIVER=dummy", "FEZZLE_SOUNDFONT="});
    XWindow window = x11.find_window(game.pid(), "Fezzle Fighter", START_TIMEOUT_MS);
    ASSERT_NE(window, 0u) << game.stderr_text();
    X11Input_c input(x11.display(), window);
    ASSERT_TRUE(input.available()) << "the display has no XTest extension";
    input.focus();
    // The title fades into the menu; its second item is the level selection, on level 1.
    const Rgb top = unpack_colour(BACKDROP_TOP_COLOUR);
    const Rgb bottom = unpack_colour(BACKDROP_BOTTOM_COLOUR);
    ASSERT_TRUE(wait_for_picture(window, STAGE_TIMEOUT_MS, [&](const Screenshot& s) {
        return shows_backdrop(s, top, bottom) && shows_menu_text(s);
    })) << "no menu";
    const double first_row = selected_row(last);
    ASSERT_TRUE(tap_until(input, "Down", [&] {
        return wait_for_picture(
            window, 0, [&](const Screenshot& s) { return selected_row(s) > first_row + 5; });
    })) << "Down did not move to the level selection";
    ASSERT_TRUE(tap_until(input, "Return", [&] {
        return game.stderr_text().find("Recording level 1 into ") != std::string::npos;
    })) << game.stderr_text();
    // Its rooms built and the level in play; then D walks the hero right
    // until the camera has followed him away from the level's left wall.
    ASSERT_TRUE(wait_for_picture(window, STAGE_TIMEOUT_MS, [](const Screenshot& s) {
        return shows_level(s) && shows_hud(s);
    })) << "level 1 did not show";
    const int start_wall = wall_edge(last);
    ASSERT_TRUE(input.key_down("d"));
    const bool walked = wait_for_picture(window, STAGE_TIMEOUT_MS, [&](const Screenshot& s) {
        return wall_edge(s) < start_wall - 40;
    });
    input.key_up("d");
    ASSERT_TRUE(walked) << "the hero did not walk right";
    input.key_tap("w");
    ASSERT_TRUE(tap_until(input, "Escape", [&] {
        return game.stderr_text().find("Recording of level 1 saved: ") != std::string::npos;
    })) << game.stderr_text();
    const std::string recorded = hero_place(game.stderr_text());
    close_game(x11, game, window);

    ASSERT_FALSE(recorded.empty()) << game.stderr_text();
    EXPECT_NE(recorded, "hero at (0.0000, 0.0000)") << "the hero never arrived";
    EXPECT_EQ(hero_place(runner_replay_report(path)), recorded);
}

} // namespace
