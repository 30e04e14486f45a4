// The runner's --record and --replay: a recorded run plays back to the same
// game, a replay that does not fit the level is refused with exit code 2, and
// the committed replays of tests/data/replays/ still win their levels.
#include "app/headless/sim_command.h"
#include "app/sim_report_text.h"
#include "replay/replay_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string temp_path(const std::string& name) {
    return (fs::temp_directory_path() /
            ("fezzle_" + std::to_string(getpid()) + "_" + name + ".replay"))
        .string();
}

std::string read_text(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void write_text(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The command's exit code, its standard error kept in `err_text`.
int command(std::vector<const char*> args, std::string& err_text) {
    args.insert(args.begin(), "shurivex-sim");
    std::unique_ptr<FILE, int (*)(FILE*)> out(std::tmpfile(), std::fclose);
    std::unique_ptr<FILE, int (*)(FILE*)> err(std::tmpfile(), std::fclose);
    const int code =
        run_sim_command(static_cast<int>(args.size()), args.data(), out.get(), err.get());
    std::rewind(err.get());
    char text[4096] = {};
    err_text.assign(text, std::fread(text, 1, sizeof(text) - 1, err.get()));
    return code;
}

// The fight bot on a level with restarts along the way, so the replay holds
// the runner's Space presses and level ends as well as the bot's controls.
TEST(ReplayRunner, ARecordedRunPlaysBackToTheSameReport) {
    SimOptions options;
    options.level = 4;
    options.steps = 600;
    options.seed = 42;
    options.bot = SimBot::Fight;
    options.restarts = 2;
    Replay recorded;
    const SimReport first = run_simulation(options, {nullptr, &recorded});
    EXPECT_EQ(recorded.frames, first.frames);
    EXPECT_EQ(first.restarts, 2);

    const std::string text = format_replay(recorded);
    Replay read;
    std::string error;
    ASSERT_TRUE(parse_replay(text.data(), text.size(), read, error)) << error;
    SimOptions replay_options;
    replay_options.level = read.level;
    replay_options.seed = read.seed;
    replay_options.bot = read.bot;
    const SimReport second = run_simulation(replay_options, {&read, nullptr});
    EXPECT_EQ(second.frames, first.frames);
    EXPECT_EQ(report_without_timing(second), report_without_timing(first));
}

TEST(ReplayRunner, AReplayThatDoesNotFitExitsWith2) {
    const std::string good = temp_path("good");
    std::string err;
    ASSERT_EQ(command({"--level", "3", "--steps", "120", "--bot", "right", "--seed", "7",
                       "--record", good.c_str()},
                      err),
              0)
        << err;
    std::string text = read_text(good);
    ASSERT_EQ(text.compare(0, 24, "fezzle-replay 1\nlevel 3\n"), 0) << text;
    const std::string other_level = temp_path("other_level");
    std::string edited = text;
    edited.replace(16, 7, "level 5");
    write_text(other_level, edited);
    const std::string changed_hash = temp_path("changed_hash");
    edited = text;
    const size_t hash = edited.find("level-hash ") + 11;
    edited[hash] = edited[hash] == '0' ? '1' : '0';
    write_text(changed_hash, edited);
    const std::string malformed = temp_path("malformed");
    write_text(malformed, text + "1 k200\n");

    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    const std::vector<Case> cases = {
        {{"--replay", good.c_str(), "--level", "4"}, "--level 4 but the replay is of level 3"},
        {{"--replay", good.c_str(), "--seed", "8"}, "seed 7"},
        {{"--replay", good.c_str(), "--bot", "fight"}, "right bot"},
        {{"--replay", other_level.c_str()}, "level 5 here hashes to"},
        {{"--replay", changed_hash.c_str()}, "record the replay again"},
        {{"--replay", malformed.c_str()}, ": line "},
        {{"--replay", "/nonexistent/fezzle.replay"}, "/nonexistent/fezzle.replay: "},
        {{"--replay", good.c_str(), "--record", malformed.c_str()}, "do not go together"},
        {{"--replay", good.c_str(), "--steps", "5"}, "--steps"},
    };
    for (const Case& c : cases) {
        std::string message;
        EXPECT_EQ(command(c.args, message), 2) << c.args[1] << " " << c.error;
        EXPECT_NE(message.find(c.error), std::string::npos) << message;
    }
    EXPECT_EQ(command({"--replay", good.c_str(), "--level", "3", "--seed", "7"}, err), 0) << err;
    for (const std::string& path : {good, other_level, changed_hash, malformed})
        fs::remove(path);
}

// Each file was recorded with the play bot on a built-in level; one that no
// longer wins means the game's rules or physics changed under it. One test a
// level, so that each stays short under the sanitizers; a level without a
// replay is skipped, and a file that names no level fails below.
class WinningReplays : public ::testing::TestWithParam<int> {};

TEST_P(WinningReplays, StillWins) {
    const fs::path folder = FEZZLE_REPLAYS_DIR;
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    char file[32];
    std::snprintf(file, sizeof(file), "level%02d.replay", GetParam());
    const fs::path path = folder / file;
    if (!fs::exists(path))
        GTEST_SKIP() << "no replay of level " << GetParam();
    SimOptions options;
    options.replay_file = path.string();
    Replay replay;
    std::string error;
    ASSERT_TRUE(load_replay(options, replay, error)) << file << ": " << error;
    EXPECT_EQ(replay.level, GetParam()) << file;
    const SimReport report = run_simulation(options, {&replay, nullptr});
    EXPECT_TRUE(report.won) << file << " no longer wins level " << replay.level << ":\n"
                            << format_report(report, false);
}

INSTANTIATE_TEST_SUITE_P(BuiltInLevels, WinningReplays, ::testing::Range(1, 20));

TEST(WinningReplaysFolder, HoldsOnlyReplaysOfBuiltInLevels) {
    const fs::path folder = FEZZLE_REPLAYS_DIR;
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name == "README.md")
            continue;
        int level = 0;
        char rest = 0;
        bool named = std::sscanf(name.c_str(), "level%2d.replay%c", &level, &rest) == 1 &&
                     name.size() == std::strlen("level00.replay");
        EXPECT_TRUE(named && level >= 1 && level <= 19) << name << " is played by no test";
    }
}

} // namespace
