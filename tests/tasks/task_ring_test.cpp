#include <gtest/gtest.h>

#include "task_test_support.h"
#include "tasks/task_manager.h"

namespace {

// Holds the only worker at a gate, so nothing is taken while the test fills
// the ring: `calls` counting calls, then the barrier and signal that drain
// them, which must fill it exactly.
void fill_behind_a_busy_worker(int capacity) {
    TaskManager_c tasks(1, capacity);
    Gate gate;
    ASSERT_TRUE(tasks.submit_range(hold_at_gate, gate, 0, 1));
    gate.wait_until_entered();

    const int calls = capacity - 1 - 2;
    int runs = 0; // written by the one worker only
    int refused = 0;
    for (int i = 0; i < calls; ++i) {
        refused += tasks.submit_range(add_one, runs, 0, 1) ? 0 : 1;
    }
    EXPECT_EQ(refused, 0);
    EXPECT_TRUE(tasks.submit_barrier());
    EXPECT_TRUE(tasks.submit_signal());
    EXPECT_FALSE(tasks.submit_range(add_one, runs, 0, 1));
    EXPECT_FALSE(tasks.submit_signal());

    gate.open.store(true);
    tasks.wait_done(WAIT_FOREVER);
    EXPECT_EQ(runs, calls); // the refused record was lost, not queued late
    EXPECT_TRUE(tasks.queue_empty());
}

} // namespace

TEST(TaskRingTest, ASmallRingAcceptsCapacityLessOneRecordsAndRefusesTheNext) {
    fill_behind_a_busy_worker(8);
}

TEST(TaskRingTest, TheGamesRingAcceptsCapacityLessOneRecordsAndRefusesTheNext) {
    fill_behind_a_busy_worker(TASK_RING_CAPACITY);
}

TEST(TaskRingTest, DrainWaitsForRoomWhenTheRingIsFull) {
    TaskManager_c tasks(1, 8);
    Gate gate;
    int runs = 0;
    ASSERT_TRUE(fill_behind_held_worker(tasks, gate, runs));
    gate.open.store(true);
    tasks.drain();
    EXPECT_EQ(runs, 7);
}
