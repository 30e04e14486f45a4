// A figure's health on its own: stuns, relaxes, waking and the grace after,
// and how much of the figure's size its damage leaves.
#include <gtest/gtest.h>

#include "actors/character_health.h"

namespace {
constexpr float DT = 1.0f / 60.0f;

// Steps until the figure is up again (at most 10 s).
int steps_until_up(CharacterHealth& health, float grace_on_waking) {
    int steps = 0;
    while (health.limp() && steps < 600) {
        health.tick(DT, grace_on_waking);
        ++steps;
    }
    return steps;
}
} // namespace

TEST(CharacterHealth, AStunTakesOnlyAMortalFigureOutOfItsGrace) {
    struct Case {
        const char* name;
        bool immortal;
        float grace;
        bool stunned;
    } cases[] = {
        {"mortal", false, 0.0f, true},
        {"immortal", true, 0.0f, false},
        {"in its grace", false, 0.5f, false},
        {"grace just over", false, -DT, true},
    };
    for (const Case& c : cases) {
        CharacterHealth health;
        if (c.immortal)
            health.make_immortal();
        health.grant_grace(c.grace);
        EXPECT_EQ(health.stun(STUN_TIME), c.stunned) << c.name;
        EXPECT_EQ(health.limp(), c.stunned) << c.name;
        EXPECT_EQ(health.stun_timer(), c.stunned ? STUN_TIME : 0.0f) << c.name;
        EXPECT_TRUE(health.alive()) << c.name;
    }
}

// Waking from a blow grants the grace asked for; waking from a relax does
// not; a figure that died while down stays down.
TEST(CharacterHealth, WakingFromABlowAloneGrantsTheGrace) {
    struct Case {
        const char* name;
        bool relax;
        bool dies;
        float grace_on_waking;
        bool up;
        float grace_after;
    } cases[] = {
        {"blow, hero", false, false, HERO_INVULNERABLE_TIME, true, HERO_INVULNERABLE_TIME},
        {"blow, guard", false, false, 0.0f, true, 0.0f},
        {"relax, hero", true, false, HERO_INVULNERABLE_TIME, true, 0.0f},
        {"killed while down", false, true, HERO_INVULNERABLE_TIME, false, 0.0f},
    };
    for (const Case& c : cases) {
        CharacterHealth health;
        if (c.relax)
            health.relax(true);
        else
            ASSERT_TRUE(health.stun(HERO_STUN_TIME)) << c.name;
        if (c.dies)
            health.die();
        steps_until_up(health, c.grace_on_waking);
        EXPECT_EQ(!health.limp(), c.up) << c.name;
        EXPECT_FLOAT_EQ(health.invulnerable_timer(), c.grace_after) << c.name;
        EXPECT_FALSE(health.relaxed()) << c.name << ": the relax is over";
        EXPECT_EQ(health.recovering(), c.grace_after > 0.0f) << c.name;
    }
}

TEST(CharacterHealth, ARelaxWaitsForTheRestAfterTheLastAndForAStunToEnd) {
    CharacterHealth health;
    health.relax(true);
    EXPECT_TRUE(health.limp());
    EXPECT_TRUE(health.relaxed());
    EXPECT_NEAR(steps_until_up(health, 0.0f), RELAX_TIME / DT, 1);

    // Up again, but still resting: asking does nothing until the rest is over.
    int rest_steps = 0;
    while (health.relax_rest() > 0.0f) {
        health.relax(true);
        ASSERT_FALSE(health.limp()) << "relaxed again after " << rest_steps << " steps";
        health.tick(DT, 0.0f);
        ++rest_steps;
    }
    EXPECT_NEAR(rest_steps, RELAX_REST / DT, 2);
    health.relax(false);
    EXPECT_FALSE(health.limp()) << "not asked";

    CharacterHealth stunned;
    ASSERT_TRUE(stunned.stun(STUN_TIME));
    stunned.relax(true);
    EXPECT_EQ(stunned.stun_timer(), STUN_TIME) << "a relax does not cut a stun short";
    EXPECT_FALSE(stunned.relaxed());
}

TEST(CharacterHealth, HealthShareRunsFromOneToNoneAtTheThreshold) {
    struct Case {
        float threshold;
        float damage;
        float share;
    } cases[] = {
        {50, 0, 1.0f},  {50, 25, 0.5f}, {50, 50, 0.0f},
        {50, 80, 0.0f}, {0, 0, 0.0f},   {100, 30, 0.7f},
    };
    for (const Case& c : cases) {
        CharacterHealth health(c.threshold);
        BodyPart parts[2];
        parts[1].damage = c.damage;
        health.count_damage(parts, 2);
        EXPECT_FLOAT_EQ(health.total_damage(), c.damage);
        EXPECT_FLOAT_EQ(health.health_share(), c.share) << c.threshold << " " << c.damage;
        EXPECT_EQ(health.at_death_threshold(), c.damage >= c.threshold);
    }
}

// Healing takes the first damaged part down by HEAL_RATE a second, never
// below nothing, and waits while the figure is down.
TEST(CharacterHealth, HealingMendsTheFirstDamagedPartWhileUp) {
    BodyPart parts[3];
    parts[1].damage = HEAL_RATE * DT * 0.5f;
    parts[2].damage = 10.0f;
    CharacterHealth health;
    health.heal(parts, 3, DT);
    EXPECT_EQ(parts[1].damage, 0.0f);
    EXPECT_EQ(parts[2].damage, 10.0f) << "one part a step";
    health.heal(parts, 3, DT);
    EXPECT_FLOAT_EQ(parts[2].damage, 10.0f - HEAL_RATE * DT);

    health.go_limp();
    health.heal(parts, 3, DT);
    EXPECT_FLOAT_EQ(parts[2].damage, 10.0f - HEAL_RATE * DT) << "limp: no healing";
    health.revive();
    EXPECT_TRUE(health.in_control());
}
