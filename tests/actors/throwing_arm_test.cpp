// The throwing arm on its own: when a throw starts and when its body leaves,
// which way the hand reaches through the swing, and the weapons in turn.
#include <gtest/gtest.h>

#include "actors/throwing_arm.h"

namespace {
constexpr float DT = 1.0f / 60.0f;
const Vec3 SHOULDER(1, 1);
} // namespace

TEST(ThrowingArm, AThrowDoesNotRestartWhileOneRuns) {
    ThrowingArm arm;
    arm.aim_at(Vec3(5, 1), true);
    EXPECT_EQ(arm.throw_timer(), THROW_TIME);
    arm.swing(SHOULDER, DT);
    arm.aim_at(Vec3(6, 1), true);
    EXPECT_FLOAT_EQ(arm.throw_timer(), THROW_TIME - DT) << "fire held: the throw runs on";
    EXPECT_EQ(arm.aim_target().x, 6.0f) << "but the aim follows";
    EXPECT_EQ(arm.aim_hold(), AIM_HOLD_TIME);

    ThrowingArm aiming;
    aiming.aim_at(Vec3(5, 1), false);
    EXPECT_FALSE(aiming.throwing()) << "aiming alone starts nothing";
    aiming.throw_at(Vec3(5, 1));
    EXPECT_EQ(aiming.throw_timer(), THROW_TIME) << "a guard's throw starts at once";
}

// The body leaves on the one step the throw runs out, and only from an arm
// that may throw; a disarmed arm still swings.
TEST(ThrowingArm, TheBodyLeavesOnceAtTheEndOfTheSwing) {
    struct Case {
        const char* name;
        bool disarmed;
        int releases;
    } cases[] = {{"armed", false, 1}, {"disarmed", true, 0}};
    for (const Case& c : cases) {
        ThrowingArm arm;
        arm.set_reach(0.5f);
        if (c.disarmed)
            arm.disarm();
        arm.aim_at(Vec3(5, 1), true);
        int releases = 0, release_step = -1;
        for (int step = 0; step < 70; ++step) {
            if (arm.swing(SHOULDER, DT).release) {
                ++releases;
                release_step = step;
            }
        }
        EXPECT_EQ(releases, c.releases) << c.name;
        if (c.releases > 0)
            EXPECT_NEAR(release_step + 1, THROW_TIME / DT, 1) << c.name;
        EXPECT_FALSE(arm.throwing()) << c.name;
        EXPECT_FALSE(arm.reaching()) << c.name << ": the aim hold ran out";
    }
}

// The hand points away from the target as a throw starts, toward it when
// none runs, and an aim on the shoulder gives no reach at all.
TEST(ThrowingArm, TheReachTurnsAroundThroughTheSwing) {
    ThrowingArm arm;
    arm.set_reach(0.5f);
    arm.aim_at(Vec3(5, 1), true);
    ArmSwing first = arm.swing(SHOULDER, DT);
    EXPECT_TRUE(first.reaches);
    EXPECT_FLOAT_EQ(first.reach.x, -0.5f) << "the wind-up";
    EXPECT_EQ(first.reach.y, 0.0f);

    ThrowingArm resting;
    resting.set_reach(0.5f);
    resting.aim_at(Vec3(1, 4), false);
    ArmSwing still = resting.swing(SHOULDER, DT);
    EXPECT_FLOAT_EQ(still.reach.y, 0.5f);
    EXPECT_FALSE(still.release);

    ThrowingArm on_shoulder;
    on_shoulder.aim_at(SHOULDER, false);
    EXPECT_FALSE(on_shoulder.swing(SHOULDER, DT).reaches);
}

TEST(ThrowingArm, FollowingMovesTheAimOnlyWhileTheArmReaches) {
    ThrowingArm arm;
    arm.follow(Vec3(3, 3));
    EXPECT_EQ(arm.aim_target().x, 0.0f) << "not reaching";
    arm.aim_at(Vec3(2, 2), false);
    arm.follow(Vec3(3, 3));
    EXPECT_EQ(arm.aim_target().x, 3.0f);
    EXPECT_FALSE(arm.throwing());
    arm.aim_at(Vec3(2, 2), true);
    arm.drop_throw();
    EXPECT_EQ(arm.throw_timer(), 0.0f) << "a limp figure's throw is dropped";
}
