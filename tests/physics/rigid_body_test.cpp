/*
 * Checks the shape builders, the mass properties and step_body with a step of 1/60. Mass is area
 * times density, and inertia is the textbook value times 1.75. Density 0 gives a static body, with
 * zero masses and zero inverses. step_body moves position and angle with the old velocities, then
 * adds force and a downward gravity of 5, clears the accumulated force and torque and rebuilds
 * world_vertices; static bodies do not move.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics/rigid_body.h"
#include "physics/shapes.h"
#include "test_bodies.h"

namespace {
constexpr float DT = 1.0f / 60.0f;
}

// The unit box's textbook inertia is m(1 + 1) / 12 = 1/6; times 1.75 that gives 1.75 / 6.
TEST(Shapes, UnitBoxHasTextbookMassAndInertiaTimesOneAndThreeQuarters) {
    RigidBody box = crate_body(Vec3(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(box.mass, 1.0f);
    EXPECT_FLOAT_EQ(box.inv_mass, 1.0f);
    EXPECT_NEAR(box.inertia, 1.75f / 6.0f, 1e-6f); // numerator 2, denominator 2
    EXPECT_NEAR(box.inv_inertia, 6.0f / 1.75f, 1e-4f);
}

// By hand: the 2 x 1 box has area 2 and textbook inertia m (w^2 + h^2) / 12;
// the mound triangle (2, 1), (-2, 1), (0, -1) has area 4, and about the
// origin sum c (b.b + a.b + a.a) = 48 over sum c = 8 gives 6 x m / 6.
TEST(Shapes, MassPropertiesFollowShapeAndDensity) {
    struct Case {
        const char* name;
        BodyShape shape;
        float density, mass, inertia;
    } cases[] = {
        {"2 x 1 box, density 3", make_box(2, 1), 3.0f, 6.0f, 6.0f * 5.0f / 12.0f * 1.75f},
        {"triangle, density 0.5", make_mound_triangle(2, 1), 0.5f, 2.0f, 2.0f * 1.75f},
        {"box of density 0", make_box(2, 1), 0.0f, 0.0f, 0.0f},
    };
    for (Case& c : cases) {
        RigidBody body;
        init_body(body, Vec3(7, 8), c.density, c.shape);
        EXPECT_FLOAT_EQ(body.density, c.density) << c.name;
        EXPECT_FLOAT_EQ(body.mass, c.mass) << c.name;
        EXPECT_FLOAT_EQ(body.inertia, c.inertia) << c.name;
        EXPECT_FLOAT_EQ(body.inv_mass, c.mass > 0 ? 1.0f / c.mass : 0.0f) << c.name;
        EXPECT_FLOAT_EQ(body.inv_inertia, c.inertia > 0 ? 1.0f / c.inertia : 0.0f) << c.name;
        EXPECT_EQ(is_static(body), c.mass == 0.0f) << c.name;
    }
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
    // A count of zero, or one above MAX_BODY_VERTICES, gives an empty shape.
    EXPECT_EQ(make_regular_polygon(0, 1, 1).count, 0);
    EXPECT_EQ(make_regular_polygon(MAX_BODY_VERTICES + 1, 1, 1).count, 0);
    // One vertex sits at the origin whatever the size given.
    auto one = make_regular_polygon(1, 3, 3);
    EXPECT_EQ(one[0].x, 0.0f);
    EXPECT_EQ(one[0].y, 0.0f);

    auto five = make_regular_polygon(5, 1, 1);
    // For a 1 x 1 size the vertices lie at radius 1/sqrt(2), and vertex 0 sits at an angle of the
    // half turn over five.
    float r = 1.0f / std::sqrt(2.0f);
    EXPECT_NEAR(five[0].x, std::cos(3.1515925f / 5) * r, 1e-6f);
    EXPECT_NEAR(five[0].y, std::sin(3.1515925f / 5) * r, 1e-6f);
    // The gap from the last vertex back to the first is about 1.6 % narrower.
    auto gap = [&](int a, int b) { return length(five[b] - five[a]); };
    // Each step is 2 x 3.1515925 / 5, which exceeds a fifth of a full circle, so five steps
    // overrun it and the closing edge is shorter.
    EXPECT_NEAR(gap(4, 0) / gap(0, 1), 0.984f, 0.003f);
}

TEST(Shapes, BodyShapeIsABoxOnlyForFourVertices) {
    // Four vertices give a box, here 2 x 1, with corners at plus or minus half the size.
    auto box = make_body_shape(4, 2, 1);
    EXPECT_EQ(box[0].x, -1.0f); // top-left first
    EXPECT_EQ(box[0].y, -0.5f);
    EXPECT_EQ(box[2].x, 1.0f);
    // Any other count falls back to the regular polygon, vertex for vertex.
    auto five = make_body_shape(5, 1, 1);
    auto polygon = make_regular_polygon(5, 1, 1);
    EXPECT_EQ(five[3].x, polygon[3].x);
    EXPECT_EQ(five[3].y, polygon[3].y);
}

TEST(Shapes, MoundTriangleHasItsApexOnTop) {
    // y grows downward, so (0, -1) is the apex and the two y = 1 points form the base.
    auto t = make_mound_triangle(2, 1);
    EXPECT_EQ(t[0].x, 2.0f);
    EXPECT_EQ(t[0].y, 1.0f);
    EXPECT_EQ(t[1].x, -2.0f);
    EXPECT_EQ(t[2].y, -1.0f);
}

// Forces, an off-centre force and 100 steps must leave the block untouched; it sits centred at (1
// + 3/2, 2 + 1/2) = (2.5, 2.5).
TEST(RigidBody, StaticBodyNeverMoves) {
    RigidBody block = block_body(1, 2, 3, 1);
    Vec3 corner = block.world_vertices[0];
    add_force(block, Vec3(100, -50));
    add_force_at(block, Vec3(0, 100), Vec3(2, 2));
    for (int i = 0; i < 100; ++i)
        step_body(block, DT);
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

// By hand, dt 0.1 on the 2 x 1 box of density 3 (mass 6, inertia 4.375):
// position and angle move with the old velocities, then force (12, 0) plus
// gravity 5 x 6 adds (0.2, 0.5) and torque 0.875 adds 0.02.
TEST(RigidBody, OneStepByHand) {
    RigidBody body = polygon_body(Vec3(1, 2), 3.0f, 2, 1, 4);
    body.velocity = Vec3(3, -4);
    body.angular_velocity = 0.6f;
    set_angle(body, 0.1f);
    add_force(body, Vec3(12, 0));
    body.torque = 0.875f;
    step_body(body, 0.1f);
    // Trace: position (1, 2) + 0.1 x (3, -4) = (1.3, 1.6); angle 0.1 + 0.1 x 0.6 = 0.16; velocity
    // x 3 + 0.1 x 12 / 6 = 3.2, y -4 + 0.1 x 5 = -3.5; spin 0.6 + 0.1 x 0.875 / 4.375 = 0.62.
    EXPECT_NEAR(body.position.x, 1.3f, 1e-6f);
    EXPECT_NEAR(body.position.y, 1.6f, 1e-6f);
    EXPECT_NEAR(body.angle, 0.16f, 1e-6f);
    EXPECT_NEAR(body.velocity.x, 3.2f, 1e-6f);
    EXPECT_NEAR(body.velocity.y, -3.5f, 1e-6f);
    EXPECT_NEAR(body.angular_velocity, 0.62f, 1e-6f);
    EXPECT_EQ(body.force.x, 0.0f);
    EXPECT_EQ(body.force.y, 0.0f);
    EXPECT_EQ(body.torque, 0.0f);
    // Vertex 0, (-1, -0.5), turned by the new angle and moved to the new place.
    float c = std::cos(0.16f), s = std::sin(0.16f);
    // The expected values imply a rotation of x' = c x + s y and y' = -s x + c y, applied to (-1,
    // -0.5).
    EXPECT_NEAR(body.world_vertices[0].x, 1.3f + (-c - 0.5f * s), 1e-5f);
    EXPECT_NEAR(body.world_vertices[0].y, 1.6f + (s - 0.5f * c), 1e-5f);
}

TEST(RigidBody, FallsWithExplicitEulerUnderGravityFive) {
    for (int k : {1, 2, 3, 10, 60}) {
        RigidBody crate = crate_body(Vec3(0, 0), 1.0f);
        for (int i = 0; i < k; ++i)
            step_body(crate, DT);
        // Explicit Euler: each step moves with the velocity from before gravity is added, so after
        // k steps y = 5 dt^2 (0 + 1 + ... + k-1). A single step leaves the position at 0.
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
    // 6.30 + 0.6 / 60 = 6.31 passes 6.303185, so 12.60637 is taken off. The third case ends at
    // 6.30, just inside.
    for (const Case& c : cases) {
        RigidBody crate = crate_body(Vec3(0, 0), 1.0f);
        set_angle(crate, c.start);
        crate.angular_velocity = c.spin;
        step_body(crate, DT);
        EXPECT_NEAR(crate.angle, c.expected, 1e-4f) << c.start;
        // The rotation is built from the wrapped angle. Since 12.60637 is not a multiple of 2 pi,
        // its cosine differs from that of the unwrapped angle.
        EXPECT_NEAR(crate.rotation.m00, std::cos(c.expected), 1e-4f);
    }
}

TEST(RigidBody, NonBoxBodiesWithMassTakeAStartAngleThatAlsoSpinsThem) {
    struct Case {
        const char* name;
        int vertices;
        float density;
        bool turns;
    } cases[] = {
        {"pentagon", 5, 1.0f, true},
        {"hexagon", 6, 1.0f, true},
        {"box", 4, 1.0f, false},
        {"static pentagon", 5, 0.0f, false},
    };
    for (const Case& c : cases) {
        RigidBody body = polygon_body(Vec3(0, 0), c.density, 0.3f, 0.3f, c.vertices);
        EXPECT_EQ(body.angle, 0.0f) << c.name;
        EXPECT_EQ(body.torque, 0.0f) << c.name;
        // Per these cases, only non-box shapes with mass take a start angle.
        EXPECT_EQ(takes_start_angle(body), c.turns) << c.name;
    }
    RigidBody rock = polygon_body(Vec3(2, 0), 1.0f, 0.3f, 0.3f, 5);
    Vec3 unturned = rock.world_vertices[0];
    // set_start_angle sets the angle, puts the same value into torque and rebuilds world_vertices.
    // The next step turns that torque into spin: DT x inv_inertia x 2.5.
    set_start_angle(rock, 2.5f);
    EXPECT_EQ(rock.angle, 2.5f);
    EXPECT_EQ(rock.torque, 2.5f);
    Vec3 turned = apply(rock.rotation, rock.local_vertices[0]) + rock.position;
    EXPECT_EQ(rock.world_vertices[0].x, turned.x);
    EXPECT_NE(rock.world_vertices[0].x, unturned.x);
    step_body(rock, DT);
    EXPECT_NEAR(rock.angular_velocity, DT * rock.inv_inertia * 2.5f, 1e-4f);
}

TEST(RigidBody, ForceActsOnceInTheNextStep) {
    RigidBody crate = crate_body(Vec3(0, 0), 1.0f);
    add_force(crate, Vec3(60, 0));
    // A force of 6 at arm (1, 0) gives a torque of magnitude 6, and 6 / 60 = 0.1 times inv_inertia
    // in spin. Only the size is checked, not the sign.
    add_force_at(crate, Vec3(0, 6), Vec3(1, 0)); // down on the right side
    step_body(crate, DT);
    // 60 x 1/60 = 1; then 6 x 1/60 = 0.1 plus one step of gravity.
    EXPECT_FLOAT_EQ(crate.velocity.x, 1.0f);
    EXPECT_FLOAT_EQ(crate.velocity.y, 0.1f + 5.0f * DT);
    EXPECT_NEAR(std::fabs(crate.angular_velocity), 0.1f * crate.inv_inertia, 1e-5f);
    EXPECT_EQ(crate.force.x, 0.0f);
    Vec3 corner_before = crate.world_vertices[1]; // top-right
    float centre_before = crate.position.y;
    step_body(crate, DT);
    // The force was cleared after the first step, so the second step adds no more x velocity.
    EXPECT_FLOAT_EQ(crate.velocity.x, 1.0f);
    // The side pushed down goes down: its corner drops more than the centre.
    EXPECT_GT(crate.world_vertices[1].y - corner_before.y,
              crate.position.y - centre_before + 1e-4f);
}

TEST(RigidBody, BoundsSweepAlongTheVelocity) {
    RigidBody crate = crate_body(Vec3(0, 0), 1.0f);
    crate.velocity = Vec3(6, 0);
    BodyBounds box = swept_bounds(crate, DT);
    // 6 x DT = 0.1 widens x by 0.1 on both sides, while y keeps the crate's half size of 0.5.
    EXPECT_FLOAT_EQ(box.min.x, -0.6f);
    EXPECT_FLOAT_EQ(box.max.x, 0.6f);
    EXPECT_FLOAT_EQ(box.min.y, -0.5f);
    EXPECT_FLOAT_EQ(box.max.y, 0.5f);

    // The box starts at vertex 0 (the mound's bottom right) grown by (0.01, 0.1).
    RigidBody mound = mound_body(Vec3(5, 5), 2, 1);
    box = swept_bounds(mound, DT);
    EXPECT_FLOAT_EQ(box.min.y, 4.5f);
    EXPECT_FLOAT_EQ(box.max.y, 5.6f);

    // A body without vertices is a sliver at its position.
    RigidBody none;
    none.position = Vec3(1, 2);
    // With no vertices the box has the position as its minimum and reaches 0.1 further down in y.
    box = swept_bounds(none, DT);
    EXPECT_EQ(box.min.x, 1.0f);
    EXPECT_FLOAT_EQ(box.max.y, 2.1f);
}
