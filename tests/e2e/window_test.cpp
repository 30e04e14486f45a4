// The programs as a player starts them: a window on the display, frames, and a
// clean end when the window is closed.
#include "child_process.h"
#include "x11_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

constexpr int START_TIMEOUT_MS = 15000;

class GameWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs an X display (./test.sh starts one)";
        ASSERT_TRUE(x11.connected());
    }
    X11Session x11;
};

TEST_F(GameWindow, WindowedReleaseOpensTheClientAreaAndEndsCleanlyWhenClosed) {
    ChildProcess game(SHURIVEX_RELEASE_PATH, {"-w"});
    XWindow window = x11.find_window(game.pid(), "Fezzle Fighter", START_TIMEOUT_MS);
    ASSERT_NE(window, 0u) << game.stderr_text();
    EXPECT_EQ(x11.title(window), "Fezzle Fighter");
    int width = 0, height = 0;
    ASSERT_TRUE(x11.client_size(window, &width, &height));
    EXPECT_EQ(width, 715);
    EXPECT_EQ(height, 450);

    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // let it draw frames
    x11.request_close(window);
    ASSERT_TRUE(game.wait_for_exit(START_TIMEOUT_MS)) << "the game did not end when closed";
    EXPECT_EQ(game.exit_code(), 0) << game.stderr_text();

    // Its window has gone with it: asking about it fails quietly instead of
    // ending the test program, as a window walk meets windows that just went.
    EXPECT_EQ(x11.title(window), "");
    EXPECT_FALSE(x11.client_size(window, &width, &height));
}

TEST_F(GameWindow, OverlayBuildShowsTheFrameRateInItsTitle) {
    ChildProcess game(SHURIVEX_PATH, {"-w"});
    XWindow window = x11.find_window(game.pid(), "Fezzle Fighter - FPS: ", START_TIMEOUT_MS);
    ASSERT_NE(window, 0u) << game.stderr_text();
    EXPECT_NE(x11.title(window).find("frame time: "), std::string::npos);
    x11.request_close(window);
    ASSERT_TRUE(game.wait_for_exit(START_TIMEOUT_MS));
    EXPECT_EQ(game.exit_code(), 0) << game.stderr_text();
}

TEST_F(GameWindow, SingleThreadedBuildRunsAndIgnoresTheThreadOption) {
    ChildProcess game(SHURIVEX_SINGLE_PATH, {"-t", "4", "-w"});
    XWindow window = x11.find_window(game.pid(), "Fezzle Fighter", START_TIMEOUT_MS);
    ASSERT_NE(window, 0u) << game.stderr_text();
    x11.request_close(window);
    ASSERT_TRUE(game.wait_for_exit(START_TIMEOUT_MS));
    EXPECT_EQ(game.exit_code(), 0);
}

TEST(GameStart, WithoutADisplayTheVideoSystemFailureIsReported) {
    ChildProcess game(SHURIVEX_RELEASE_PATH, {"-w"},
                      {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11"});
    ASSERT_TRUE(game.wait_for_exit(START_TIMEOUT_MS));
    EXPECT_EQ(game.exit_code(), 255); // -1 from the entry point
    EXPECT_NE(game.stderr_text().find("Error Registering Window Class!"), std::string::npos);
}

} // namespace
