// The fixture of a player's session: the release program in a window on a
// private X display, real key presses and clicks (XTest), pictures taken of
// the window and kept as numbered PNG artefacts under the build folder's
// e2e-artefacts (or FEZZLE_E2E_ARTEFACTS).
#pragma once

#include "child_process.h"
#include "game/menu_backdrop.h"
#include "player_view.h"
#include "private_x_server.h"
#include "screenshot.h"
#include "x11_input.h"
#include "x11_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

constexpr int SCREEN_WIDTH = 1024;
constexpr int SCREEN_HEIGHT = 768;
// Generous: a loaded two-core machine builds textures and rooms slowly.
constexpr int START_TIMEOUT_MS = 20000;
constexpr int STAGE_TIMEOUT_MS = 10000;
constexpr int RETAP_AFTER_MS = 2500;
// The title runs five seconds, then fades for half a second each way.
constexpr int TITLE_TIMEOUT_MS = 15000;
constexpr int POLL_MS = 15;
constexpr int LEFT_BUTTON = 1;
// Around the pointer's picture, drawn where the pointer is.
constexpr int POINTER_MARGIN = 30;
// A throw winds up for half a second, 1.25 s in slow motion, then flies.
constexpr int THROW_WAIT_MS = 3000;
constexpr int THROW_CLICKS = 3;

using Clock = std::chrono::steady_clock;

