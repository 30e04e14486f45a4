// Figures meeting solid blocks at speed: a point that steps into a block is
// stopped where it entered and pushed out of the face it came through, and a
// point found inside a block leaves by the nearest face. A figure knocked into
// a wall or dropped onto a floor therefore never passes through.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "actors/character.h"
#include "actors/level_bodies.h"
#include "physics/segment_test.h"
#include "support/character_access.h"
#include "support/fake_world.h"
#include "support/object_access.h"

namespace {
constexpr float DT = 1.0f / 60.0f;
const ColourFloats WHITE_BASE = {1, 1, 1, 1};
const ColourFloats NO_VARIATION = {0, 0, 0, 0};

std::unique_ptr<Character_c> make_hero(FakeWorld_c& world, float x, float y, float size) {
    auto c = std::make_unique<Character_c>(x, y, size, WHITE_BASE, NO_VARIATION);
    c->become_hero();
    c->attach_to(&world);
    return c;
}

std::unique_ptr<Character_c> make_guard(FakeWorld_c& world, float x, float y, float size) {
    auto c = std::make_unique<Character_c>(x, y, size, WHITE_BASE, NO_VARIATION);
    c->attach_to(&world);
    return c;
}

// Every part far away except `part`, which moved from `from` to `to` in its
// last step.
void isolate_part(Character_c& c, int32_t part, const Vec3& from, const Vec3& to) {
    for (int32_t i = 0; i < CHARACTER_PART_COUNT; ++i)
        start(points_of(c)[i], Vec3(1000.0f + static_cast<float>(i), 1000.0f));
    points_of(c)[part].previous_position = from;
    points_of(c)[part].position = to;
    c.compute_bounds(DT);
}

struct PointCase {
    const char* name;
    Vec3 from;
    Vec3 to;
    Vec3 outward; // the face the point must end outside of
};
} // namespace

// A wall block from x = -2 to 0, y = -5 to 5.
TEST(CharacterWall, PointSteppingIntoABlockEndsOutsideTheFaceItCameThrough) {
    const PointCase cases[] = {
        {"shallow entry through the right face", {0.3f, 0.0f}, {-0.3f, 0.0f}, {1, 0}},
        {"deep entry, past the middle", {0.2f, 1.0f}, {-1.5f, 1.0f}, {1, 0}},
        {"through the whole wall", {0.5f, 2.0f}, {-2.6f, 2.0f}, {1, 0}},
        {"slanting down into the top", {-1.0f, -5.3f}, {-0.8f, -4.6f}, {0, -1}},
        {"started inside, shallow", {-0.05f, 0.0f}, {-0.1f, 0.0f}, {1, 0}},
    };
    FakeWorld_c world;
    Block_c wall(-2.0f, -5.0f, 2.0f, 10.0f);
    for (const PointCase& c : cases) {
        auto hero = make_hero(world, 0.0f, 5.0f, 1.0f);
        isolate_part(*hero, PART_TORSO_MIDDLE, c.from, c.to);
        hero->interact(wall, DT);
        const Vec3& p = points_of(*hero)[PART_TORSO_MIDDLE].position;
        // The face's plane: x = 0 for the right face, y = -5 for the top.
        float beyond = c.outward.x != 0.0f ? p.x : -5.0f - p.y;
        EXPECT_GE(beyond, 0.0f) << c.name << ": ended at (" << p.x << ", " << p.y << ")";
        world.clear_queues();
    }
}

struct KnockCase {
    const char* name;
    float speed; // units per step, to the left
    bool limp;
};

