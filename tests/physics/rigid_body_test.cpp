#include <gtest/gtest.h>

#include <cmath>

#include "core/random.h"
#include "physics/body_drawing.h"
#include "physics/level_bodies.h"
#include "physics/rigid_body.h"
#include "physics/shapes.h"

namespace {
constexpr float DT = 1.0f / 60.0f;
}

TEST(Shapes, UnitBoxHasTextbookMassAndInertiaTimesOneAndThreeQuarters) {
    Crate_c box(Vec3(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(box.mass, 1.0f);
    EXPECT_FLOAT_EQ(box.inv_mass, 1.0f);
    EXPECT_NEAR(box.inertia, 1.75f / 6.0f, 1e-6f); // numerator 2, denominator 2
    EXPECT_NEAR(box.inv_inertia, 6.0f / 1.75f, 1e-4f);
}

TEST(Shapes, DegenerateShapesGetFixedMasses) {
    Vec3 point[1] = {Vec3(0, 0)};
    Vec3 segment[2] = {Vec3(-1, 0), Vec3(1, 0)};
    EXPECT_FLOAT_EQ(polygon_mass(point, 1, 2.0f), 10.0f);   // 5 x density
    EXPECT_FLOAT_EQ(polygon_mass(segment, 2, 2.0f), 10.0f); // area counted as 10
    EXPECT_EQ(polygon_inertia(point, 1, 1.0f), 0.0f);
    EXPECT_EQ(polygon_inertia(segment, 2, 1.0f), 0.0f); // no area: 0, not NaN
}

TEST(Shapes, RegularPolygonUsesTheGamesHalfTurn) {
    EXPECT_EQ(make_regular_polygon(0, 1, 1), nullptr);
    auto one = make_regular_polygon(1, 3, 3);
    EXPECT_EQ(one[0].x, 0.0f);
    EXPECT_EQ(one[0].y, 0.0f);

    auto five = make_regular_polygon(5, 1, 1);
    float r = 1.0f / std::sqrt(2.0f);
    EXPECT_NEAR(five[0].x, std::cos(3.1515925f / 5) * r, 1e-6f);
    EXPECT_NEAR(five[0].y, std::sin(3.1515925f / 5) * r, 1e-6f);
    // The gap from the last vertex back to the first is about 1.6 % narrower.
    auto gap = [&](int a, int b) { return length(five[b] - five[a]); };
    EXPECT_NEAR(gap(4, 0) / gap(0, 1), 0.984f, 0.003f);
}

TEST(Shapes, MoundTriangleHasItsApexOnTop) {
    auto t = make_mound_triangle(2, 1);
    EXPECT_EQ(t[0].x, 2.0f);
    EXPECT_EQ(t[0].y, 1.0f);
    EXPECT_EQ(t[1].x, -2.0f);
    EXPECT_EQ(t[2].y, -1.0f);
}

TEST(RigidBody, StaticBodyNeverMoves) {
    Block_c block(1, 2, 3, 1);
    Vec3 corner = block.world_vertices[0];
    block.add_force(Vec3(100, -50));
    block.add_force_at(Vec3(0, 100), Vec3(2, 2));
    for (int i = 0; i < 100; ++i)
        block.update(DT);
    EXPECT_EQ(block.mass, 0.0f);
    EXPECT_EQ(block.inertia, 0.0f);
    EXPECT_EQ(block.inv_mass, 0.0f);
    EXPECT_EQ(block.inv_inertia, 0.0f);
    EXPECT_EQ(block.position.x, 2.5f);
    EXPECT_EQ(block.position.y, 2.5f);
    EXPECT_EQ(block.velocity.y, 0.0f);
    EXPECT_EQ(block.torque, 0.0f);
    EXPECT_EQ(block.world_vertices[0].x, corner.x);
    EXPECT_EQ(block.world_vertices[0].y, corner.y);
}

TEST(RigidBody, FallsWithExplicitEulerUnderGravityFive) {
    for (int k : {1, 2, 3, 10, 60}) {
        Crate_c crate(Vec3(0, 0), 1.0f);
        for (int i = 0; i < k; ++i)
            crate.update(DT);
        float expected = 5.0f * DT * DT * (k * (k - 1) / 2.0f);
        EXPECT_NEAR(crate.position.y, expected, 1e-6f + expected * 1e-5f) << k << " steps";
        EXPECT_NEAR(crate.velocity.y, 5.0f * DT * k, 1e-5f) << k << " steps";
    }
}

TEST(RigidBody, AngleWrapsByTwoGameTurns) {
    struct Case {
        float start, spin, expected;
    } cases[] = {
        {6.30f, 0.6f, 6.31f - 12.60637f},    // past +6.303185
        {-6.30f, -0.6f, -6.31f + 12.60637f}, // past -6.303185
        {6.29f, 0.6f, 6.30f},                // still inside
    };
    for (const Case& c : cases) {
        Crate_c crate(Vec3(0, 0), 1.0f);
        crate.set_angle(c.start);
        crate.angular_velocity = c.spin;
        crate.update(DT);
        EXPECT_NEAR(crate.angle, c.expected, 1e-4f) << c.start;
        EXPECT_NEAR(crate.rotation.m00, std::cos(c.expected), 1e-4f);
    }
}

TEST(RigidBody, NonBoxBodiesStartTurnedAndSpinByTheirStartAngle) {
    for (uint32_t seed : {1u, 77u, 12345u}) {
        game_srand(seed);
        for (int n : {5, 6}) {
            RigidBody_c rock(Vec3(0, 0), 1.0f, 0.3f, 0.3f, n, true);
            EXPECT_GE(rock.angle, 1.0f);
            EXPECT_LE(rock.angle, 4.0f);
            EXPECT_EQ(rock.torque, rock.angle);
            float start = rock.angle;
            rock.update(DT);
            EXPECT_NEAR(rock.angular_velocity, DT * rock.inv_inertia * start, 1e-4f);
        }
    }
    RigidBody_c shuriken(Vec3(0, 0), 1.0f, 0.3f, 0.3f, 4, true);
    EXPECT_EQ(shuriken.angle, 0.0f);
    EXPECT_EQ(shuriken.torque, 0.0f);
    RigidBody_c still(Vec3(0, 0), 0.0f, 0.3f, 0.3f, 5, false);
    EXPECT_EQ(still.angle, 0.0f);
}

TEST(RigidBody, ForceActsOnceInTheNextStep) {
    Crate_c crate(Vec3(0, 0), 1.0f);
    crate.add_force(Vec3(60, 0));
    crate.add_force_at(Vec3(0, 6), Vec3(1, 0)); // down on the right side
    crate.update(DT);
    EXPECT_FLOAT_EQ(crate.velocity.x, 1.0f);
    EXPECT_FLOAT_EQ(crate.velocity.y, 0.1f + 5.0f * DT);
    EXPECT_NEAR(std::fabs(crate.angular_velocity), 0.1f * crate.inv_inertia, 1e-5f);
    EXPECT_EQ(crate.force.x, 0.0f);
    Vec3 corner_before = crate.world_vertices[1]; // top-right
    float centre_before = crate.position.y;
    crate.update(DT);
    EXPECT_FLOAT_EQ(crate.velocity.x, 1.0f);
    // The side pushed down goes down: its corner drops more than the centre.
    EXPECT_GT(crate.world_vertices[1].y - corner_before.y,
              crate.position.y - centre_before + 1e-4f);
}

TEST(RigidBody, BoundsSweepAlongTheVelocity) {
    Crate_c crate(Vec3(0, 0), 1.0f);
    crate.velocity = Vec3(6, 0);
    crate.compute_bounds(DT);
    EXPECT_FLOAT_EQ(crate.bounds_min.x, -0.6f);
    EXPECT_FLOAT_EQ(crate.bounds_max.x, 0.6f);
    EXPECT_FLOAT_EQ(crate.bounds_min.y, -0.5f);
    EXPECT_FLOAT_EQ(crate.bounds_max.y, 0.5f);
}

TEST(RigidBody, OwnerIsForgottenWhenItsTimeRunsOut) {
    RigidBody_c rock(Vec3(0, 0), 1.0f, 0.3f, 0.3f, 5, true);
    rock.owner = 7;
    rock.owner_time = 2.5f * DT;
    rock.update(DT);
    rock.update(DT);
    EXPECT_EQ(rock.owner, 7);
    rock.update(DT);
    EXPECT_EQ(rock.owner, 0);
}

TEST(RigidBody, InsideARoomIncludingItsEdges) {
    Box room{Vec3(0, 0), Vec3(16, 10)};
    EXPECT_TRUE(Crate_c(Vec3(16, 10), 1).is_inside(room));
    EXPECT_TRUE(Crate_c(Vec3(0, 0), 1).is_inside(room));
    EXPECT_FALSE(Crate_c(Vec3(16.001f, 5), 1).is_inside(room));
}

TEST(LevelBodies, GroundPiecesAreStaticAndLookAlike) {
    Block_c block(2, 3, 4, 1);
    EXPECT_EQ(block.kind, KIND_STATIC_BODY);
    EXPECT_EQ(block.texture, GROUND_TEXTURE);
    EXPECT_EQ(block.colour, GROUND_COLOUR);
    EXPECT_FLOAT_EQ(block.position.x, 4.0f);
    EXPECT_FLOAT_EQ(block.position.y, 3.5f);
    EXPECT_FLOAT_EQ(block.world_vertices[0].x, 2.0f); // top-left first
    EXPECT_FLOAT_EQ(block.world_vertices[0].y, 3.0f);
    EXPECT_FLOAT_EQ(block.bounds_max.x, 6.0f);
    EXPECT_FLOAT_EQ(block.tex_coords[2 * 2], 1.0f);

    Mound_c mound(Vec3(5, 5), 2, 1);
    EXPECT_EQ(mound.kind, KIND_STATIC_BODY);
    EXPECT_EQ(mound.mass, 0.0f);
    EXPECT_FLOAT_EQ(mound.world_vertices[2].x, 5.0f); // apex
    EXPECT_FLOAT_EQ(mound.world_vertices[2].y, 4.5f);
    EXPECT_FLOAT_EQ(mound.bounds_min.y, 4.5f);
    // The box starts at vertex 0 (the bottom right) grown by (0.01, 0.1).
    EXPECT_FLOAT_EQ(mound.bounds_max.y, 5.6f);

    Crate_c crate(Vec3(1, 1), 0.7f);
    EXPECT_EQ(crate.kind, KIND_MOVABLE_BODY);
    EXPECT_EQ(crate.texture, CRATE_TEXTURE);
    EXPECT_EQ(crate.colour, BODY_WHITE);
}

TEST(BodyLook, RandomColourSwapsRedAndBlue) {
    float red[4] = {1, 0, 0, 1}, none[4] = {0, 0, 0, 0};
    EXPECT_EQ(random_colour(red, none), 0xffff0000u); // red lands in the blue byte
    float blue[4] = {0, 0, 1, 0.5f};
    EXPECT_EQ(random_colour(blue, none), 0x7f0000ffu);
    float dark[4] = {0, 0, 0, 1}, full[4] = {1, 1, 1, 0};
    for (int i = 0; i < 50; ++i) {
        uint32_t c = random_colour(dark, full);
        EXPECT_EQ(c & 0xff, (c >> 8) & 0xff); // one t for every channel
        EXPECT_EQ(c >> 24, 0xffu);
    }
}
