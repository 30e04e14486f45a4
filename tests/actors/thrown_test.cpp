/*
 * Checks the thrown weapons built by make_thrown and make_bomb: which body each weapon index
 * makes, its shape, mass and colour, how long its thrower stays protected, and how a bomb's fuse,
 * blast and particle emitters behave. Bodies start outside any world; tests that need one attach
 * them to a FakeWorld_c, which records the statics and blasts a bomb hands it so they can be
 * inspected afterwards. The colour test reseeds the game's random numbers for each seed, so each
 * seed's colours repeat.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "actors/bomb.h"
#include "actors/particle_emitter.h"
#include "actors/thrown_objects.h"
#include "core/random.h"
#include "support/fake_world.h"

namespace {
// Returns one byte of a packed colour, with index 0 the lowest byte: byte_of(0xAABBCCDD, 1) is
// 0xCC, and index 3 is the top byte.
uint32_t byte_of(uint32_t colour, int index) {
    return (colour >> (8 * index)) & 0xffu;
}
} // namespace

// Weapon indices 0, 1 and 2 give rock, shuriken and bomb. Each is a movable projectile owned by
// the id passed last and not thrown by the hero, and only the bomb is a Bomb_c.
TEST(ThrownObjects, EachWeaponMakesItsKindStampedWithTheThrower) {
    struct Case {
        const char* name;
        int32_t weapon;
        int32_t vertices;
        int32_t texture;
        bool bomb;
    } cases[] = {
        {"rock", 0, 5, 24, false},
        {"shuriken", 1, 4, 26, false},
        {"bomb", 2, 6, 28, true},
    };
    for (const Case& c : cases) {
        // Arguments are weapon index, position, size and thrower id. All three kinds get the same
        // size 0.1, so only the kind differs between rows.
        auto body = make_thrown(c.weapon, Vec3(3, 4), 0.1f, 7);
        ASSERT_NE(body, nullptr) << c.name;
        EXPECT_EQ(body->kind_code(), KIND_MOVABLE_BODY) << c.name;
        EXPECT_EQ(body->vertex_count, c.vertices) << c.name;
        EXPECT_EQ(body->texture, c.texture) << c.name;
        EXPECT_TRUE(body->projectile) << c.name;
        EXPECT_FALSE(body->thrown_by_hero) << c.name;
        EXPECT_EQ(body->owner, 7) << c.name;
        EXPECT_FLOAT_EQ(body->owner_time, 0.5f) << c.name;
        EXPECT_EQ(body->is_bomb, c.bomb) << c.name;
        EXPECT_FLOAT_EQ(body->density, 1.0f) << c.name;
        EXPECT_GT(body->mass, 0.0f) << c.name;
        EXPECT_EQ(body->position.x, 3.0f) << c.name;
        EXPECT_EQ(dynamic_cast<Bomb_c*>(body.get()) != nullptr, c.bomb) << c.name;
        EXPECT_EQ(body->world_context(), nullptr) << c.name; // not in any world yet
    }
    // 3 is one past the last weapon and -1 one before the first, and both give no body.
    EXPECT_EQ(make_thrown(3, Vec3(), 0.1f, 7), nullptr);
    EXPECT_EQ(make_thrown(-1, Vec3(), 0.1f, 7), nullptr);
}

// Size 0.2 makes a square with half-side 0.1 around the position, so with density 1 its mass is
// 0.2 x 0.2 = 0.04. With no rotation its first corner sits at x = -0.1 and its third at y = +0.1.
TEST(ThrownObjects, AShurikenIsAnUnturnedSquare) {
    auto shuriken = make_thrown(1, Vec3(0, 0), 0.2f, 1);
    EXPECT_EQ(shuriken->angle, 0.0f);
    EXPECT_FLOAT_EQ(shuriken->mass, 0.04f);
    EXPECT_FLOAT_EQ(shuriken->world_vertices[0].x, -0.1f);
    EXPECT_FLOAT_EQ(shuriken->world_vertices[2].y, 0.1f);
}

// make_bomb takes position, base colour, colour range, size and thrower. A size of 0.12 gives a
// blast strength ten times that, 1.2.
TEST(ThrownObjects, BombsBlastTenTimesTheirSizeAfterThreeSeconds) {
    auto bomb = make_bomb(Vec3(1, 1), BOMB_KIND.base_colour, BOMB_KIND.colour_range, 0.12f, 4);
    EXPECT_FLOAT_EQ(bomb->fuse, 3.0f);
    EXPECT_FLOAT_EQ(bomb->blast_strength, 1.2f);
    EXPECT_FALSE(bomb->exploded);
}

// The screen shows red and blue swapped against the packed colour's order:
// byte 0 is what shows as red.
TEST(ThrownObjects, RocksLookBrownShurikensDarkAndBombsGreen) {
    // Forty seeds cover a spread of random shades, and reseeding before each trio makes every
    // seed's three colours repeatable.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        game_srand(seed);
        uint32_t rock = make_thrown(0, Vec3(), 0.1f, 1)->colour;
        uint32_t shuriken = make_thrown(1, Vec3(), 0.1f, 1)->colour;
        uint32_t bomb = make_thrown(2, Vec3(), 0.1f, 1)->colour;
        // Scaled to bytes, 0.4 to 0.8 of 255 is 102 to 204, the green top 0.48 is 122 and the blue
        // top 0.3 is 76, each truncated.
        EXPECT_GE(byte_of(rock, 0), 102u); // screen red 0.8 - 0.4t
        EXPECT_LE(byte_of(rock, 0), 204u);
        EXPECT_LE(byte_of(rock, 1), 122u); // green 0.48 - 0.4t
        EXPECT_LE(byte_of(rock, 2), 76u);  // screen blue 0.3 - 0.3t
        // A shuriken stays at or below 51, which is 0.2 of 255, on all three colour bytes.
        for (int i = 0; i < 3; ++i)
            EXPECT_LE(byte_of(shuriken, i), 51u);
        // A bomb is bright green, at least 178 or about 0.7, with almost nothing in the byte that
        // shows as red.
        EXPECT_GE(byte_of(bomb, 1), 178u);
        EXPECT_LE(byte_of(bomb, 0), 25u);
        for (uint32_t c : {rock, shuriken, bomb})
            EXPECT_EQ(byte_of(c, 3), 255u);
    }
}

// Steps of 0.125 s are exact in binary. Three steps leave protection in place, and the fourth
// reaches exactly 0.5 s, at which point owner is already cleared to 0.
TEST(ThrownObjects, OwnerProtectionLastsHalfASecond) {
    for (int32_t weapon = 0; weapon < 3; ++weapon) {
        auto body = make_thrown(weapon, Vec3(0, 0), 0.1f, 9);
        for (int i = 0; i < 3; ++i)
            body->update(0.125f);
        EXPECT_EQ(body->owner, 9) << "weapon " << weapon << " after 0.375 s";
        body->update(0.125f);
        EXPECT_EQ(body->owner, 0) << "weapon " << weapon << " after 0.5 s";
    }
}

// make_bomb sets the fuse to 3 s, and 0.25 s steps are exact. Eleven updates leave 0.25 s, and the
// twelfth lands on exactly 0, which must trigger the explosion. That update hands the world 11
// statics and one blast at the bomb's position but leaves the bomb unfinished. The next update
// finishes it, and it never explodes twice.
TEST(Bomb, AFuseReachingExactlyZeroExplodesOnceAndFinishesNextUpdate) {
    FakeWorld_c world;
    auto bomb = make_bomb(Vec3(5, 2), BOMB_KIND.base_colour, BOMB_KIND.colour_range, 0.1f, 3);
    bomb->attach_to(&world);
    for (int i = 0; i < 11; ++i)
        bomb->update(0.25f);
    // Nothing is spawned before the fuse runs out.
    EXPECT_TRUE(world.statics.empty());
    EXPECT_FLOAT_EQ(bomb->fuse, 0.25f);

    // Position and angle are captured just before the exploding update, so the blast point and the
    // ray directions can be checked against them.
    Vec3 at = bomb->position;
    float turned = bomb->angle;
    bomb->update(0.25f); // 3.0 - 12 x 0.25 is exactly 0
    EXPECT_EQ(bomb->fuse, 0.0f);
    EXPECT_TRUE(bomb->exploded);
    EXPECT_FALSE(bomb->is_finished());
    ASSERT_EQ(world.statics.size(), 11u);
    ASSERT_EQ(world.blasts.size(), 1u);
    EXPECT_EQ(world.blasts[0].x, at.x);
    EXPECT_EQ(world.blasts[0].y, at.y);
    // Strength 1.0 is ten times the bomb's size of 0.1.
    EXPECT_FLOAT_EQ(world.blasts[0].strength, 1.0f);

    bomb->update(0.25f);
    EXPECT_TRUE(bomb->is_finished());
    // An update after finishing adds no statics and no blast.
    bomb->update(0.25f);
    EXPECT_EQ(world.statics.size(), 11u);
    EXPECT_EQ(world.blasts.size(), 1u);

    // One glow at rest, then ten rays a tenth of the game's full turn apart.
    auto* glow = dynamic_cast<ParticleEmitter_c*>(world.statics[0].get());
    // statics[0] is the glow: it sits still at the blast point with a zero direction and gives
    // three bursts of two large particles.
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->kind_code(), KIND_PARTICLES);
    EXPECT_EQ(glow->world_context(), &world);
    EXPECT_EQ(glow->position.x, at.x);
    EXPECT_EQ(length(glow->direction), 0.0f);
    EXPECT_EQ(glow->colour, BOMB_GLOW_COLOUR);
    EXPECT_FLOAT_EQ(glow->particle_size, 1.0f);
    EXPECT_EQ(glow->burst_size, 2);
    EXPECT_EQ(glow->bursts_left, 3);
    // Ray k has a direction vector of length 0.05 at angle turned plus k steps. Each ray throws 20
    // bursts of 15 small particles that live 0.4 s.
    for (int k = 1; k <= 10; ++k) {
        auto* ray = dynamic_cast<ParticleEmitter_c*>(world.statics[k].get());
        ASSERT_NE(ray, nullptr);
        EXPECT_EQ(ray->world_context(), &world);
        EXPECT_EQ(ray->colour, BOMB_SPARK_COLOUR);
        EXPECT_EQ(ray->burst_size, 15);
        EXPECT_EQ(ray->bursts_left, 20);
        EXPECT_FLOAT_EQ(ray->particle_size, 0.05f);
        EXPECT_FLOAT_EQ(ray->particle_life, 0.4f);
        float a = turned + static_cast<float>(k) * 0.6303185f;
        EXPECT_NEAR(ray->direction.x, std::cos(a) * 0.05f, 1e-6f);
        EXPECT_NEAR(ray->direction.y, std::sin(a) * 0.05f, 1e-6f);
    }
}

// catch_blast caps the fuse at 0.2 s: a longer fuse drops to 0.2, and one at or below 0.2 keeps
// its value. The world part then checks that a capped 0.2 s fuse goes off on the second 0.1 s
// update, not the first.
TEST(Bomb, ABlastSetsOffLongerFusesAfterAFifthOfASecond) {
    struct Case {
        const char* name;
        float fuse;
        float after_blast;
    } cases[] = {
        {"2.5 s left", 2.5f, 0.2f},
        {"just over", 0.25f, 0.2f},
        {"exactly 0.2 s", 0.2f, 0.2f},
        {"less left", 0.1f, 0.1f},
    };
    for (const Case& c : cases) {
        // Built directly from position and size with no world, so the loop checks only the fuse
        // left after catch_blast.
        Bomb_c bomb(Vec3(0, 0), 0.1f);
        bomb.fuse = c.fuse;
        bomb.catch_blast();
        EXPECT_FLOAT_EQ(bomb.fuse, c.after_blast) << c.name;
    }
    FakeWorld_c world;
    Bomb_c bomb(Vec3(0, 0), 0.1f);
    bomb.attach_to(&world);
    bomb.fuse = 2.5f;
    bomb.catch_blast();
    bomb.update(0.1f);
    EXPECT_FALSE(bomb.exploded);
    bomb.update(0.1f);
    EXPECT_TRUE(bomb.exploded);
    EXPECT_EQ(world.blasts.size(), 1u);
}

// With no world attached, a fuse of 0.01 minus a 0.02 step goes below zero and the bomb still
// explodes. It then finishes on the next update, as it does in a world.
TEST(Bomb, WithoutAWorldItStillGoesOffAndFinishes) {
    Bomb_c bomb(Vec3(0, 0), 0.1f);
    bomb.fuse = 0.01f;
    bomb.update(0.02f);
    EXPECT_TRUE(bomb.exploded);
    bomb.update(0.02f);
    EXPECT_TRUE(bomb.is_finished());
}