// An arena corner like the survive levels': a floor and a wall of merged
// cells, the hero knocked toward the wall as a guard's blow would.
TEST(CharacterWall, HeroKnockedIntoAWallStaysInTheArena) {
    const KnockCase cases[] = {
        {"walking pace", 0.05f, false},
        {"a blow", 0.5f, false},
        {"a blow that stunned him", 0.5f, true},
        {"a hard blow, stunned", 0.9f, true},
        {"flung by a fast rock", 3.0f, true},
        {"flung faster than the wall is thick", 7.0f, true},
    };
    const float size = 10.0f / 3.0f; // a cell of a level three cells per room down
    const float wall_face = 2.6666667f;
    for (const KnockCase& c : cases) {
        FakeWorld_c world;
        Block_c floor(0.0f, 40.0f, 104.0f, size);
        Block_c wall(0.0f, 0.0f, wall_face, 40.0f);
        auto hero = make_hero(world, 12.0f, 40.0f, size);
        for (int32_t i = 0; i < CHARACTER_PART_COUNT; ++i)
            points_of(*hero)[i].previous_position.x += c.speed;
        if (c.limp) {
            ASSERT_TRUE(health_of(*hero).stun(3.0f));
        }
        for (int step = 0; step < 240; ++step) {
            hero->update(DT);
            hero->begin_step(DT);
            for (Block_c* block : {&floor, &wall})
                if (hero->overlaps(*block))
                    hero->interact(*block, DT);
            world.clear_queues();
            for (int32_t i = 0; i < CHARACTER_PART_COUNT; ++i) {
                const Vec3& p = points_of(*hero)[i].position;
                ASSERT_GT(p.x, wall_face - 0.05f) << c.name << ", step " << step << ", part " << i;
                ASSERT_LT(p.y, 40.05f) << c.name << ", step " << step << ", part " << i;
            }
        }
    }
}

// A hero falling at the drag-limited speed lands on a half-cell ledge.
TEST(CharacterWall, FastFallLandsOnAThinLedge) {
    FakeWorld_c world;
    Block_c ledge(-10.0f, 20.0f, 20.0f, 1.0f);
    auto hero = make_hero(world, 0.0f, 18.0f, 3.0f);
    ASSERT_TRUE(health_of(*hero).stun(10.0f));
    for (int32_t i = 0; i < CHARACTER_PART_COUNT; ++i)
        points_of(*hero)[i].previous_position.y -= 0.9f;
    for (int step = 0; step < 120; ++step) {
        hero->update(DT);
        hero->begin_step(DT);
        if (hero->overlaps(ledge))
            hero->interact(ledge, DT);
        world.clear_queues();
        for (int32_t i = 0; i < CHARACTER_PART_COUNT; ++i)
            ASSERT_LT(points_of(*hero)[i].position.y, 20.05f) << "step " << step << ", part " << i;
    }
}

// The way out for a point inside a thin block (2 wide, 1 high, top at y = 0):
// through the nearest edge that faces the figure, even past the middle.
TEST(CharacterWall, APointInsideLeavesTowardItsFigure) {
    struct Case {
        const char* name;
        Vec3 point;
        Vec3 side;
        bool inside;
        Vec3 normal;
        float distance;
    };
    const Case cases[] = {
        {"shallow, figure above", {0.0f, 0.2f}, {0.0f, -3.0f}, true, {0, -1}, -0.2f},
        {"past the middle, figure above", {0.0f, 0.8f}, {0.0f, -3.0f}, true, {0, -1}, -0.8f},
        {"past the middle, figure below", {0.0f, 0.8f}, {0.0f, 4.0f}, true, {0, 1}, -0.2f},
        {"near the right end, figure up and right",
         {0.9f, 0.5f},
         {3.0f, -3.0f},
         true,
         {1, 0},
         -0.1f},
        {"figure inside too: nearest edge", {-0.9f, 0.4f}, {0.0f, 0.5f}, true, {-1, 0}, -0.1f},
        {"outside", {0.0f, -0.1f}, {0.0f, -3.0f}, false, {0, 0}, 0.0f},
    };
    Block_c block(-1.0f, 0.0f, 2.0f, 1.0f);
    for (const Case& c : cases) {
        FaceDepth way = nearest_face(block, c.point, c.side);
        EXPECT_EQ(way.inside, c.inside) << c.name;
        EXPECT_EQ(contains_point(block, c.point), c.inside) << c.name;
        if (!c.inside)
            continue;
        EXPECT_NEAR(way.normal.x, c.normal.x, 1e-5f) << c.name;
        EXPECT_NEAR(way.normal.y, c.normal.y, 1e-5f) << c.name;
        EXPECT_NEAR(way.distance, c.distance, 1e-5f) << c.name;
    }
}

struct GroundBlowCase {
    const char* name;
    int32_t part;
    float speed; // units per step, straight down
    bool limp_before;
    float invulnerable;
    bool stunned;
    bool impact_sound;
};

