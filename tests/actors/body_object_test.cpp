/*
 * Tests the behaviour shared by RigidBody_c and the level bodies: the start angle and spin drawn
 * from the game's random source, the update step, the box swept along the velocity, the owner
 * timeout, room containment, which objects a body acts on, the fixed looks of Block_c, Mound_c and
 * Crate_c, and random_colour's packing. Tests that depend on random numbers reseed with game_srand
 * first, so their values repeat.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "actors/body_drawing.h"
#include "actors/body_object.h"
#include "actors/level_bodies.h"
#include "actors/sign.h"
#include "core/random.h"

namespace {
constexpr float DT = 1.0f / 60.0f;
}

TEST(BodyObject, NonBoxBodiesStartTurnedAndSpinByTheirStartAngle) {
    for (uint32_t seed : {1u, 77u, 12345u}) {
        game_srand(seed);
        for (int n : {5, 6}) {
            RigidBody_c rock(Vec3(0, 0), 1.0f, 0.3f, 0.3f, n, true);
            EXPECT_GE(rock.angle, 1.0f);
            EXPECT_LE(rock.angle, 4.0f);
            EXPECT_EQ(rock.torque, rock.angle);
            float start = rock.angle;
            rock.update(DT);
            // The start angle doubles as the first torque, so one update gives angular velocity dt
            // * inv_inertia * angle.
            EXPECT_NEAR(rock.angular_velocity, DT * rock.inv_inertia * start, 1e-4f);
        }
    }
    RigidBody_c shuriken(Vec3(0, 0), 1.0f, 0.3f, 0.3f, 4, true);
    EXPECT_EQ(shuriken.angle, 0.0f);
    EXPECT_EQ(shuriken.torque, 0.0f);
    RigidBody_c still(Vec3(0, 0), 0.0f, 0.3f, 0.3f, 5, false);
    EXPECT_EQ(still.angle, 0.0f);
}

// The draw after the ones every object takes to seed its own source.
float draw_after_object_seed(uint32_t seed) {
    // Consumes the OBJECT_SEED_DRAWS numbers an object takes for its own seed, then scales the
    // next draw by 1/32767.
    game_srand(seed);
    for (int32_t i = 0; i < OBJECT_SEED_DRAWS; ++i)
        game_rand();
    return static_cast<float>(game_rand()) * (1.0f / 32767.0f);
}

TEST(BodyObject, StartAngleComesFromTheGamesRandomSource) {
    float r = draw_after_object_seed(4242);
    game_srand(4242);
    RigidBody_c rock(Vec3(0, 0), 1.0f, 0.3f, 0.3f, 5, true);
    // The draw r is mapped from [0, 1] onto [1, 4]: r = 0.5 would give 2.5.
    EXPECT_EQ(rock.angle, 1.0f + 3.0f * r);
    // A box draws no number of its own: the next one is the one after its seed.
    game_srand(4242);
    RigidBody_c box(Vec3(0, 0), 1.0f, 0.3f, 0.3f, 4, true);
    EXPECT_EQ(static_cast<float>(game_rand()) * (1.0f / 32767.0f), r);
}

TEST(BodyObject, UpdateStepsTheBodyAndSweepsItsBox) {
    Crate_c crate(Vec3(0, 0), 1.0f);
    crate.velocity = Vec3(6, 0);
    crate.update(DT);
    // A velocity of 6 over 1/60 s moves the crate by 0.1, and the same step adds 5 * DT to the y
    // velocity.
    EXPECT_FLOAT_EQ(crate.position.x, 0.1f);
    EXPECT_FLOAT_EQ(crate.velocity.y, 5.0f * DT);
    // Vertices at x -0.4 ... 0.6, swept by 0.1 both ways.
    EXPECT_FLOAT_EQ(crate.box().min.x, -0.5f);
    EXPECT_FLOAT_EQ(crate.box().max.x, 0.7f);

    // A static body keeps the box it was built with, whatever its velocity.
    Block_c block(0, 0, 2, 1);
    Vec3 built = block.box().max;
    block.velocity = Vec3(60, 0);
    block.update(DT);
    // A static body still moves by its velocity (60 * 1/60 = 1), but its box stays as built.
    EXPECT_EQ(block.box().max.x, built.x);
    EXPECT_EQ(block.position.x, 1.0f);
}

TEST(BodyObject, BoundsSweepAlongTheVelocity) {
    Crate_c crate(Vec3(0, 0), 1.0f);
    crate.velocity = Vec3(6, 0);
    crate.compute_bounds(DT);
    // With no update the vertices stay at -0.5 ... 0.5; the 6 * DT = 0.1 sweep widens x both ways,
    // while y has no velocity and is not swept.
    EXPECT_FLOAT_EQ(crate.box().min.x, -0.6f);
    EXPECT_FLOAT_EQ(crate.box().max.x, 0.6f);
    EXPECT_FLOAT_EQ(crate.box().min.y, -0.5f);
    EXPECT_FLOAT_EQ(crate.box().max.y, 0.5f);
}

TEST(BodyObject, OwnerIsForgottenWhenItsTimeRunsOut) {
    RigidBody_c rock(Vec3(0, 0), 1.0f, 0.3f, 0.3f, 5, true);
    rock.owner = 7;
    // Two and a half steps of time: two updates leave half a step, the third runs it out and
    // resets the owner to 0.
    rock.owner_time = 2.5f * DT;
    rock.update(DT);
    rock.update(DT);
    EXPECT_EQ(rock.owner, 7);
    rock.update(DT);
    EXPECT_EQ(rock.owner, 0);
}

TEST(BodyObject, InsideARoomIncludingItsEdges) {
    Box room{Vec3(0, 0), Vec3(16, 10)};
    // A crate centred exactly on a corner counts as inside, although half of it lies outside.
    EXPECT_TRUE(Crate_c(Vec3(16, 10), 1).is_inside(room));
    EXPECT_TRUE(Crate_c(Vec3(0, 0), 1).is_inside(room));
    EXPECT_FALSE(Crate_c(Vec3(16.001f, 5), 1).is_inside(room));
}

TEST(BodyObject, CollidesWithBodiesAndIgnoresObjectsThatAreNotBodies) {
    Crate_c crate(Vec3(0, 0), 1);
    Sign_c sign(0.5f, 0.0f, 0.2f, "EXIT");
    // A sign is not a body, so interact leaves the crate's velocity and position unchanged.
    EXPECT_FALSE(crate.acts_on(sign));
    crate.interact(sign, DT);
    EXPECT_EQ(crate.velocity.x, 0.0f);
    EXPECT_EQ(crate.position.x, 0.0f);
    Crate_c other(Vec3(0.5f, 0), 1);
    Block_c block(0, 0.4f, 2, 1);
    EXPECT_TRUE(crate.acts_on(other));
    EXPECT_TRUE(crate.acts_on(block));
    crate.interact(other, DT);
    EXPECT_LT(crate.position.x, 0.0f); // pushed out of the overlap
}

TEST(LevelBodies, GroundPiecesAreStaticAndLookAlike) {
    Block_c block(2, 3, 4, 1);
    EXPECT_EQ(block.kind_code(), KIND_STATIC_BODY);
    EXPECT_EQ(block.texture, GROUND_TEXTURE);
    EXPECT_EQ(block.colour, GROUND_COLOUR);
    // Block_c takes a corner and a size: (2, 3) with 4 by 1 centres it at (4, 3.5), and its right
    // edge is at 6.
    EXPECT_FLOAT_EQ(block.position.x, 4.0f);
    EXPECT_FLOAT_EQ(block.position.y, 3.5f);
    EXPECT_FLOAT_EQ(block.world_vertices[0].x, 2.0f); // top-left first
    EXPECT_FLOAT_EQ(block.world_vertices[0].y, 3.0f);
    EXPECT_FLOAT_EQ(block.box().max.x, 6.0f);
    EXPECT_FLOAT_EQ(block.tex_coords[2 * 2], 1.0f);

    Mound_c mound(Vec3(5, 5), 2, 1);
    EXPECT_EQ(mound.kind_code(), KIND_STATIC_BODY);
    EXPECT_EQ(mound.mass, 0.0f);
    EXPECT_FLOAT_EQ(mound.world_vertices[2].x, 5.0f); // apex
    EXPECT_FLOAT_EQ(mound.world_vertices[2].y, 4.5f);
    EXPECT_FLOAT_EQ(mound.box().min.y, 4.5f);
    // The box starts at vertex 0 (the bottom right) grown by (0.01, 0.1).
    EXPECT_FLOAT_EQ(mound.box().max.y, 5.6f);

    Crate_c crate(Vec3(1, 1), 0.7f);
    EXPECT_EQ(crate.kind_code(), KIND_MOVABLE_BODY);
    EXPECT_EQ(crate.texture, CRATE_TEXTURE);
    EXPECT_EQ(crate.colour, BODY_WHITE);
}

TEST(BodyLook, RandomColourSwapsRedAndBlue) {
    float red[4] = {1, 0, 0, 1}, none[4] = {0, 0, 0, 0};
    EXPECT_EQ(random_colour(red, none), 0xffff0000u); // red lands in the blue byte
    float blue[4] = {0, 0, 1, 0.5f};
    // Alpha 0.5 becomes 0x7f in the top byte, and blue lands in the lowest byte.
    EXPECT_EQ(random_colour(blue, none), 0x7f0000ffu);
    float dark[4] = {0, 0, 0, 1}, full[4] = {1, 1, 1, 0};
    for (int i = 0; i < 50; ++i) {
        uint32_t c = random_colour(dark, full);
        // With a zero base and full variation, one factor scales all three colour channels alike;
        // alpha, 1 in the base with no variation, stays 0xff.
        EXPECT_EQ(c & 0xff, (c >> 8) & 0xff); // one t for every channel
        EXPECT_EQ(c >> 24, 0xffu);
    }
}
