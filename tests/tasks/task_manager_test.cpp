/*
 * Tests TaskManager_c from the submitting thread's side. A drain returns only after every earlier
 * call has run and its writes are visible, across worker counts and ring sizes. A barrier holds
 * back later records until all earlier ones finish. The remaining tests cover wait_done with a
 * zero or finite wait, the task count, tasks taking their own locks, and a task queueing another
 * from a worker. Gates hold a worker so a test can act while a task is known to be running.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "task_test_support.h"
#include "tasks/mutex.h"
#include "tasks/task_manager.h"

namespace {

// The 8-slot rings wrap: each round sends 5 calls plus the drain's own 2 records through them, 7 a
// round and 140 over 20 rounds; empty_drains checks that a drain with nothing queued still
// returns.
struct DrainCase {
    const char* name;
    int workers;
    int capacity;
    int rounds;
    int calls_per_round;
};

class DrainTest : public ::testing::TestWithParam<DrainCase> {};

} // namespace

// Each call bumps its own plain int, and the main thread checks them right
// after each drain: a drain that returned early, or did not publish the
// workers' writes, shows up here (and under the thread sanitizer).
TEST_P(DrainTest, EveryCallSubmittedBeforeADrainHasFinishedWhenItReturns) {
    const DrainCase& c = GetParam();
    TaskManager_c tasks(c.workers, c.capacity);
    std::vector<int> slots(static_cast<size_t>(c.calls_per_round), 0);
    for (int round = 1; round <= c.rounds; ++round) {
        for (int& slot : slots) {
            ASSERT_TRUE(tasks.submit_range(add_one, slot, 0, 1));
        }
        tasks.drain();
        // A slot equals the round only if every call ran exactly once per round and its write
        // reached this thread.
        ASSERT_TRUE(std::all_of(slots.begin(), slots.end(), [&](int v) { return v == round; }))
            << "round " << round;
        EXPECT_TRUE(tasks.queue_empty());
        EXPECT_FALSE(tasks.done_pending());
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, DrainTest,
                         ::testing::Values(DrainCase{"one_worker", 1, 1024, 1, 200},
                                           DrainCase{"two_workers", 2, 1024, 1, 200},
                                           DrainCase{"four_workers", 4, 1024, 1, 200},
                                           DrainCase{"empty_drains", 3, 1024, 50, 0},
                                           DrainCase{"small_ring_wraps_one_worker", 1, 8, 20, 5},
                                           DrainCase{"small_ring_wraps_three_workers", 3, 8, 20, 5},
                                           DrainCase{"back_to_back_steps", 4, 1024, 2000, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// clock hands out one tick per call, so finished and started place every call on one timeline.
struct PhaseLog {
    static constexpr int CALLS = 16;
    std::atomic<int> clock{0};
    std::atomic<int> second_phase_started{0};
    int finished[CALLS] = {}; // each written by its own task
    int started[CALLS] = {};
    Gate gate;
};

// Call 0 keeps its worker at the gate, so the first phase cannot finish until the test opens it.
void first_phase(PhaseLog& log, size_t index, size_t) {
    if (index == 0) {
        log.gate.pass();
    }
    log.finished[index] = log.clock.fetch_add(1);
}

void second_phase(PhaseLog& log, size_t index, size_t) {
    log.second_phase_started.fetch_add(1);
    log.started[index] = log.clock.fetch_add(1);
}

class BarrierOrderTest : public ::testing::TestWithParam<int> {};

} // namespace

TEST_P(BarrierOrderTest, TasksAfterABarrierWaitForEveryTaskBeforeIt) {
    TaskManager_c tasks(GetParam(), 1024);
    PhaseLog log;
    for (size_t i = 0; i < PhaseLog::CALLS; ++i) {
        ASSERT_TRUE(tasks.submit_range(first_phase, log, i, i + 1));
    }
    ASSERT_TRUE(tasks.submit_barrier());
    for (size_t i = 0; i < PhaseLog::CALLS; ++i) {
        ASSERT_TRUE(tasks.submit_range(second_phase, log, i, i + 1));
    }
    // One worker is still held in the first phase while the rest of the
    // queue, barrier included, is there to be taken.
    log.gate.wait_until_entered();
    // Fifteen ticks means every first-phase call but call 0 is done, so the other workers are
    // free, with the barrier and the second phase in front of them.
    while (log.clock.load() < PhaseLog::CALLS - 1) {
        std::this_thread::yield();
    }
    EXPECT_EQ(log.second_phase_started.load(), 0);
    log.gate.open.store(true);
    tasks.drain();

    // With the barrier holding, call 0 takes the last first-phase tick, 15, and the second phase
    // gets ticks 16 to 31, so last_finish is below first_start.
    const int last_finish = *std::max_element(std::begin(log.finished), std::end(log.finished));
    const int first_start = *std::min_element(std::begin(log.started), std::end(log.started));
    EXPECT_EQ(log.second_phase_started.load(), PhaseLog::CALLS);
    EXPECT_LT(last_finish, first_start);
}

INSTANTIATE_TEST_SUITE_P(Workers, BarrierOrderTest, ::testing::Values(2, 4));

TEST(TaskManagerTest, WaitDoneWithZeroReturnsAtOnceAndForgetsAnArrivedSignal) {
    TaskManager_c tasks(1, 64);
    tasks.wait_done(0); // nothing has arrived: returns anyway
    Gate after_signal;
    after_signal.open.store(true);
    // One worker takes records in order, so the signal has been run once
    // the call behind it has started.
    ASSERT_TRUE(tasks.submit_signal());
    // The gate is already open, so the call passes at once, but it sets entered, which shows the
    // worker is past the signal.
    ASSERT_TRUE(tasks.submit_range(hold_at_gate, after_signal, 0, 1));
    after_signal.wait_until_entered();
    EXPECT_TRUE(tasks.done_pending());
    // A zero wait collects the signal that has already arrived and returns without blocking.
    tasks.wait_done(0);
    EXPECT_FALSE(tasks.done_pending());
    tasks.wait_done(1); // a finite wait with no signal ends by itself
    EXPECT_FALSE(tasks.done_pending());
}

TEST(TaskManagerTest, TaskCountCountsEveryAcceptedRecordBarriersAndSignalsIncluded) {
    TaskManager_c tasks(2, 1024);
    int slots[3] = {};
    reset_task_count();
    for (int& slot : slots) {
        ASSERT_TRUE(tasks.submit_range(add_one, slot, 0, 1));
    }
    tasks.drain();
    // Three calls plus the two records the drain queues make 5.
    EXPECT_EQ(read_task_count(), 5);
}

namespace {

struct SharedTotal {
    Mutex_c lock;
    int total = 0; // guarded by lock
};

void add_under_lock(SharedTotal& shared, size_t amount, size_t) {
    ScopedLock hold(shared.lock);
    shared.total += static_cast<int>(amount);
}

struct Nested {
    TaskManager_c* tasks;
    int child_runs = 0;
};

void submit_child(Nested& nested, size_t, size_t) {
    // Runs on a worker while the first drain waits; the child it queues may land behind that
    // drain's records.
    nested.tasks->run_range(add_one, nested.child_runs, 0, 1);
}

} // namespace

TEST(TaskManagerTest, TasksMayShareALockBecauseTheQueueLockIsNotHeldWhileTheyRun) {
    TaskManager_c tasks(4, 1024);
    SharedTotal shared;
    // Amounts 1 to 400 give 400 * 401 / 2 = 80200 if no addition is lost.
    for (size_t i = 1; i <= 400; ++i) {
        ASSERT_TRUE(tasks.submit_range(add_under_lock, shared, i, i + 1));
    }
    tasks.drain();
    ScopedLock hold(shared.lock);
    EXPECT_EQ(shared.total, 400 * 401 / 2);
}

TEST(TaskManagerTest, ATaskMayQueueAnotherWhichTheNextDrainWaitsFor) {
    TaskManager_c tasks(2, 1024);
    Nested nested{&tasks};
    ASSERT_TRUE(tasks.submit_range(submit_child, nested, 0, 1));
    tasks.drain();
    // Only this second drain is sure to come after the child was queued, so child_runs is checked
    // after it.
    tasks.drain();
    EXPECT_EQ(nested.child_runs, 1);
}