// A guard's point meeting the ground counts its own speed: the head of a
// figure of height h is stunned when its step is longer than sqrt(0.1 h) (33
// units/s for a figure 3 high at 60 steps a second), which also costs it a
// blow's damage; other parts, a figure already limp and an invulnerable one
// are not.
TEST(CharacterWall, GuardsHeadMeetingTheGroundHardIsStunned) {
    Block_c floor(-5.0f, 0.0f, 10.0f, 2.0f);
    FakeWorld_c scratch;
    const float height = make_guard(scratch, 0.0f, 0.0f, 1.0f)->height();
    const float limit = std::sqrt(height * 0.1f);
    const GroundBlowCase cases[] = {
        {"head, just over the limit", PART_HEAD, limit * 1.05f, false, 0.0f, true, true},
        {"head, just under the limit", PART_HEAD, limit * 0.95f, false, 0.0f, false, false},
        {"hand, far over the limit", PART_NEAR_HAND, limit * 2.0f, false, 0.0f, false, false},
        {"head of a limp figure", PART_HEAD, limit * 2.0f, true, 0.0f, false, false},
        {"head of an invulnerable figure", PART_HEAD, limit * 2.0f, false, 1.0f, false, true},
    };
    for (const GroundBlowCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeWorld_c world;
        auto hero = make_guard(world, 0.0f, 0.0f, 1.0f);
        if (c.limp_before)
            health_of(*hero).go_limp();
        hero->grant_grace(c.invulnerable);
        const Vec3 to(0.0f, -0.001f); // just above the floor, within reach of it
        isolate_part(*hero, c.part, to - Vec3(0.0f, c.speed), to);
        const float damage_before = hero->part(c.part).damage;
        hero->interact(floor, DT);
        EXPECT_EQ(hero->health().stun_timer() > 0.0f, c.stunned);
        EXPECT_EQ(hero->limp(), c.stunned || c.limp_before);
        EXPECT_EQ(hero->part(c.part).damage - damage_before, c.stunned ? HIT_DAMAGE : 0.0f);
        EXPECT_EQ(world.sound_count(SOUND_IMPACT), c.impact_sound ? 1 : 0);
    }
}

// The step a point takes after falling freely from rest through `cells` cells
// of `cell` units, as the Verlet step moves it (drag included).
float fall_step(float cells, float cell) {
    PointMass p;
    start(p, Vec3(0.0f, 0.0f));
    while (p.position.y < cells * cell)
        integrate(p, DT);
    return p.position.y - p.previous_position.y;
}

struct HeroBumpCase {
    const char* name;
    Vec3 step;     // the head's last step, units
    Vec3 face_out; // which face of the block it meets
    bool diving;   // S held: he flies down on purpose
    bool hurts;
};

// The hero runs at some 60 units/s and flies up and dives as fast: his head
// meeting a wall, a ceiling or the ground at those speeds neither hurts nor
// knocks him down. Landing on it from a fall of three cells does; from two
// it does not.
TEST(CharacterWall, HerosHeadIsHurtByARealFallNotByRunningOrFlying) {
    const float size = 10.0f / 3.0f; // the tutorial's cells: 16 / 6 x 10 / 3 units
    const HeroBumpCase cases[] = {
        {"running into a wall", {1.2f, 0.0f}, {-1, 0}, false, false},
        {"running into a wall, slanting down", {0.9f, 0.4f}, {-1, 0}, false, false},
        {"flying up into a ceiling", {0.1f, -0.8f}, {0, 1}, false, false},
        {"running over the ground", {1.2f, 0.1f}, {0, -1}, false, false},
        {"diving into the ground", {0.3f, 0.9f}, {0, -1}, true, false},
        {"landing from two cells", {0.0f, fall_step(2.0f, size)}, {0, -1}, false, false},
        {"landing from three cells", {0.0f, fall_step(3.0f, size)}, {0, -1}, false, true},
        {"landing from six cells", {0.3f, fall_step(6.0f, size)}, {0, -1}, false, true},
    };
    for (const HeroBumpCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeWorld_c world;
        auto hero = make_hero(world, 0.0f, 0.0f, size);
        if (c.diving)
            hero->move_down(true);
        // A block of 10 x 10 whose face looking along face_out lies at 0
        // across the point's way.
        Vec3 centre = c.face_out * -5.0f;
        Block_c block(centre.x - 5.0f, centre.y - 5.0f, 10.0f, 10.0f);
        const Vec3 to = c.face_out * 0.001f;
        isolate_part(*hero, PART_HEAD, to - c.step, to);
        hero->interact(block, DT);
        EXPECT_EQ(hero->limp(), c.hurts);
        EXPECT_EQ(hero->part(PART_HEAD).damage, c.hurts ? HIT_DAMAGE : 0.0f);
    }
}
