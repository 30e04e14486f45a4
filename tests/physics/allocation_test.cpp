// A simulation step of bodies allocates nothing: collision and segment tests
// work on fixed stack arrays.
#include "physics/collision.h"
#include "physics/level_bodies.h"
#include "physics/segment_test.h"
#include "support/allocation_counter.h"

#include <gtest/gtest.h>

TEST(Allocation, StepsCollisionsAndSegmentTestsAllocateNothing) {
    constexpr float dt = 1.0f / 60.0f;
    Block_c block(0, 5, 10, 1);
    Mound_c mound(Vec3(2, 4.5f), 1, 1);
    Crate_c crate(Vec3(5, 4.4f), 0.7f);
    RigidBody_c rock(Vec3(2.2f, 3.5f), 1.0f, 0.3f, 0.3f, 6, true);
    rock.velocity = Vec3(0, 20);

    int contacts = 0;
    start_counting_allocations();
    for (int i = 0; i < 120; ++i) {
        crate.update(dt);
        rock.update(dt);
        contacts += collide(crate, block, dt);
        contacts += collide(rock, mound, dt);
        contacts += collide(rock, crate, dt);
        segment_test(crate, Vec3(5, 3), Vec3(5, 6), 1.0f);
    }
    EXPECT_EQ(stop_counting_allocations(), 0);
    EXPECT_GT(contacts, 20); // the loop really collided
}
