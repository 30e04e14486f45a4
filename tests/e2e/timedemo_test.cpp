// "-timedemo FILE" in the three programs: a short recording plays unpaced on
// a private X server, the program ends by itself with code 0 and prints its
// figures as one JSON object; a recording it cannot play is refused with the
// reason and a non-zero code before any window opens.
#include "child_process.h"
#include "private_x_server.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int RUN_TIMEOUT_MS = 120000;
constexpr int SHORT_FRAMES = 90;

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first `frames` frames of a recording, as a recording of its own: the
// header as it was but for its frame count, and the frame lines cut where
// their repeat counts reach `frames`.
std::string shortened_replay(const std::string& text, int frames) {
    std::istringstream in(text);
    std::string line, out;
    int kept = 0;
    bool in_frames = false;
    while (std::getline(in, line) && kept < frames) {
        if (!in_frames) {
            if (line.rfind("frames ", 0) == 0) {
                out += "frames " + std::to_string(frames) + "\n";
                in_frames = true;
            } else {
                out += line + "\n";
            }
            continue;
        }
        const size_t space = line.find(' ');
        int repeat = std::atoi(line.substr(0, space).c_str());
        if (repeat > frames - kept)
            repeat = frames - kept;
        out +=
            std::to_string(repeat) + (space == std::string::npos ? "" : line.substr(space)) + "\n";
        kept += repeat;
    }
    return out;
}

// The number after "name": in a one-line JSON object, or -1 when absent.
double json_number(const std::string& json, const std::string& name) {
    const size_t at = json.find("\"" + name + "\":");
    if (at == std::string::npos)
        return -1.0;
    return std::atof(json.c_str() + at + name.size() + 3);
}

struct Program {
    const char* name;
    const char* path;
};

class Timedemo : public ::testing::TestWithParam<Program> {};

TEST_P(Timedemo, PlaysTheRecordingUnpacedThenPrintsItsFiguresAndEnds) {
    if (!PrivateXServer_c::available())
        GTEST_SKIP() << "needs Xvfb (scripts/install_deps.sh installs it)";
    PrivateXServer_c server(1024, 768);
    ASSERT_TRUE(server.running()) << "Xvfb did not start";
    const std::string path = testing::TempDir() + "timedemo_" + GetParam().name + ".replay";
    std::ofstream(path, std::ios::binary) << shortened_replay(
        read_file(std::string(FEZZLE_REPLAYS_DIR) + "/level02.replay"), SHORT_FRAMES);

    ChildProcess game(GetParam().path, {"-w", "-timedemo", path, "--json"},
                      {"DISPLAY=" + server.name(), "SDL_AUDIODRIVER=dummy", "FEZZLE_SOUNDFONT="});
    ASSERT_TRUE(game.wait_for_exit(RUN_TIMEOUT_MS)) << "no end: " << game.stderr_text();
    EXPECT_EQ(game.exit_code(), 0) << game.stderr_text();
    const std::string json = game.stdout_text();
    ASSERT_EQ(json.find('{'), 0u) << json << game.stderr_text();
    EXPECT_EQ(json.find('\n'), json.size() - 1) << "one line: " << json;

    EXPECT_EQ(json_number(json, "frames"), SHORT_FRAMES) << json;
    const double wall = json_number(json, "wall_seconds");
    const double mean_fps = json_number(json, "mean_fps");
    EXPECT_GT(wall, 0.0) << json;
    EXPECT_NEAR(mean_fps, SHORT_FRAMES / wall, 0.02 * mean_fps) << json;
    // The lows are slower than the mean, and the worst frame slower still.
    const double low_1 = json_number(json, "low_1_fps");
    const double low_01 = json_number(json, "low_01_fps");
    EXPECT_GT(low_1, 0.0) << json;
    EXPECT_LE(low_1, mean_fps * 1.001) << json;
    EXPECT_LE(low_01, low_1 * 1.001) << json;
    EXPECT_NEAR(json_number(json, "worst_frame_ms"), 1000.0 / low_01, 0.01 * 1000.0 / low_01)
        << "under 1000 frames, 0.1 % is the worst frame alone: " << json;
    // The game's own parts and the driver's add up to the mean frame.
    double parts = 0.0;
    for (const char* part : {"update_ms", "draw_ms", "submit_ms", "swap_ms", "other_ms"}) {
        const double ms = json_number(json, part);
        EXPECT_GE(ms, 0.0) << part << " in " << json;
        parts += ms;
    }
    EXPECT_GT(json_number(json, "update_ms"), 0.0) << json;
    EXPECT_GT(json_number(json, "draw_ms"), 0.0) << json;
    EXPECT_NEAR(parts, 1000.0 / mean_fps, 0.02 * 1000.0 / mean_fps) << json;
    EXPECT_GT(json_number(json, "own_p99_ms"), 0.0) << json;
    // Every recorded frame played, the level then where the recording left it.
    EXPECT_NE(game.stderr_text().find("Replay of level 2 played out: still in play"),
              std::string::npos)
        << game.stderr_text();
}

INSTANTIATE_TEST_SUITE_P(ThreePrograms, Timedemo,
                         ::testing::Values(Program{"ShurivexRelease", SHURIVEX_RELEASE_PATH},
                                           Program{"Shurivex", SHURIVEX_PATH},
                                           Program{"ShurivexSingle", SHURIVEX_SINGLE_PATH}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    std::string replay_text; // empty: no file at all
    const char* reason;
};

// No display at all: a program that opened a window before refusing would fail.
TEST(TimedemoRefused, ARecordingThatCannotPlayIsNamedAndTheRunEndsWithoutAWindow) {
    std::string other_level = read_file(std::string(FEZZLE_REPLAYS_DIR) + "/level09.replay");
    other_level.replace(other_level.find("level-hash ") + 11, 16, "0123456789abcdef");
    const RefusedCase cases[] = {
        {"missing", "", "No such file"},
        {"not a replay", "hello\n", "line 1"},
        {"another level text", other_level, "another version of level 9"},
    };
    for (const RefusedCase& c : cases) {
        const std::string path = testing::TempDir() + "refused_timedemo.replay";
        std::remove(path.c_str());
        if (!c.replay_text.empty())
            std::ofstream(path, std::ios::binary) << c.replay_text;
        ChildProcess game(
            SHURIVEX_RELEASE_PATH, {"-timedemo", path},
            {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
        ASSERT_TRUE(game.wait_for_exit(RUN_TIMEOUT_MS)) << c.name;
        EXPECT_EQ(game.exit_code(), 2) << c.name << ": " << game.stderr_text();
        EXPECT_NE(game.stderr_text().find("Timedemo not played: "), std::string::npos)
            << c.name << ": " << game.stderr_text();
        EXPECT_NE(game.stderr_text().find(c.reason), std::string::npos)
            << c.name << ": " << game.stderr_text();
        EXPECT_EQ(game.stdout_text(), "") << c.name;
    }
}

} // namespace
