/*
 * Tests Character_c::interact against another figure, a rigid body and an exit, and tests
 * explode_kill and death on update. Each case builds a fresh FakeWorld_c and one or two figures
 * with make_figure, and places single parts with isolate_part or drops a box on the head with
 * falling_box. It then calls interact once with DT and reads limpness, damage, impulses, the
 * world's kill and exit counters, sounds, and the HitSparks_c left in world.statics. Cases sit in
 * tables run in a loop, and each case's name is streamed into every failure message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "actors/body_object.h"
#include "actors/character.h"
#include "actors/exit.h"
#include "actors/hit_sparks.h"
#include "actors/thrown_objects.h"
#include "physics/rigid_body.h"
#include "support/character_access.h"
#include "support/fake_world.h"
#include "support/object_access.h"

namespace {
constexpr float DT = 1.0f / 60.0f;
const ColourFloats WHITE_BASE = {1, 1, 1, 1};
const ColourFloats NO_VARIATION = {0, 0, 0, 0};

// Builds a size-1 figure at (0, 5) with no colour variation. become_hero is called only for
// KIND_HERO, so the kind and the hero state agree. attach_to comes last, so sparks, sounds, kills
// and exits land in `world`, where the tests count them.
std::unique_ptr<Character_c> make_figure(FakeWorld_c& world, int32_t kind = KIND_CHARACTER) {
    auto c = std::make_unique<Character_c>(0, 5, 1, WHITE_BASE, NO_VARIATION);
    set_kind_of(*c, kind);
    if (kind == KIND_HERO)
        c->become_hero();
    c->attach_to(&world);
    return c;
}

// Every part of `c` far away, except `part`, which is put at `at`.
void isolate_part(Character_c& c, int32_t part, const Vec3& at) {
    // Each part gets its own spot at x = 1000 + i, so no two parts of either figure touch. Only
    // the chosen part is then brought back near the origin, so one pair of parts meets in each
    // case.
    for (int32_t i = 0; i < CHARACTER_PART_COUNT; ++i)
        start(points_of(c)[i], Vec3(1000.0f + static_cast<float>(i), 1000.0f));
    start(points_of(c)[part], at);
}

// A small box thrown straight down onto the figure's head, 0.1 below
// whose bottom edge the head's centre lies (inside the head's reach).
std::unique_ptr<RigidBody_c> falling_box(const Character_c& target, float speed) {
    Vec3 head = points_of(target)[PART_HEAD].position;
    auto body = std::make_unique<RigidBody_c>(head - Vec3(0, 0.15f), 1.0f, 0.1f, 0.1f, 4, true);
    body->velocity = Vec3(0, speed);
    // Bounds are computed after the velocity is set, so interact reads the box as it is for this
    // step.
    body->compute_bounds(DT);
    return body;
}

// Counts the HitSparks_c among world.statics; the bool from the dynamic_cast comparison adds 0 or
// 1 per object.
int sparks_queued(FakeWorld_c& world) {
    int n = 0;
    for (const auto& o : world.statics)
        n += dynamic_cast<HitSparks_c*>(o.get()) != nullptr;
    return n;
}
} // namespace

// Each case puts one part of each figure 0.05 apart on x, so they overlap, and checks who is
// stunned, whether the blow pushed, and whether sparks were queued.
TEST(CharacterCombat, HandsAndFeetStunHeadsButNotEachOther) {
    struct Case {
        const char* name;
        int32_t mine, theirs; // the two parts that meet
        bool limp, other_invulnerable, other_immortal;
        bool i_am_stunned, they_are_stunned;
        bool impulses; // the blow pushed
    } cases[] = {
        {"my hand on their head", PART_NEAR_HAND, PART_HEAD, false, false, false, false, true,
         true},
        {"my foot on their head", PART_FAR_FOOT, PART_HEAD, false, false, false, false, true, true},
        {"their hand on my head", PART_HEAD, PART_FAR_HAND, false, false, false, true, false, true},
        {"hand on hand", PART_NEAR_HAND, PART_FAR_HAND, false, false, false, false, false, false},
        {"hand on torso pushes", PART_NEAR_HAND, PART_TORSO_MIDDLE, false, false, false, false,
         false, true},
        {"head on head", PART_HEAD, PART_HEAD, false, false, false, false, false, false},
        {"invulnerable head", PART_NEAR_HAND, PART_HEAD, false, true, false, false, false, true},
        {"immortal head", PART_NEAR_HAND, PART_HEAD, false, false, true, false, false, true},
        {"a limp figure strikes no blow", PART_NEAR_HAND, PART_HEAD, true, false, false, true,
         false, false},
    };
    for (const Case& c : cases) {
        FakeWorld_c world;
        auto me = make_figure(world);
        auto them = make_figure(world);
        isolate_part(*me, c.mine, Vec3(0, 0));
        isolate_part(*them, c.theirs, Vec3(0.05f, 0));
        if (c.limp)
            health_of(*me).go_limp();
        // A grace of 0 leaves the other figure open to a stun; 0.5 makes it invulnerable for this
        // single interact.
        them->grant_grace(c.other_invulnerable ? 0.5f : 0.0f);
        if (c.other_immortal)
            them->make_immortal();
        me->interact(*them, DT);
        EXPECT_EQ(me->limp(), c.i_am_stunned) << c.name;
        EXPECT_EQ(them->limp(), c.they_are_stunned) << c.name;
        // The stun timer must be exactly STUN_TIME on a stun and stay 0 otherwise, so a blow that
        // fails does not start the timer.
        EXPECT_EQ(them->health().stun_timer(), c.they_are_stunned ? STUN_TIME : 0.0f) << c.name;
        bool pushed =
            length(me->body().impulses[c.mine]) > 0 || length(them->body().impulses[c.theirs]) > 0;
        EXPECT_EQ(pushed, c.impulses) << c.name;
        // Sparks go with the push: exactly one spark per pushing contact, none when nothing
        // pushed.
        EXPECT_EQ(sparks_queued(world), c.impulses ? 1 : 0) << c.name;
        // Both parts always move half the overlap apart, away from each other.
        EXPECT_LT(points_of(*me)[c.mine].position.x, 0.0f) << c.name;
        EXPECT_GT(points_of(*them)[c.theirs].position.x, 0.05f) << c.name;
        // Whatever the start gap (here 0.05), the final gap must be 0.8 of the two radii summed.
        // With equal parts of radius r, the parts end 1.6r apart.
        EXPECT_FLOAT_EQ(points_of(*them)[c.theirs].position.x - points_of(*me)[c.mine].position.x,
                        (me->part(c.mine).radius + them->part(c.theirs).radius) * 0.8f)
            << c.name;
    }
}

// The hero's hand meets the guard's head while both far hands also touch at x = 10 and 10.05. The
// head strike must still stun, and the hand-on-hand contact must add no impulse and no second
// spark.
TEST(CharacterCombat, StrikeOnTheHeadCountsWhileHandsTouch) {
    FakeWorld_c world;
    auto hero = make_figure(world, KIND_HERO);
    auto guard = make_figure(world);
    isolate_part(*hero, PART_NEAR_HAND, Vec3(0, 0));
    isolate_part(*guard, PART_HEAD, Vec3(0.1f, 0));
    start(points_of(*hero)[PART_FAR_HAND], Vec3(10, 0));
    start(points_of(*guard)[PART_FAR_HAND], Vec3(10.05f, 0));
    hero->interact(*guard, DT);
    EXPECT_TRUE(guard->limp());
    EXPECT_FALSE(hero->limp());
    EXPECT_EQ(length(hero->body().impulses[PART_FAR_HAND]), 0.0f);
    EXPECT_EQ(length(guard->body().impulses[PART_FAR_HAND]), 0.0f);
    EXPECT_EQ(sparks_queued(world), 1);
}

TEST(CharacterCombat, PartsOnTheSameSpotAreLeftAlone) {
    FakeWorld_c world;
    auto a = make_figure(world);
    auto b = make_figure(world);
    isolate_part(*a, PART_NEAR_HAND, Vec3(1, 1));
    // Both parts sit on exactly the same point, so there is no direction to push along. The head
    // must stay put, no stun follows, and the hand's position must not become NaN.
    isolate_part(*b, PART_HEAD, Vec3(1, 1));
    a->interact(*b, DT);
    EXPECT_FALSE(b->limp());
    EXPECT_EQ(points_of(*b)[PART_HEAD].position.x, 1.0f);
    EXPECT_TRUE(std::isfinite(points_of(*a)[PART_NEAR_HAND].position.x));
    // A figure interacting with itself must change nothing and must not fault.
    a->interact(*a, DT); // never with itself
}

// Damage numbers implied by the table: a hero's throw adds 30 on the first and second hits and 50
// on the third (60 to 110), which kills. A guard's throw adds 30 and does not kill. A hero takes
// 100 (100 to 200) either way. A kill is counted only for a guard killed by the hero's throw.
TEST(CharacterCombat, FastBodiesStunHurtAndKillByTheirThrower) {
    struct Case {
        const char* name;
        int32_t kind;
        float damage_before; // on the far shoulder
        bool thrown_by_hero, limp;
        float damage_after;
        bool alive, limp_after;
        int kills, impact_sounds;
    } cases[] = {
        {"first hero hit stuns", KIND_CHARACTER, 0, true, false, 30, true, true, 0, 1},
        {"second hero hit stuns", KIND_CHARACTER, 30, true, false, 60, true, true, 0, 1},
        {"third hero hit kills", KIND_CHARACTER, 60, true, false, 110, false, true, 1, 1},
        {"a guard's rock only hurts", KIND_CHARACTER, 60, false, false, 90, true, true, 0, 1},
        {"a stunned guard takes nothing", KIND_CHARACTER, 0, true, true, 0, true, true, 0, 0},
        {"the hero dies of anything", KIND_HERO, 100, false, false, 200, false, true, 0, 1},
        {"killing the hero counts no kill", KIND_HERO, 100, true, false, 200, false, true, 0, 1},
    };
    for (const Case& c : cases) {
        FakeWorld_c world;
        auto figure = make_figure(world, c.kind);
        body_of(*figure).parts[PART_FAR_SHOULDER].damage = c.damage_before;
        if (c.limp)
            health_of(*figure).go_limp();
        auto body = falling_box(*figure, 20.0f);
        body->thrown_by_hero = c.thrown_by_hero;
        figure->interact(*body, DT);
        float damage = 0;
        for (const BodyPart& p : figure->body().parts)
            damage += p.damage;
        EXPECT_FLOAT_EQ(damage, c.damage_after) << c.name;
        EXPECT_EQ(figure->alive(), c.alive) << c.name;
        EXPECT_EQ(figure->limp(), c.limp_after) << c.name;
        EXPECT_EQ(world.kills.load(), c.kills) << c.name;
        EXPECT_EQ(world.sound_count(SOUND_IMPACT), c.impact_sounds) << c.name;
        // Every hard hit pushes the part, shows sparks and sends the box back.
        EXPECT_GT(figure->body().impulses[PART_HEAD].y, 0.0f) << c.name;
        EXPECT_GE(sparks_queued(world), 1) << c.name;
        EXPECT_GE(world.sound_count(SOUND_HIT), 1) << c.name;
        // The 20-unit downward speed must come back as 2 upward, a tenth of it reversed, in every
        // case, including the limp guard that took no damage.
        EXPECT_FLOAT_EQ(body->velocity.y, -2.0f) << c.name;
    }
}

// A slow, non-projectile box must count as a resting contact: no stun, no kill, no sparks. With y
// downward, a greater head y means the head was pressed down, and a negative force pushes the box
// up.
TEST(CharacterCombat, SlowBodiesOnlyPushTheFigureOut) {
    FakeWorld_c world;
    auto guard = make_figure(world);
    auto body = falling_box(*guard, 1.0f);
    body->projectile = false;
    float head_y = points_of(*guard)[PART_HEAD].position.y;
    guard->interact(*body, DT);
    EXPECT_FALSE(guard->limp());
    EXPECT_EQ(world.kills.load(), 0);
    EXPECT_EQ(sparks_queued(world), 0);
    // Pressed down: the head gives a little, the body is pushed back up.
    EXPECT_GT(points_of(*guard)[PART_HEAD].position.y, head_y);
    EXPECT_LT(body->force.y, 0.0f);
}

TEST(CharacterCombat, ThrownBodySparesItsThrowerForHalfASecond) {
    FakeWorld_c world;
    auto guard = make_figure(world);
    Vec3 head = points_of(*guard)[PART_HEAD].position;
    std::unique_ptr<RigidBody_c> rock =
        make_thrown(WEAPON_ROCK, head - Vec3(0, 0.15f), 0.1f, guard->id());
    ASSERT_TRUE(rock);
    EXPECT_EQ(rock->owner_time, 0.5f);
    rock->velocity = Vec3(0, 20);
    rock->thrown_by_hero = true;
    guard->interact(*rock, DT);
    EXPECT_FALSE(guard->limp());
    EXPECT_EQ(sparks_queued(world), 0);

    // Half a second on the owner stamp is forgotten; put the rock back.
    rock->update(0.25f);
    // Two updates of 0.25 s use up the 0.5 s owner_time, and the owner is then expected to be 0.
    rock->update(0.25f);
    EXPECT_EQ(rock->owner, 0);
    // The updates moved and may have turned the rock, so position, angle and speed are reset.
    // update_world_vertices makes the collision shape follow the new pose before the second
    // interact.
    rock->position = head - Vec3(0, 0.15f);
    set_angle(*rock, 0);
    rock->velocity = Vec3(0, 20);
    update_world_vertices(*rock);
    guard->interact(*rock, DT);
    EXPECT_TRUE(guard->limp());
}

// Only a hero that is alive must add to world.exits; a dead hero and a guard touching the same
// exit add nothing.
TEST(CharacterCombat, OnlyTheLivingHeroReachesTheExit) {
    struct Case {
        const char* name;
        int32_t kind;
        bool alive;
        int exits;
    } cases[] = {
        {"hero", KIND_HERO, true, 1},
        {"dead hero", KIND_HERO, false, 0},
        {"guard", KIND_CHARACTER, true, 0},
    };
    for (const Case& c : cases) {
        FakeWorld_c world;
        auto figure = make_figure(world, c.kind);
        if (!c.alive)
            health_of(*figure).die();
        Exit_c exit(-1, 3, 2, 2);
        figure->interact(exit, DT);
        EXPECT_EQ(world.exits.load(), c.exits) << c.name;
    }
}

// explode_kill must kill only a mortal figure without grace, and the kill shows as the head's
// damage set to GUARD_DEATH_THRESHOLD.
TEST(CharacterCombat, ExplodeKillSparesTheImmortalAndInvulnerable) {
    struct Case {
        const char* name;
        bool mortal;
        float invulnerable;
        bool dies;
    } cases[] = {{"mortal", true, 0, true},
                 {"immortal", false, 0, false},
                 {"invulnerable", true, 0.5f, false}};
    for (const Case& c : cases) {
        FakeWorld_c world;
        auto guard = make_figure(world);
        if (!c.mortal)
            guard->make_immortal();
        guard->grant_grace(c.invulnerable);
        guard->explode_kill();
        EXPECT_EQ(guard->alive(), !c.dies) << c.name;
        EXPECT_EQ(guard->limp(), c.dies) << c.name;
        EXPECT_EQ(guard->part(PART_HEAD).damage, c.dies ? GUARD_DEATH_THRESHOLD : 0) << c.name;
    }
}

TEST(CharacterCombat, HeroDiesOfHisDamageAtTheNextUpdate) {
    FakeWorld_c world;
    auto hero = make_figure(world, KIND_HERO);
    // 99 damage leaves the hero alive after one update. 101 kills him at the next update even
    // though healing runs first, so the check is made on the damage left after healing.
    body_of(*hero).parts[PART_TORSO_MIDDLE].damage = 99;
    hero->update(DT);
    EXPECT_TRUE(hero->alive());
    body_of(*hero).parts[PART_TORSO_MIDDLE].damage = 101; // a little heals first
    hero->update(DT);
    EXPECT_FALSE(hero->alive());
    EXPECT_TRUE(hero->limp());
    auto guard = make_figure(world);
    // 80 damage on the guard is kept below GUARD_DEATH_THRESHOLD, as the combat cases use only up
    // to 60 on a guard before a hit.
    body_of(*guard).parts[PART_TORSO_MIDDLE].damage = 80;
    guard->update(DT);
    EXPECT_TRUE(guard->alive()) << "guards die only of the hero's throws";
}
