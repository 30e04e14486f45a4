// How hard things are thrown: hard enough to hurt a figure a few cells away,
// slow enough that a player sees a guard's rock coming and flies out of its
// way, and a fast body that passes through a limb strikes it and carries it
// a little way ahead, without flinging it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "actors/body_object.h"
#include "actors/character.h"
#include "actors/thrown_objects.h"
#include "physics/rigid_body.h"
#include "support/character_access.h"
#include "support/fake_world.h"
#include "support/object_access.h"

namespace {
constexpr float DT = 1.0f / 60.0f;
const ColourFloats WHITE_BASE = {1, 1, 1, 1};
const ColourFloats NO_VARIATION = {0, 0, 0, 0};
constexpr float SCREEN_WIDTH = 16.0f;    // world units the view shows across
constexpr float SEEN_FOR_SECONDS = 0.4f; // a rock must take this long to cross it
constexpr float BIG_GUARD_SCALE = 1.5f;

// Throws `weapon` from a figure of `size` (a cell height) standing at the
// origin toward a point level with its shoulder, ten units away; returns the
// body, let go and not yet moved.
std::unique_ptr<RigidBody_c> throw_from(float size, int32_t weapon, FakeWorld_c& world,
                                        float& thrower_height) {
    auto figure = std::make_unique<Character_c>(0, 0, size, WHITE_BASE, NO_VARIATION);
    set_kind_of(*figure, KIND_HERO);
    figure->attach_to(&world);
    figure->choose_weapon(weapon);
    const Vec3 shoulder = points_of(*figure)[PART_NEAR_SHOULDER].position;
    figure->aim_at(shoulder.x + 10.0f, shoulder.y, true);
    for (int i = 0; i < 100 && world.moving.empty(); ++i)
        figure->update(DT);
    thrower_height = figure->height();
    if (world.moving.empty())
        return nullptr;
    auto* body = dynamic_cast<RigidBody_c*>(world.moving[0].release());
    world.moving.clear();
    return std::unique_ptr<RigidBody_c>(body);
}

// The speed at which a body hurts a figure of that height (body contact).
float hit_speed(float height) {
    return std::sqrt(height * 100.0f);
}
} // namespace

TEST(ThrowBalance, ThrownBodiesHurtAFewCellsAwayAndRocksCanBeDodged) {
    // The cell heights of the built-in levels: 7 x 5, 7 x 4, 6 x 3 (and 5 x 3), 4 x 2.
    const float sizes[] = {2.0f, 2.5f, 10.0f / 3.0f, 5.0f};
    struct Case {
        const char* name;
        int32_t weapon;
        bool hurts_big_guards; // up to 6 x 3 levels' cell height
    } cases[] = {
        {"rock", WEAPON_ROCK, true},
        {"shuriken", WEAPON_SHURIKEN, true},
        {"bomb", WEAPON_BOMB, false},
    };
    for (const Case& c : cases) {
        for (float size : sizes) {
            FakeWorld_c world;
            float height = 0.0f;
            auto body = throw_from(size, c.weapon, world, height);
            ASSERT_NE(body, nullptr) << c.name << " size " << size;
            // Three cells on, gravity has only bent the path.
            for (float flown = 0.0f; flown < 3.0f * size;) {
                Vec3 before = body->position;
                body->update(DT);
                flown += length(body->position - before);
            }
            float speed = length(body->velocity);
            EXPECT_GT(speed, hit_speed(height)) << c.name << " size " << size;
            if (c.hurts_big_guards && size <= 10.0f / 3.0f)
                EXPECT_GT(speed, hit_speed(height * BIG_GUARD_SCALE))
                    << c.name << " against a big guard, size " << size;
            if (c.weapon == WEAPON_ROCK)
                EXPECT_GE(SCREEN_WIDTH / speed, SEEN_FOR_SECONDS)
                    << "a guard's rock crosses the screen too fast to see, size " << size;
        }
    }
}

TEST(ThrowBalance, ABodyThatPassesALimbStrikesItWithoutFlingingIt) {
    struct Case {
        const char* name;
        int32_t part; // the torso segment 9-10 is crossed near its top, or the head passed
        float past;   // how far beyond the segment the body ends its step
    } cases[] = {
        {"shuriken through the upper torso", PART_TORSO_TOP, 1.2f},
        {"rock through the upper torso", PART_TORSO_TOP, 0.5f},
        {"shuriken right by the head", PART_HEAD, 1.2f},
    };
    for (const Case& c : cases) {
        FakeWorld_c world;
        auto guard = std::make_unique<Character_c>(0, 0, 10.0f / 3.0f, WHITE_BASE, NO_VARIATION);
        guard->attach_to(&world);
        Vec3 at = points_of(*guard)[c.part].position;
        if (c.part == PART_TORSO_TOP) // just below the top part, on the segment to the middle
            at += (points_of(*guard)[PART_TORSO_MIDDLE].position - at) * 0.1f;
        auto body = std::make_unique<RigidBody_c>(at + Vec3(c.past, 0), THROWN_DENSITY, 0.3f, 0.3f,
                                                  4, true);
        body->thrown_by_hero = true;
        body->velocity = Vec3((c.past + 0.2f) / DT, 0); // came from 0.2 before the part
        body->compute_bounds(DT);
        Vec3 before[CHARACTER_PART_COUNT];
        for (int32_t i = 0; i < CHARACTER_PART_COUNT; ++i)
            before[i] = points_of(*guard)[i].position;

        guard->interact(*body, DT);

        for (int32_t i = 0; i < CHARACTER_PART_COUNT; ++i)
            EXPECT_LE(length(points_of(*guard)[i].position - before[i]),
                      guard->part(i).radius * 1.01f)
                << c.name << ": part " << i << " thrown too far";
        // A part the body passed goes along with it, ahead of where it was
        // by at least half its radius: it is put where the body passed it.
        float carried = 0.0f; // the furthest forward, in radii
        for (int32_t i = 0; i < CHARACTER_PART_COUNT; ++i)
            carried = std::max(carried, (points_of(*guard)[i].position.x - before[i].x) /
                                            guard->part(i).radius);
        EXPECT_GE(carried, 0.5f * 0.99f) << c.name << ": the part passed is carried ahead";
        EXPECT_TRUE(guard->limp()) << c.name << ": the blow stuns";
        float damage = 0.0f;
        for (const BodyPart& part : guard->body().parts)
            damage += part.damage;
        EXPECT_FLOAT_EQ(damage, HIT_DAMAGE) << c.name << ": one hit";
        EXPECT_LT(std::fabs(body->velocity.x), (c.past + 0.2f) / DT * 0.11f)
            << c.name << ": the figure stops the projectile";
    }
}
