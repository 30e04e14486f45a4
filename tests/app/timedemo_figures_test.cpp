// A timedemo's figures from made-up frames: the lows are the frame rate of the
// slowest share of the frames, the percentile is the nearest rank, and the
// splits are means per frame whose parts add up to the frame.
#include "app/timedemo_figures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// `count` frames of `ms` each.
std::vector<double> repeated(int count, double ms) {
    return std::vector<double>(static_cast<size_t>(count), ms);
}

std::vector<double> joined(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct LowCase {
    const char* name;
    std::vector<double> frame_ms;
    double fraction;
    double expected_fps;
};

TEST(TimedemoLow, IsTheFrameRateOfTheSlowestShare) {
    const LowCase cases[] = {
        {"no frames", {}, 0.01, 0.0},
        {"even frames", repeated(100, 10.0), 0.01, 100.0},
        {"one slow frame in a hundred", joined(repeated(99, 10.0), {50.0}), 0.01, 20.0},
        // 1 % of 150 frames is 1.5: two frames, 50 and 30 ms.
        {"a share rounded up", joined(repeated(148, 10.0), {30.0, 50.0}), 0.01, 25.0},
        {"fewer frames than the share: the slowest one", {10.0, 40.0, 20.0}, 0.001, 25.0},
        // 0.1 % of 2000 is two frames: 100 and 25 ms.
        {"0.1 % of 2000", joined(joined(repeated(1998, 5.0), {100.0}), {25.0}), 0.001, 16.0},
        {"the slow frames anywhere in the run", joined({80.0}, repeated(99, 10.0)), 0.01, 12.5},
    };
    for (const LowCase& c : cases)
        EXPECT_NEAR(low_fps(c.frame_ms, c.fraction), c.expected_fps, 1e-9) << c.name;
}

struct PercentileCase {
    const char* name;
    std::vector<double> values;
    double percent;
    double expected;
};

TEST(TimedemoPercentile, IsTheNearestRank) {
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i)
        hundred.push_back(static_cast<double>(i)); // 100 ... 1, unsorted on purpose
    const PercentileCase cases[] = {
        {"no values", {}, 99.0, 0.0},
        {"one value", {3.0}, 99.0, 3.0},
        {"99th of 1 ... 100", hundred, 99.0, 99.0},
        {"100th of 1 ... 100", hundred, 100.0, 100.0},
        {"50th of 1 ... 100", hundred, 50.0, 50.0},
        // 99 % of 10 is rank 9.9, rounded up to the 10th: the largest.
        {"99th of ten", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 99.0, 10.0},
    };
    for (const PercentileCase& c : cases)
        EXPECT_DOUBLE_EQ(percentile(c.values, c.percent), c.expected) << c.name;
}

TEST(TimedemoSummary, SplitsAreMeansAndTheOwnWorkLeavesTheDriverOut) {
    // update, draw, submit, swap, other
    std::vector<FrameSplit> frames = {
        {1.0, 0.5, 0.5, 8.0, 0.0},  // 10 ms
        {3.0, 0.5, 0.5, 15.0, 1.0}, // 20 ms
        {2.0, 1.0, 1.0, 5.0, 1.0},  // 10 ms
        {2.0, 1.0, 1.0, 6.0, 0.0},  // 10 ms
    };
    const TimedemoFigures f = summarise_timedemo(frames, 0.05);
    EXPECT_EQ(f.frames, 4);
    EXPECT_DOUBLE_EQ(f.wall_seconds, 0.05);
    EXPECT_DOUBLE_EQ(f.mean_fps, 80.0);
    EXPECT_DOUBLE_EQ(f.worst_ms, 20.0);
    EXPECT_DOUBLE_EQ(f.low_1_fps, 50.0);
    EXPECT_DOUBLE_EQ(f.low_01_fps, 50.0);
    EXPECT_DOUBLE_EQ(f.update_ms, 2.0);
    EXPECT_DOUBLE_EQ(f.draw_ms, 0.75);
    EXPECT_DOUBLE_EQ(f.submit_ms, 0.75);
    EXPECT_DOUBLE_EQ(f.swap_ms, 8.5);
    EXPECT_DOUBLE_EQ(f.other_ms, 0.5);
    // Own work per frame: 2, 4, 4, 4 ms; the swap's 15 ms is not the game's.
    EXPECT_DOUBLE_EQ(f.own_p99_ms, 4.0);
}

TEST(TimedemoSummary, NoFramesGiveZeroesNotNaN) {
    const TimedemoFigures f = summarise_timedemo({}, 0.0);
    EXPECT_EQ(f.frames, 0);
    EXPECT_EQ(f.mean_fps, 0.0);
    EXPECT_EQ(f.low_1_fps, 0.0);
    EXPECT_EQ(f.worst_ms, 0.0);
    EXPECT_EQ(timedemo_json(f).find("nan"), std::string::npos);
}

TEST(TimedemoSummary, TheJsonObjectNamesEveryFigure) {
    const std::vector<FrameSplit> frames = {{1.0, 2.0, 3.0, 4.0, 0.0}};
    const std::string json = timedemo_json(summarise_timedemo(frames, 0.01));
    for (const char* field :
         {"\"frames\":1,", "\"wall_seconds\":0.0100,", "\"mean_fps\":100.00,",
          "\"low_1_fps\":100.00,", "\"low_01_fps\":100.00,", "\"worst_frame_ms\":10.000,",
          "\"update_ms\":1.0000,", "\"draw_ms\":2.0000,", "\"submit_ms\":3.0000,",
          "\"swap_ms\":4.0000,", "\"other_ms\":0.0000,", "\"own_p99_ms\":6.0000}"})
        EXPECT_NE(json.find(field), std::string::npos) << field << " in " << json;
    EXPECT_EQ(json.front(), '{');
    EXPECT_EQ(json.find('\n'), std::string::npos);
}

} // namespace
