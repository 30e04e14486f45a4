// A guard's mind on its own: the drift toward the hero and the aim point.
#include <gtest/gtest.h>

#include "actors/character_tuning.h"
#include "actors/guard_mind.h"

namespace {
HeroSnapshot hero_at(float x, float y, float height = 1.0f) {
    HeroSnapshot s;
    s.exists = true;
    s.alive = true;
    s.head = Vec3(x, y);
    s.height = height;
    return s;
}
} // namespace

// Sideways toward the hero at a walk, or at the chase speed with a sink
// while he is lower; a guard twice as tall drifts half the share.
TEST(GuardMind, DriftsTowardTheHeroAndSinksOnlyWhenChasingDown) {
    struct Case {
        const char* name;
        bool aggressive;
        Vec3 hero;
        float height;
        float dx, dy;
    } cases[] = {
        {"walk right", false, Vec3(9, 5), 3.0f, GUARD_WALK_SPEED, 0.0f},
        {"walk left", false, Vec3(-9, 5), 3.0f, -GUARD_WALK_SPEED, 0.0f},
        {"chase down", true, Vec3(9, 8), 3.0f, GUARD_CHASE_SPEED, GUARD_CHASE_SINK},
        {"chase, hero higher", true, Vec3(-9, 1), 3.0f, -GUARD_CHASE_SPEED, 0.0f},
        {"tall guard", false, Vec3(9, 5), 6.0f, GUARD_WALK_SPEED * 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        GuardMind mind;
        if (c.aggressive)
            mind.make_aggressive();
        Vec3 drift = mind.drift(hero_at(c.hero.x, c.hero.y), Vec3(0, 5), c.height);
        EXPECT_FLOAT_EQ(drift.x, c.dx) << c.name;
        EXPECT_FLOAT_EQ(drift.y, c.dy) << c.name;
    }
}

TEST(GuardMind, AimsFiveHeroHeightsTowardTheHead) {
    const Vec3 shoulder(1, 1);
    Vec3 aim = GuardMind::aim_point(hero_at(4, 5, 0.5f), shoulder);
    EXPECT_FLOAT_EQ(aim.x, 1.0f + 3.0f / 5.0f * GUARD_AIM_HEIGHTS * 0.5f);
    EXPECT_FLOAT_EQ(aim.y, 1.0f + 4.0f / 5.0f * GUARD_AIM_HEIGHTS * 0.5f);
    Vec3 on = GuardMind::aim_point(hero_at(1, 1), shoulder);
    EXPECT_EQ(on.x, 1.0f) << "a head on the shoulder: aim at the shoulder";
    EXPECT_EQ(on.y, 1.0f);
}
