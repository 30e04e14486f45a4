/*
 * Exercises Condition_c with Mutex_c in three cases: a broadcast with nobody waiting is not kept
 * for a later waiter, one broadcast wakes every waiter and each retakes the outer lock, and a
 * broadcast made under the lock reaches a waiter that checked its predicate under that lock. The
 * tests know threads are blocked by polling waiter_count, not by sleeping.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "tasks/condition.h"
#include "tasks/mutex.h"

namespace {

// Returns once waiter_count reaches count, so a broadcast that follows finds those threads already
// waiting.
void wait_for_waiters(const Condition_c& condition, int count) {
    while (condition.waiter_count() < count) {
        std::this_thread::yield();
    }
}

} // namespace

TEST(ConditionTest, BroadcastWithNoWaiterDoesNotReleaseALaterWaiter) {
    Mutex_c outer;
    Condition_c condition;
    condition.broadcast();
    EXPECT_EQ(condition.waiter_count(), 0);

    std::atomic<bool> returned{false};
    std::thread waiter([&] {
        ScopedLock hold(outer);
        condition.wait(outer);
        returned.store(true);
    });
    // Stops when the waiter is counted as waiting, or when wait came back at once because the
    // earlier broadcast had been kept; the check below tells the two apart.
    while (condition.waiter_count() == 0 && !returned.load()) {
        std::this_thread::yield();
    }
    EXPECT_FALSE(returned.load());
    condition.broadcast();
    waiter.join();
    EXPECT_TRUE(returned.load());
    EXPECT_EQ(condition.waiter_count(), 0);
}

TEST(ConditionTest, BroadcastReleasesEveryWaiterWhichRetakesTheLockCounted) {
    constexpr int WAITERS = 3;
    Mutex_c outer;
    Condition_c condition;
    int woken = 0; // guarded by outer
    reset_mutex_lock_count();
    std::vector<std::thread> waiters;
    for (int i = 0; i < WAITERS; ++i) {
        waiters.emplace_back([&] {
            ScopedLock hold(outer);
            condition.wait(outer);
            ++woken;
        });
    }
    // Broadcasting before all three are waiting could leave a late one blocked, and the joins
    // would hang.
    wait_for_waiters(condition, WAITERS);
    condition.broadcast();
    for (auto& waiter : waiters) {
        waiter.join();
    }
    EXPECT_EQ(woken, WAITERS);
    // One lock on entry and one re-entry after the broadcast, per waiter.
    EXPECT_EQ(read_mutex_lock_count(), 2 * WAITERS);
}

TEST(ConditionTest, BroadcastMadeUnderTheLockReachesAWaiterThatJustLetItGo) {
    // The classic lost wake-up: the waiter checks its predicate under the
    // lock and the broadcaster changes it under the same lock.
    Mutex_c outer;
    Condition_c condition;
    for (int round = 0; round < 200; ++round) {
        bool ready = false; // guarded by outer
        std::thread waiter([&] {
            ScopedLock hold(outer);
            // If ready is already true the waiter never calls wait; the loop also absorbs any
            // wake-up with ready still false.
            while (!ready) {
                condition.wait(outer);
            }
        });
        {
            ScopedLock hold(outer);
            ready = true;
            condition.broadcast();
        }
        waiter.join();
    }
}
