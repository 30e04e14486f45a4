/*
 * Checks that the thread holding a Mutex_c can take it again, that ScopedLock releases on leaving
 * scope, that the lock serialises increments, and that the global lock counter adds one per lock.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "tasks/mutex.h"

TEST(MutexTest, TakingAHeldLockAgainDoesNotBlockAndCountsTwice) {
    Mutex_c mutex;
    reset_mutex_lock_count();
    mutex.lock();
    // Same thread: if this blocked, the test would hang here.
    mutex.lock();
    mutex.unlock();
    mutex.unlock();
    EXPECT_EQ(read_mutex_lock_count(), 2);
}

TEST(MutexTest, ScopedLockReleasesSoAnotherThreadCanTakeIt) {
    Mutex_c mutex;
    reset_mutex_lock_count();
    { ScopedLock hold(mutex); }
    // This join returns only if the first ScopedLock released the mutex.
    std::thread other([&] { ScopedLock hold(mutex); });
    other.join();
    EXPECT_EQ(read_mutex_lock_count(), 2);
}

TEST(MutexTest, ThreadsIncrementingUnderTheLockLoseNothing) {
    constexpr int THREADS = 4;
    constexpr int ROUNDS = 1000;
    Mutex_c mutex;
    int shared = 0;
    reset_mutex_lock_count();
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < ROUNDS; ++i) {
                ScopedLock hold(mutex);
                ++shared;
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(shared, THREADS * ROUNDS);
    // 4 threads times 1000 rounds gives 4000 locks, one per ScopedLock.
    EXPECT_EQ(read_mutex_lock_count(), THREADS * ROUNDS);
}
