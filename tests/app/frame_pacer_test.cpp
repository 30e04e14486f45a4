// The frame cap: which rate it keeps, and how long the loop waits after each
// frame, on a made-up clock of one count per microsecond.
#include "app/frame_pacer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr uint64_t PER_SECOND = 1000000;
constexpr uint64_t PERIOD_60 = PER_SECOND / 60; // 16666 counts

struct CapCase {
    int32_t max_fps;
    int32_t display_hz;
    int32_t expected;
};

TEST(FrameCap, FollowsTheDisplayUnlessTheOptionSaysOtherwise) {
    const CapCase cases[] = {
        {-1, 0, 60},    // display unknown
        {-1, 144, 144}, // the display's own rate
        {0, 144, 0},    // no cap
        {30, 144, 30},  // the option decides
        {240, 0, 240},
    };
    for (const CapCase& c : cases)
        EXPECT_EQ(frame_cap(c.max_fps, c.display_hz), c.expected)
            << "--max-fps " << c.max_fps << " on a " << c.display_hz << " Hz display";
}

// Frames presented `work` counts after each one started: the waits asked for.
struct PaceCase {
    const char* name;
    int32_t fps;
    uint64_t work;
    uint64_t expected_wait;
};

class FramePacing : public ::testing::TestWithParam<PaceCase> {};

TEST_P(FramePacing, WaitsOutTheRestOfAShortFrameOnly) {
    const PaceCase& c = GetParam();
    FramePacer_c pacer(c.fps, PER_SECOND);
    uint64_t now = 5000;
    EXPECT_EQ(pacer.wait_after_frame(now), 0u) << "the first frame has nothing to measure";
    for (int frame = 0; frame < 5; ++frame) {
        now += c.work;
        uint64_t wait = pacer.wait_after_frame(now);
        EXPECT_EQ(wait, c.expected_wait) << "frame " << frame;
        now += wait;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FramePacing,
    ::testing::Values(
        // A swap that does not wait: 2 ms of work, the rest of the 60th waited out.
        PaceCase{"fast_frames_wait_to_the_rate", 60, 2000, PERIOD_60 - 2000},
        PaceCase{"no_cap_never_waits", 0, 2000, 0},
        // A swap that waited for a display a little faster than it says.
        PaceCase{"vsync_frames_do_not_wait_again", 60, PERIOD_60 - 50, 0},
        PaceCase{"heavy_frames_do_not_wait", 60, 3 * PERIOD_60, 0},
        PaceCase{"lower_cap", 30, 2000, PER_SECOND / 30 - 2000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FramePacing, ALateFrameIsNotMadeUpForWithShortOnes) {
    FramePacer_c pacer(60, PER_SECOND);
    uint64_t now = 0;
    pacer.wait_after_frame(now);
    now += 100000; // a hitch of a tenth of a second
    EXPECT_EQ(pacer.wait_after_frame(now), 0u);
    now += 1000;
    EXPECT_EQ(pacer.wait_after_frame(now), PERIOD_60 - 1000)
        << "the next frame keeps the rate, it does not hurry to catch up";
}

TEST(FramePacing, AWakeUpThatCameLateShortensTheNextWait) {
    // The rhythm stays on the period even when the system wakes the loop late.
    FramePacer_c pacer(60, PER_SECOND);
    uint64_t now = 0;
    pacer.wait_after_frame(now);
    now += 1000;
    uint64_t wait = pacer.wait_after_frame(now);
    now += wait + 300; // woke 0.3 ms late
    now += 1000;
    EXPECT_EQ(pacer.wait_after_frame(now), PERIOD_60 - 1300);
}

} // namespace
