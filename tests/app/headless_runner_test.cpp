/*
 * Checks the headless simulator's command-line parsing and its runs. Flags go through a helper
 * that puts the program name first, so each case lists only options; accepted ones are read back
 * field by field, and refused ones must make the parser return false. The run tests call
 * run_simulation and compare reports with timing stripped, or check steps, the hero and room
 * counts across levels, worker counts and restarts.
 */
#include "app/headless/headless_runner.h"
#include "app/sim_report_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool parse(std::vector<const char*> args, SimOptions& options) {
    // The list is laid out like main's argv, with the program's name before the flags, so each
    // case lists only the options it tests.
    args.insert(args.begin(), "shurivex-sim");
    // The parser's message is dropped; only whether it accepted the flags is checked.
    std::string error;
    return parse_sim_options(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(SimOptions, ReadsEveryOption) {
    SimOptions options;
    ASSERT_TRUE(parse({"--level", "7", "--steps", "120", "--threads", "2", "--seed", "9", "--bot",
                       "fight", "--restarts", "3", "--json", "--play-on", "--report-every", "600"},
                      options));
    EXPECT_EQ(options.level, 7);
    EXPECT_EQ(options.steps, 120);
    EXPECT_EQ(options.threads, 2);
    EXPECT_EQ(options.seed, 9u);
    EXPECT_EQ(options.bot, SimBot::Fight);
    EXPECT_EQ(options.restarts, 3);
    EXPECT_TRUE(options.json);
    EXPECT_TRUE(options.play_on);
    EXPECT_EQ(options.report_every, 600);
}

// A player bot's run lasts the level's step limit: ten minutes of level time
// on the kill levels of 15 kills or more, five elsewhere; --steps wins.
TEST(SimOptions, APlayerPlaysTheLongKillLevelsTwiceAsLong) {
    // At 60 steps a second, 36000 steps are the ten minutes and 18000 the five; the fight bot is
    // no player, so level 19 gives it 600 steps.
    const struct {
        std::vector<const char*> args;
        int32_t steps;
    } cases[] = {
        {{"--level", "16", "--bot", "play"}, 36000},
        {{"--level", "13", "--bot", "novice"}, 36000},
        {{"--level", "10", "--bot", "play"}, 18000},
        {{"--level", "14", "--bot", "play"}, 18000},
        {{"--level", "19", "--bot", "play", "--steps", "500"}, 500},
        {{"--level", "19", "--bot", "fight"}, 600},
    };
    for (const auto& c : cases) {
        SimOptions options;
        ASSERT_TRUE(parse(c.args, options));
        // Every case starts "--level N --bot B", so args[1] and args[3] name the level and the
        // bot.
        EXPECT_EQ(sim_step_limit(options), c.steps) << c.args[1] << " " << c.args[3];
    }
}

TEST(SimOptions, RefusesBadOptions) {
    // Each case breaks one rule: a level out of range, a value that is not a whole number or has
    // trailing text, a missing value, an unknown bot or flag, a negative count, or a zero report
    // interval.
    const std::vector<std::vector<const char*>> bad = {{"--level", "21"},
                                                       {"--level", "x"},
                                                       {"--level"},
                                                       {"--threads", "33"},
                                                       {"--steps", "-1"},
                                                       {"--bot", "dance"},
                                                       {"--bot"},
                                                       {"--level", "0"},
                                                       {"--wobble"},
                                                       {"--seed", "1e3"},
                                                       {"--steps", "12abc"},
                                                       {"--file"},
                                                       {"--restarts", "-1"},
                                                       {"--report-every", "0"}};
    for (const auto& args : bad) {
        // A fresh SimOptions for each case keeps values set by an earlier case from carrying over.
        SimOptions options;
        EXPECT_FALSE(parse(args, options)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    }
}

TEST(HeadlessRunner, InlineRunsWithOneSeedGiveTheSameReport) {
    SimOptions options;
    options.level = 4;
    options.steps = 600;
    options.bot = SimBot::Fight;
    options.seed = 42;
    // Both runs use the same seed in one process; timing is stripped because wall-clock times
    // differ between runs.
    SimReport first = run_simulation(options);
    SimReport second = run_simulation(options);
    EXPECT_EQ(first.steps, 600);
    EXPECT_EQ(report_without_timing(first), report_without_timing(second));
}

TEST(HeadlessRunner, EveryBuiltInLevelFindsItsHero) {
    // Each of levels 1 to 20 runs 60 steps with the Right bot, and every run must find the hero
    // and report at least one room.
    for (int level = 1; level <= 20; ++level) {
        SimOptions options;
        options.level = level;
        options.steps = 60;
        options.bot = SimBot::Right;
        SimReport report = run_simulation(options);
        EXPECT_TRUE(report.hero_found) << "level " << level;
        EXPECT_EQ(report.steps, 60) << "level " << level;
        EXPECT_GT(report.rooms, 0) << "level " << level;
    }
}

TEST(HeadlessRunner, WorkerThreadsRunTheSameLevel) {
    SimOptions options;
    options.level = 7;
    options.steps = 300;
    // With two workers this checks only that the run completes with the hero; comparing reports
    // across worker counts is left to the determinism test.
    options.threads = 2;
    options.bot = SimBot::Fight;
    SimReport report = run_simulation(options);
    EXPECT_EQ(report.steps, 300);
    EXPECT_TRUE(report.hero_found);
}

// The level ends and Space restarts it: the clock starts again from 0, the
// old rooms go and the new ones come, and the world does not pile up.
TEST(HeadlessRunner, RestartsGoThroughSpaceAndStartTheLevelAfresh) {
    SimOptions options;
    options.level = 16;
    options.steps = 1200;
    options.bot = SimBot::Fight;
    // The run without restarts is the baseline for level time and room count.
    SimReport plain = run_simulation(options);
    options.restarts = 5;
    SimReport restarted = run_simulation(options);
    EXPECT_EQ(restarted.restarts, 5);
    EXPECT_EQ(restarted.steps, 1200);
    EXPECT_TRUE(restarted.hero_found);
    // The last restart came after 1000 of the 1200 steps.
    EXPECT_LT(restarted.level_time, 200.0f / 60.0f + 0.1f);
    EXPECT_GT(plain.level_time, restarted.level_time);
    // Restarting may hold at most 4 more rooms at once than the plain run, so the world does not
    // pile up.
    EXPECT_LE(restarted.max_rooms, plain.max_rooms + 4);
}

} // namespace
