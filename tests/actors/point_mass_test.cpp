/*
 * Checks the point-mass integrator and the links between points by setting fields directly and
 * comparing positions after one call of integrate or satisfy. start places a point at rest, and
 * make_link, length and satisfy take indices into a PointMass array.
 */
#include <gtest/gtest.h>

#include "actors/point_mass.h"

namespace {
constexpr float DT = 1.0f / 60.0f;
}

TEST(PointMass, StartedPointFallsUnderGravityFromRest) {
    PointMass p;
    start(p, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(p.previous_dt, 1.0f / 60.0f);
    integrate(p, DT);
    EXPECT_FLOAT_EQ(p.position.x, 1.0f);
    // Gravity adds g·dt² to y, 9.80665 × (1/60)² = 9.80665 / 3600, so it pulls toward positive y;
    // x and z stay put.
    EXPECT_FLOAT_EQ(p.position.y, 2.0f + 9.80665f / 3600.0f);
    EXPECT_FLOAT_EQ(p.position.z, 3.0f);
    EXPECT_EQ(p.previous_position.y, 2.0f);
    EXPECT_EQ(p.previous_dt, DT);
}

TEST(PointMass, IntegrationCarriesTheImpliedVelocity) {
    struct Case {
        const char* name;
        float previous_dt, dt;
        float expected_x; // from x = 1 with previous x = 0 (a step of 1)
    } cases[] = {
        {"same step", DT, DT, 1 + 1 - 10 * DT * DT},
        {"half step keeps the speed", DT, DT / 2, 1 + 0.5f - 10 * 0.5f * DT * DT / 4},
        {"no previous step drops the velocity", 0.0f, DT, 1.0f},
    };
    for (const Case& c : cases) {
        PointMass p;
        p.previous_position = Vec3(0, 0);
        p.position = Vec3(1, 0);
        p.previous_dt = c.previous_dt;
        // The cases fit a carried step of (x − previous x) × dt / previous_dt, less 10·dt² of
        // itself. Half a step gives 0.5 × (1 − 10·DT²/4). A previous_dt of 0 carries nothing,
        // leaving x at 1.
        integrate(p, c.dt);
        EXPECT_NEAR(p.position.x, c.expected_x, 1e-6f) << c.name;
        EXPECT_EQ(p.previous_position.x, 1.0f) << c.name;
    }
}

TEST(Link, MakeLinkMeasuresAndLengthFollows) {
    PointMass points[2];
    start(points[0], Vec3(0, 0));
    start(points[1], Vec3(3, 4));
    Link link;
    EXPECT_EQ(link.first, -1);
    make_link(link, 0, 1, points);
    // Both lengths start as the measured distance, √(3² + 4²) = 5; length then reads the current
    // positions, not the stored ones.
    EXPECT_FLOAT_EQ(link.natural_length, 5.0f);
    EXPECT_FLOAT_EQ(link.rest_length, 5.0f);
    points[1].position = Vec3(6, 8);
    EXPECT_FLOAT_EQ(length(link, points), 10.0f);
}

TEST(Link, SatisfyMovesBothEndsTowardTheRestLength) {
    struct Case {
        const char* name;
        int mode;
        float distance, rest;
        float expected_move; // of each end, outward positive
    } cases[] = {
        {"stiff, too long", LINK_STIFF, 2.0f, 1.0f, -0.5f},
        {"stiff, too short", LINK_STIFF, 1.0f, 2.0f, 0.5f},
        {"soft corrects a fiftieth as much", LINK_SOFT, 2.0f, 1.0f, -0.01f},
        {"at rest", LINK_STIFF, 1.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        PointMass points[2];
        start(points[0], Vec3(0, 0));
        start(points[1], Vec3(c.distance, 0));
        Link link;
        link.first = 0;
        link.second = 1;
        link.rest_length = c.rest;
        link.mode = c.mode;
        satisfy(link, points, DT);
        // Each end takes half the error: from 2 to rest 1, both move 0.5 inward. LINK_SOFT moves a
        // fiftieth of that, 0.01.
        EXPECT_NEAR(points[0].position.x, -c.expected_move, 1e-6f) << c.name;
        EXPECT_NEAR(points[1].position.x, c.distance + c.expected_move, 1e-6f) << c.name;
        EXPECT_EQ(points[0].previous_position.x, 0.0f) << c.name; // only positions move
    }
}

TEST(Link, CoincidentPointsAreLeftAlone) {
    PointMass points[2];
    start(points[0], Vec3(2, 2));
    start(points[1], Vec3(2, 2));
    Link link;
    link.first = 0;
    link.second = 1;
    // A zero distance gives no direction to push along, so satisfy must leave both points where
    // they are.
    satisfy(link, points, DT);
    EXPECT_EQ(points[0].position.x, 2.0f);
    EXPECT_EQ(points[1].position.y, 2.0f);
}
