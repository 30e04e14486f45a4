// A simulation step of bodies allocates nothing: collision and segment tests
// work on fixed stack arrays. Counts every allocation of this test program
// through a replaced operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "physics/collision.h"
#include "physics/level_bodies.h"
#include "physics/segment_test.h"

namespace {
std::atomic<long> allocations{0};
} // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

TEST(Allocation, StepsCollisionsAndSegmentTestsAllocateNothing) {
    constexpr float dt = 1.0f / 60.0f;
    Block_c block(0, 5, 10, 1);
    Mound_c mound(Vec3(2, 4.5f), 1, 1);
    Crate_c crate(Vec3(5, 4.4f), 0.7f);
    RigidBody_c rock(Vec3(2.2f, 3.5f), 1.0f, 0.3f, 0.3f, 6, true);
    rock.velocity = Vec3(0, 20);

    long before = allocations.load();
    int contacts = 0;
    for (int i = 0; i < 120; ++i) {
        crate.update(dt);
        rock.update(dt);
        contacts += collide(crate, block, dt);
        contacts += collide(rock, mound, dt);
        contacts += collide(rock, crate, dt);
        segment_test(crate, Vec3(5, 3), Vec3(5, 6), 1.0f);
    }
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_GT(contacts, 20); // the loop really collided
}