class PlayerSession : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!PrivateXServer_c::available())
            GTEST_SKIP() << "needs Xvfb (scripts/install_deps.sh installs it)";
        started = Clock::now();
        // This test's pictures only: none left from its earlier runs.
        const char* folder = std::getenv("FEZZLE_E2E_ARTEFACTS");
        artefacts = folder != nullptr && *folder != '\0' ? folder : E2E_ARTEFACT_DIR;
        std::filesystem::create_directories(artefacts);
        prefix = std::string("player-") +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-";
        for (const auto& entry : std::filesystem::directory_iterator(artefacts))
            if (entry.path().filename().string().rfind(prefix, 0) == 0)
                std::filesystem::remove(entry.path());
        server = std::make_unique<PrivateXServer_c>(SCREEN_WIDTH, SCREEN_HEIGHT);
        ASSERT_TRUE(server->running()) << "Xvfb did not start";
        x11 = std::make_unique<X11Session>(server->name().c_str());
        ASSERT_TRUE(x11->connected());
        std::string pattern =
            (std::filesystem::temp_directory_path() / "fezzle-player-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        home = pattern;
        game = start_game();
        window = x11->find_window(game->pid(), "Fezzle Fighter", START_TIMEOUT_MS);
        ASSERT_NE(window, 0u) << game->stderr_text();
        input = std::make_unique<X11Input_c>(x11->display(), window);
        ASSERT_TRUE(input->available()) << "the test display has no XTest extension";
        input->focus();
    }

    // The release program's options; a session that needs others says so.
    virtual std::vector<std::string> game_arguments() const { return {"-w"}; }

    // The release program, keeping its files in this session's home.
    std::unique_ptr<ChildProcess> start_game() {
        return std::make_unique<ChildProcess>(
            SHURIVEX_RELEASE_PATH, game_arguments(),
            std::vector<std::string>{"DISPLAY=" + server->name(), "SDL_AUDIODRIVER=dummy",
                                     "XDG_CONFIG_HOME=" + home + "/config",
                                     "XDG_DATA_HOME=" + home + "/data"});
    }
    std::string settings_text() const {
        std::ifstream in(home + "/config/fezzle-fighter/settings.ini");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void TearDown() override {
        if (!home.empty())
            std::filesystem::remove_all(home);
        if (HasFailure() && !last.empty())
            keep("failed-here");
        if (HasFailure() && game)
            std::printf("[ game     ] stderr:\n%s\n", game->stderr_text().c_str());
        auto seconds = std::chrono::duration<double>(Clock::now() - started).count();
        std::printf("[ session  ] %.1f s\n", seconds);
    }

    Screenshot grab() {
        last = capture_window(x11->display(), window);
        return last;
    }

    // Polls the window until `wanted` holds for a picture, at most `timeout_ms`.
    bool wait_for(int timeout_ms, const std::function<bool(const Screenshot&)>& wanted) {
        auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
        do {
            Screenshot shot = grab();
            if (!shot.empty() && wanted(shot))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(POLL_MS));
        } while (Clock::now() < deadline);
        return false;
    }

    // Waits until `measure` gives the same value (within `tolerance`) on
    // pictures taken `gap_ms` apart, so that a moving camera has come to rest.
    bool wait_for_rest(int timeout_ms, const std::function<double(const Screenshot&)>& measure,
                       double tolerance, int gap_ms = 150) {
        auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
        double before = measure(grab());
        while (Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(gap_ms));
            double now = measure(grab());
            if (std::abs(now - before) <= tolerance)
                return true;
            before = now;
        }
        return false;
    }

    // Writes the last picture as the next numbered artefact and prints its path.
    void keep(const std::string& stage) {
        char name[96];
        std::snprintf(name, sizeof(name), "%02d-%s.png", ++kept, stage.c_str());
        std::string path = artefacts + "/" + prefix + name;
        EXPECT_TRUE(write_png(last, path)) << path;
        std::printf("[ artefact ] %s\n", path.c_str());
    }

    // Taps `key` and waits for what it should do. Two taps within one of the
    // game's frames count once, as they would for a player.
    // Taps `key` until `wanted` holds. A tap the game took shows within a few
    // frames; now and then the virtual server drops one (the window's focus
    // comes and goes without a window manager), so after a quiet while the
    // window gets the focus again and the key another tap.
    bool tap_until(const char* key, const std::function<bool(const Screenshot&)>& wanted) {
        auto deadline = Clock::now() + std::chrono::milliseconds(STAGE_TIMEOUT_MS);
        while (Clock::now() < deadline) {
            input->focus();
            if (!input->key_tap(key))
                return false;
            if (wait_for(RETAP_AFTER_MS, wanted))
                return true;
        }
        return false;
    }

    // Past the title and its fade: the main menu on its gradient.
    bool wait_for_menu() {
        const Rgb top = unpack_colour(BACKDROP_TOP_COLOUR);
        const Rgb bottom = unpack_colour(BACKDROP_BOTTOM_COLOUR);
        return wait_for(2 * TITLE_TIMEOUT_MS, [&](const Screenshot& s) {
            return shows_backdrop(s, top, bottom) && shows_menu_text(s);
        });
    }

    // The game's window once it is another than `old`: the full-screen switch
    // makes a new one. Input goes to the new window from then on.
    bool follow_new_window(XWindow old) {
        auto deadline = Clock::now() + std::chrono::milliseconds(STAGE_TIMEOUT_MS);
        while (Clock::now() < deadline) {
            XWindow found = x11->find_window(game->pid(), "Fezzle Fighter", POLL_MS);
            if (found != 0 && found != old) {
                window = found;
                input = std::make_unique<X11Input_c>(x11->display(), window);
                input->focus();
                return true;
            }
        }
        return false;
    }

    // Processor time the game's main thread has used, in clock ticks: the
    // frames run there, while the sound, job and worker threads (and the
    // software rasteriser's) have work of their own to do whatever the window.
    long game_cpu_ticks() const {
        const std::string pid = std::to_string(game->pid());
        std::ifstream stat("/proc/" + pid + "/task/" + pid + "/stat");
        std::string line;
        std::getline(stat, line);
        // Fields after the command's closing parenthesis; utime and stime are
        // the 12th and 13th of them.
        std::istringstream rest(line.substr(line.rfind(')') + 2));
        std::string field;
        long utime = 0, stime = 0;
        for (int i = 1; i <= 13 && rest >> field; ++i) {
            if (i == 12)
                utime = std::stol(field);
            if (i == 13)
                stime = std::stol(field);
        }
        return utime + stime;
    }

    // The game's main thread's processor time over `ms` of waiting.
    long cpu_ticks_over(int ms) {
        const long before = game_cpu_ticks();
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return game_cpu_ticks() - before;
    }

    // How often the game's main thread has given up the processor: a frame
    // waits for its time once, so this counts the frames run far more finely
    // than the processor time of frames that cost next to nothing.
    long main_thread_switches() const {
        const std::string pid = std::to_string(game->pid());
        std::ifstream status("/proc/" + pid + "/task/" + pid + "/status");
        std::string line;
        long switches = 0;
        while (std::getline(status, line))
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
                line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                switches += std::stol(line.substr(line.find(':') + 1));
        return switches;
    }
    long switches_over(int ms) {
        const long before = main_thread_switches();
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return main_thread_switches() - before;
    }

    int game_threads() const {
        const std::string tasks = "/proc/" + std::to_string(game->pid()) + "/task";
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(tasks)) {
            (void)entry;
            ++count;
        }
        return count;
    }

    Clock::time_point started;
    std::unique_ptr<PrivateXServer_c> server;
    std::unique_ptr<X11Session> x11;
    std::unique_ptr<ChildProcess> game;
    XWindow window = 0;
    std::unique_ptr<X11Input_c> input;
    Screenshot last;
    std::string home; // the game's XDG folders, removed after the session
    // Where the pictures go: FEZZLE_E2E_ARTEFACTS, else the build folder's.
    std::string artefacts;
    std::string prefix; // "player-<test>-": a test clears its own pictures only
    int kept = 0;
};
