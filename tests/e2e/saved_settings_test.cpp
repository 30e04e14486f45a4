// The settings file as a player meets it: a choice kept in it decides how the
// game starts, and a damaged one starts the game with the defaults and a
// warning. Each test keeps the game's files in a scratch home of its own.
#include "child_process.h"
#include "private_x_server.h"
#include "x11_session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

constexpr int START_TIMEOUT_MS = 20000;
constexpr int SCREEN_WIDTH = 1024;
constexpr int SCREEN_HEIGHT = 768;

class SavedSettings : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!PrivateXServer_c::available())
            GTEST_SKIP() << "needs Xvfb (scripts/install_deps.sh installs it)";
        server = std::make_unique<PrivateXServer_c>(SCREEN_WIDTH, SCREEN_HEIGHT);
        ASSERT_TRUE(server->running()) << "Xvfb did not start";
        x11 = std::make_unique<X11Session>(server->name().c_str());
        ASSERT_TRUE(x11->connected());
        std::string pattern =
            (std::filesystem::temp_directory_path() / "fezzle-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        home = pattern;
        std::filesystem::create_directories(folder());
    }
    void TearDown() override {
        if (!home.empty())
            std::filesystem::remove_all(home);
    }

    std::string folder() const { return home + "/config/fezzle-fighter"; }
    std::string path() const { return folder() + "/settings.ini"; }
    void write_settings(const std::string& text) const {
        std::ofstream(path(), std::ios::binary) << text;
    }
    std::string settings_text() const {
        std::ifstream in(path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Starts the release program with `args`, waits for its window and
    // leaves its client size in `width` and `height`; then closes it.
    void run_once(const std::vector<std::string>& args, int* width, int* height) {
        game = std::make_unique<ChildProcess>(
            SHURIVEX_RELEASE_PATH, args,
            std::vector<std::string>{"DISPLAY=" + server->name(), "SDL_AUDIODRIVER=dummy",
                                     "XDG_CONFIG_HOME=" + home + "/config",
                                     "XDG_DATA_HOME=" + home + "/data"});
        XWindow window = x11->find_window(game->pid(), "Fezzle Fighter", START_TIMEOUT_MS);
        ASSERT_NE(window, 0u) << game->stderr_text();
        ASSERT_TRUE(x11->client_size(window, width, height));
        x11->request_close(window);
        ASSERT_TRUE(game->wait_for_exit(START_TIMEOUT_MS)) << "the game did not end when closed";
        EXPECT_EQ(game->exit_code(), 0) << game->stderr_text();
    }

    std::unique_ptr<PrivateXServer_c> server;
    std::unique_ptr<X11Session> x11;
    std::unique_ptr<ChildProcess> game;
    std::string home;
};

// No "-w": the file's "screen = window" alone opens the 715 x 450 window,
// and the rebound key comes back in the file the game rewrites at exit.
TEST_F(SavedSettings, TheFilesChoicesDecideHowTheGameStarts) {
    write_settings("screen = window\nmove_left = J\n");
    int width = 0, height = 0;
    run_once({}, &width, &height);
    EXPECT_EQ(width, 715);
    EXPECT_EQ(height, 450);
    EXPECT_NE(settings_text().find("\nscreen = window\n"), std::string::npos) << settings_text();
    EXPECT_NE(settings_text().find("\nmove_left = J\n"), std::string::npos) << settings_text();
    EXPECT_EQ(game->stderr_text().find("settings"), std::string::npos) << game->stderr_text();
}

TEST_F(SavedSettings, ADamagedFileStartsTheGameWithAWarningAndTheDefaults) {
    write_settings(std::string("screen = window\n\0\0\xff garbage", 26));
    int width = 0, height = 0;
    run_once({"-w"}, &width, &height);
    EXPECT_NE(game->stderr_text().find("settings: file damaged (zero bytes); defaults used"),
              std::string::npos)
        << game->stderr_text();
    // The exit rewrote it whole, with the defaults ("-w" was only for that run).
    EXPECT_NE(settings_text().find("\nscreen = full_screen\n"), std::string::npos)
        << settings_text();
    EXPECT_EQ(settings_text().find('\0'), std::string::npos);
}

TEST_F(SavedSettings, ABadEntryIsNamedOnStderrAndTheRestIsKept) {
    write_settings("music_volume = 40\nclouds = sometimes\n");
    int width = 0, height = 0;
    run_once({"-w"}, &width, &height);
    EXPECT_NE(game->stderr_text().find("settings line 2: bad entry \"clouds = sometimes\""),
              std::string::npos)
        << game->stderr_text();
    EXPECT_NE(settings_text().find("\nmusic_volume = 40\n"), std::string::npos) << settings_text();
    EXPECT_NE(settings_text().find("\nclouds = scroll_only\n"), std::string::npos)
        << settings_text();
}

} // namespace
