// The same seed and inputs play the same game on any number of workers: the
// runner's report, world state hash included, is the same at 0, 1, 2 and 4
// worker threads after 1200 steps of the play bot. The levels are the busy
// ones: a crowd of guards with bombs and crates (5), the most touching pairs
// (14), a fight among crates (7) and a large kill level (13).
#include "app/headless/headless_runner.h"
#include "app/sim_report_text.h"

#include <gtest/gtest.h>

namespace {

// The report as the test compares it: the worker count is the one thing
// meant to differ.
std::string played(SimOptions options) {
    SimReport report = run_simulation(options);
    report.threads = 0;
    return report_without_timing(report);
}

class Determinism : public testing::TestWithParam<int> {};

TEST_P(Determinism, EveryWorkerCountPlaysTheInlineGame) {
    SimOptions options;
    options.level = GetParam();
    options.steps = 1200;
    options.seed = 3;
    options.bot = SimBot::Play;
    options.threads = 0;
    const std::string expected = played(options);
    ASSERT_NE(expected.find("\"steps\": 1200,"), std::string::npos) << expected;
    for (int threads : {1, 2, 4}) {
        options.threads = threads;
        EXPECT_EQ(played(options), expected)
            << "level " << options.level << " on " << threads << " workers";
    }
}

INSTANTIATE_TEST_SUITE_P(BusyLevels, Determinism, testing::Values(5, 7, 13, 14),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

} // namespace
