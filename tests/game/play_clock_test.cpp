/*
 * Tests the frame timing and text helpers of the Play screen. StepClock is driven as a game loop
 * drives it: begin_frame with the frame's time, next_step until it refuses, then drop_excess. The
 * tests check that this yields about sixty steps a second, at most five per frame, and fewer in
 * slow motion. ScreenFade tests check when update reports a switch at full black. The number and
 * level-clock formatters are checked against fixed texts.
 */
#include "game/number_format.h"
#include "game/play/step_clock.h"
#include "game/screen_fade.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Steps the world takes over one second of frames of `frame_seconds` each.
int steps_in_one_second(float frame_seconds, bool slow_motion, int* max_per_frame) {
    StepClock clock;
    int total = 0;
    *max_per_frame = 0;
    // The half rounds the frame count, so 1/0.05 gives 20 frames even if float division lands just
    // under 20.
    int frames = static_cast<int>(1.0f / frame_seconds + 0.5f);
    for (int f = 0; f < frames; ++f) {
        clock.begin_frame(frame_seconds, slow_motion, false);
        while (clock.next_step())
            ++total;
        // Called after the steps run, so time beyond the per-frame cap is not carried into the
        // next frame; at 5 frames a second that gives 5 × 5 = 25 steps instead of 60.
        clock.drop_excess();
        *max_per_frame = std::max(*max_per_frame, clock.steps_run);
    }
    return total;
}

TEST(StepClock, TwentyFramesASecondStillAdvanceSixtySteps) {
    int max_per_frame = 0;
    int steps = steps_in_one_second(0.05f, false, &max_per_frame);
    EXPECT_NEAR(steps, 60, 1);
    // Each 0.05 s frame holds three 1/60 s steps, so no frame should run more.
    EXPECT_LE(max_per_frame, 3);
}

TEST(StepClock, FiveFramesASecondRunFiveStepsAndDropTheRest) {
    int max_per_frame = 0;
    int steps = steps_in_one_second(0.2f, false, &max_per_frame);
    EXPECT_EQ(steps, 25);
    EXPECT_EQ(max_per_frame, 5);

    StepClock clock;
    clock.begin_frame(0.2f, false, false);
    while (clock.next_step()) {
    }
    clock.drop_excess();
    EXPECT_EQ(clock.steps_run, 5);
    EXPECT_EQ(clock.steps_wanted, 12); // 0.2 s holds 12 steps; 7 were dropped
    // Dropping leaves at most one step's worth of time behind.
    EXPECT_LE(clock.accumulator, STEP_SECONDS);
}

TEST(StepClock, SlowMotionRunsAtFourTenths) {
    int max_per_frame = 0;
    // 60 frames of 1/60 s slowed to 0.4 give 24 steps.
    EXPECT_NEAR(steps_in_one_second(1.0f / 60.0f, true, &max_per_frame), 24, 1);
}

TEST(StepClock, AFrameOfNoTimeRunsNoStep) {
    StepClock clock;
    clock.begin_frame(0.0f, false, false);
    EXPECT_FALSE(clock.next_step());
}

TEST(ScreenFade, StartLastsOneFrameThenFadesIn) {
    ScreenFade fade;
    EXPECT_TRUE(fade.update(0.016f, true)); // the first update switches at once
    EXPECT_FALSE(fade.fading_out);
    EXPECT_FLOAT_EQ(fade.veil_alpha(), 1.0f);
    for (int i = 0; i < 40; ++i)
        EXPECT_FALSE(fade.update(0.016f, false));
    EXPECT_FALSE(fade.veil_shown());
}

TEST(ScreenFade, SwitchesOnlyAtFullBlack) {
    ScreenFade fade;
    // A finished fade-in, with the screen clear.
    fade.time = fade.duration;
    fade.fading_out = false;
    fade.update(0.016f, true); // a new target: fading out from clear
    int frames = 0;
    while (!fade.update(0.125f, true))
        ++frames;
    EXPECT_EQ(frames, 3); // 0.5 s at 0.125 s a frame: the fourth update reaches black
    EXPECT_LE(fade.time, 0.0f);
}

TEST(ScreenFade, NewTargetDuringFadeInFadesOutFromTheCurrentDarkness) {
    ScreenFade fade;
    fade.update(0.016f, true); // switched at black
    fade.update(0.2f, false);  // partly faded in
    float darkness = fade.veil_alpha();
    fade.update(0.0f, true); // a new target arrives
    EXPECT_TRUE(fade.fading_out);
    EXPECT_FLOAT_EQ(fade.veil_alpha(), darkness);
    // The fade-in took away 0.2 s of darkness, so 0.1 s is not enough to reach black again.
    EXPECT_FALSE(fade.update(0.1f, true));
    EXPECT_TRUE(fade.update(0.2f, true)); // only 0.2 s of light to take away
}

TEST(NumberFormat, CommasEveryThreeDigitsNegativesToo) {
    const struct {
        int32_t value;
        const char* text;
    } cases[] = {
        {0, "0"},   {999, "999"},      {1000, "1,000"},       {1234567, "1,234,567"},
        {-1, "-1"}, {-1234, "-1,234"}, {-100000, "-100,000"}, {INT32_MIN, "-2,147,483,648"}};
    // INT32_MIN is included because its magnitude has no positive int32 counterpart.
    for (const auto& c : cases)
        EXPECT_EQ(std::string(format_number(c.value)), c.text) << c.value;
}

TEST(NumberFormat, EightNumbersCanShareOneLine) {
    // format_number returns shared storage; seven more calls must leave this first text intact, so
    // eight results can be used at once.
    const char* first = format_number(1);
    for (int i = 0; i < 7; ++i)
        format_number(5000);
    EXPECT_EQ(std::string(first), "1");
}

TEST(LevelClock, MinutesSecondsMilliseconds) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{9.5f, "00:09.500"}, {75.25f, "01:15.250"}, {0.0f, "00:00.000"}};
    for (const auto& c : cases) {
        char text[32];
        // The text goes into the caller's buffer; 75.25 s becomes 1 minute, 15 s and 250 ms.
        format_level_clock(c.seconds, text, sizeof(text));
        EXPECT_EQ(std::string(text), c.text) << c.seconds;
    }
}

} // namespace
