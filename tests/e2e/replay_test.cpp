// A recorded run played back in the game's window: the same level to the
// same end as when the runner recorded it, and a recording the game cannot
// play refused with its reason while the game starts as usual.
#include "child_process.h"
#include "x11_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

constexpr int START_TIMEOUT_MS = 15000;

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

    static void close_game(X11Session& x11, ChildProcess& game, XWindow window) {
        x11.request_close(window);
        ASSERT_TRUE(game.wait_for_exit(START_TIMEOUT_MS)) << "the game did not end when closed";
        EXPECT_EQ(game.exit_code(), 0) << game.stderr_text();
    }

    X11Session x11;
};

// Level 1's recorded win: 34 seconds of a fight whose end turns on every
// random draw and every room arriving when it did.
TEST_F(GameReplay, ARecordedWinPlaysToTheSameWin) {
    ChildProcess game(SHURIVEX_SINGLE_PATH,
                      {"-w", "-replay", std::string(FEZZLE_REPLAYS_DIR) + "/level01.replay"},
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
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // still running, drawing frames
    close_game(x11, game, window);
}

} // namespace
