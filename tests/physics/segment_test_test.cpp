/*
 * Checks segment_test on static and turned boxes: each case builds a body with the test_bodies
 * helpers and casts a segment from start to end under a t limit. It then reads whether it hit, the
 * outward normal of the entered edge, and t, the fraction of the segment travelled on entry.
 */
#include <gtest/gtest.h>

#include "physics/segment_test.h"
#include "test_bodies.h"

TEST(SegmentTest, EnteringThroughAnEdgeReportsItsOutwardNormal) {
    RigidBody box = block_body(4, 4, 2, 2); // x and y from 4 to 6
    struct Case {
        const char* name;
        Vec3 start, end;
        float nx, ny, t;
    } cases[] = {
        {"through the left edge", Vec3(2, 5), Vec3(5, 5), -1, 0, 2.0f / 3.0f},
        {"through the top", Vec3(5, 3), Vec3(5, 5), 0, -1, 0.5f},
        {"through the right edge", Vec3(8, 4.5f), Vec3(5, 4.5f), 1, 0, 2.0f / 3.0f},
        {"from the bottom, right through", Vec3(5, 7), Vec3(5, 2), 0, 1, 0.2f},
        {"starting on the left edge", Vec3(4, 5), Vec3(5, 5), -1, 0, 0.0f},
    };
    // Left-edge case: x runs 3 units from 2 to 5 and meets x 4 after 2 of them, so t = 2/3. The
    // bottom case runs 5 units down from y 7 and meets y 6 after 1, so t = 0.2, with normal (0, 1)
    // because larger y is the bottom.
    for (const Case& c : cases) {
        SegmentHit hit = segment_test(box, c.start, c.end, 1.0f);
        ASSERT_TRUE(hit.hit) << c.name;
        EXPECT_NEAR(hit.normal.x, c.nx, 1e-6f) << c.name;
        EXPECT_NEAR(hit.normal.y, c.ny, 1e-6f) << c.name;
        EXPECT_NEAR(hit.t, c.t, 1e-6f) << c.name;
    }
}

TEST(SegmentTest, MissesAndDegenerateSegmentsGiveNoHit) {
    RigidBody box = block_body(4, 4, 2, 2);
    struct Case {
        const char* name;
        Vec3 start, end;
        float t_max;
    } cases[] = {
        {"passing beside", Vec3(3, 2), Vec3(3, 8), 1.0f},
        {"parallel to the top, outside", Vec3(2, 3.5f), Vec3(8, 3.5f), 1.0f},
        {"stopping short", Vec3(2, 5), Vec3(3.9f, 5), 1.0f},
        {"beyond t max", Vec3(2, 5), Vec3(5, 5), 0.6f},
        {"zero length outside", Vec3(2, 5), Vec3(2, 5), 1.0f},
        {"zero length inside", Vec3(5, 5), Vec3(5, 5), 1.0f},
        {"starting inside", Vec3(5, 5), Vec3(9, 5), 1.0f},
    };
    // "beyond t max" enters at t 2/3, past its limit of 0.6, and a segment starting inside counts
    // as no hit.
    for (const Case& c : cases) {
        SegmentHit hit = segment_test(box, c.start, c.end, c.t_max);
        EXPECT_FALSE(hit.hit) << c.name;
        // Even on a miss, normal and t must be finite numbers.
        EXPECT_TRUE(std::isfinite(hit.normal.x) && std::isfinite(hit.t)) << c.name;
    }
}

TEST(SegmentTest, NormalIsTurnedIntoTheWorld) {
    RigidBody crate = crate_body(Vec3(5, 5), 2.0f);
    set_angle(crate, 1.0f);
    update_world_vertices(crate);
    // Straight at the centre along the world direction of a face normal.
    Vec3 face = apply(crate.rotation, Vec3(-1, 0));
    // The start lies 3 units out from the centre and the face 1 unit out (half of size 2), so
    // entry comes after 2 of the 3 units: t = 2/3.
    SegmentHit hit = segment_test(crate, Vec3(5, 5) + face * 3.0f, Vec3(5, 5), 1.0f);
    ASSERT_TRUE(hit.hit);
    EXPECT_NEAR(hit.normal.x, face.x, 1e-5f);
    EXPECT_NEAR(hit.normal.y, face.y, 1e-5f);
    EXPECT_NEAR(hit.t, 2.0f / 3.0f, 1e-5f);
}

TEST(SegmentTest, SegmentBodiesAreNeverHit) {
    // Two vertices make a body with no area; a segment straight through its centre still reports
    // no hit.
    RigidBody segment = polygon_body(Vec3(5, 5), 1.0f, 2, 2, 2);
    EXPECT_FALSE(segment_test(segment, Vec3(0, 5), Vec3(10, 5), 1.0f).hit);
}
