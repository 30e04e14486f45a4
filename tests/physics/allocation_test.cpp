// A simulation step of bodies allocates nothing: collision, segment and
// circle tests work on fixed stack arrays.
#include "physics/circle_contact.h"
#include "physics/collision.h"
#include "physics/segment_test.h"
#include "support/allocation_counter.h"
#include "test_bodies.h"

#include <gtest/gtest.h>

// Bodies are built before counting starts, so only the 120 steps of the loop, two seconds at dt,
// are counted.
TEST(Allocation, StepsCollisionsAndSegmentTestsAllocateNothing) {
    constexpr float dt = 1.0f / 60.0f;
    RigidBody block = block_body(0, 5, 10, 1);
    RigidBody mound = mound_body(Vec3(2, 4.5f), 1, 1);
    RigidBody crate = crate_body(Vec3(5, 4.4f), 0.7f);
    RigidBody rock = polygon_body(Vec3(2.2f, 3.5f), 1.0f, 0.3f, 0.3f, 6);
    set_start_angle(rock, 2.0f);
    rock.velocity = Vec3(0, 20);

    int contacts = 0;
    int touches = 0;
    start_counting_allocations();
    for (int i = 0; i < 120; ++i) {
        step_body(crate, dt);
        step_body(rock, dt);
        swept_bounds(crate, dt);
        contacts += collide(crate, block, dt);
        contacts += collide(rock, mound, dt);
        contacts += collide(rock, crate, dt);
        segment_test(crate, Vec3(5, 3), Vec3(5, 6), 1.0f);
        Vec3 centre = stop_at_entry(body_view(block), Vec3(5, 4.5f), Vec3(5, 5.2f));
        // stop_at_entry halts the step from (5, 4.5) at the block's top face, y = 5, so the
        // contact distance there is 0 and the reach of 0.1 always touches. That is why touches
        // must equal the loop count.
        touches += circle_contact(body_view(block), centre, 0.1f, Vec3(5, 4)).touching;
    }
    EXPECT_EQ(stop_counting_allocations(), 0);
    EXPECT_GT(contacts, 20); // the loop really collided
    EXPECT_EQ(touches, 120);
}
