/*
 * Checks three geometric queries against the 2 x 2 box from square(). circle_contact takes a body
 * view, a circle centre, a reach and a point on the circle's side; it answers whether a face is
 * within reach, with the face's outward normal, the nearest surface point and a signed distance.
 * stop_at_entry shortens a step to where it enters the body, and its result is fed back into
 * circle_contact. path_passes_within asks whether a segment passes within a radius of a point.
 */
#include <gtest/gtest.h>

#include "physics/circle_contact.h"
#include "test_bodies.h"

namespace {
// x and y from 4 to 6.
RigidBody square() {
    return block_body(4, 4, 2, 2);
}
} // namespace

TEST(CircleContact, FaceWithinReachGivesPointNormalAndDistance) {
    RigidBody box = square();
    struct Case {
        const char* name;
        Vec3 centre, side;
        float nx, ny, sx, sy, distance;
    } cases[] = {
        {"left of the box", Vec3(3.5f, 5), Vec3(0, 5), -1, 0, 4, 5, 0.5f},
        {"above the box", Vec3(5, 3.6f), Vec3(5, 0), 0, -1, 5, 4, 0.4f},
        {"on the left face", Vec3(4, 5), Vec3(0, 5), -1, 0, 4, 5, 0.0f},
        {"just inside the left face", Vec3(4.2f, 5), Vec3(0, 5), -1, 0, 4, 5, -0.2f},
        // Past the middle, but the figure is below: out through the bottom.
        {"inside, figure below", Vec3(4.6f, 5.2f), Vec3(4.6f, 8), 0, 1, 4.6f, 6, -0.8f},
    };
    for (const Case& c : cases) {
        // The distance is signed. A centre at x = 3.5 lies 0.5 outside the face at x = 4, while x
        // = 4.2 lies 0.2 inside and gives -0.2. The side point picks the face: at (4.6, 5.2) the
        // left face is 0.6 away, but the point below selects the bottom face at y = 6, which gives
        // -0.8.
        CircleContact hit = circle_contact(body_view(box), c.centre, 0.9f, c.side);
        ASSERT_TRUE(hit.touching) << c.name;
        EXPECT_NEAR(hit.normal.x, c.nx, 1e-6f) << c.name;
        EXPECT_NEAR(hit.normal.y, c.ny, 1e-6f) << c.name;
        EXPECT_NEAR(hit.surface.x, c.sx, 1e-5f) << c.name;
        EXPECT_NEAR(hit.surface.y, c.sy, 1e-5f) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 1e-5f) << c.name;
    }
}

TEST(CircleContact, FaceAtOrBeyondReachIsNoTouch) {
    RigidBody box = square();
    struct Case {
        const char* name;
        Vec3 centre;
        float reach;
    } cases[] = {
        {"just out of reach", Vec3(3.5f, 5), 0.4f},
        {"exactly at reach", Vec3(3.5f, 5), 0.5f},
        {"far away", Vec3(1, 5), 0.9f},
        {"beside a corner", Vec3(3, 3), 0.9f},
    };
    // The "exactly at reach" case, distance 0.5 with reach 0.5, counts as no touch, so the reach
    // is a strict bound.
    for (const Case& c : cases)
        EXPECT_FALSE(circle_contact(body_view(box), c.centre, c.reach, Vec3(0, 0)).touching)
            << c.name;
}

TEST(CircleContact, MovingCircleStopsWhereItEntersAndTouchesThatFace) {
    RigidBody box = square();
    // The step from (2, 5) to (4.5, 5) crosses the left face at x = 4 and stops there.
    Vec3 stopped = stop_at_entry(body_view(box), Vec3(2, 5), Vec3(4.5f, 5));
    EXPECT_NEAR(stopped.x, 4.0f, 1e-6f);
    EXPECT_NEAR(stopped.y, 5.0f, 1e-6f);
    // The side point is the step's start, which selects the entered left face at distance 0.
    CircleContact hit = circle_contact(body_view(box), stopped, 0.8f, Vec3(2, 5));
    ASSERT_TRUE(hit.touching);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-6f);
    EXPECT_NEAR(hit.surface.x, 4.0f, 1e-6f);
    EXPECT_NEAR(hit.distance, 0.0f, 1e-6f);

    // Passing above: the step is kept whole and there is nothing in reach.
    Vec3 passed = stop_at_entry(body_view(box), Vec3(2, 3), Vec3(8, 3));
    // Exact equality: a step with no entry is returned unchanged, not recomputed.
    EXPECT_EQ(passed.x, 8.0f);
    EXPECT_EQ(passed.y, 3.0f);
    EXPECT_FALSE(circle_contact(body_view(box), passed, 0.8f, Vec3(2, 3)).touching);

    // A step from inside has no entry: it is kept whole too.
    Vec3 inside = stop_at_entry(body_view(box), Vec3(5, 5), Vec3(5.5f, 5));
    EXPECT_EQ(inside.x, 5.5f);
}

TEST(CircleContact, PathPassesWithinRadiusOnlyAlongsideIt) {
    struct Case {
        const char* name;
        Vec3 start, end, point;
        bool passes;
    } cases[] = {
        {"beside the middle", Vec3(0, 0), Vec3(2, 0), Vec3(1, 0.3f), true},
        {"beside the end", Vec3(0, 0), Vec3(2, 0), Vec3(2, -0.4f), true},
        {"too far to the side", Vec3(0, 0), Vec3(2, 0), Vec3(1, 0.6f), false},
        {"behind the start", Vec3(0, 0), Vec3(2, 0), Vec3(-0.2f, 0), false},
        {"ahead of the end", Vec3(0, 0), Vec3(2, 0), Vec3(2.1f, 0), false},
        {"no path", Vec3(1, 1), Vec3(1, 1), Vec3(1, 1), false},
    };
    // Only points alongside the segment count. (-0.2, 0) lies within 0.5 of the start but behind
    // it, so it fails, while (2, -0.4) projects onto the end itself and passes. A path of zero
    // length passes nothing.
    for (const Case& c : cases)
        EXPECT_EQ(path_passes_within(c.start, c.end, c.point, 0.5f), c.passes) << c.name;
}
