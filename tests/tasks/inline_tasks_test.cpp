/*
 * Checks that TaskManager_c with zero workers runs each submitted range on the calling thread
 * before submit returns, and that barriers and signals then leave nothing behind. It also checks
 * that a batch of independent calls gives the same result inline as on one, two and four workers.
 * run_batch runs three seeded steps with a drain after each, then folds the per-index results and
 * a locked sum into one value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "task_test_support.h"
#include "tasks/mutex.h"
#include "tasks/task_manager.h"

namespace {

// Only begin is logged; each range here covers a single index, so it names the call.
void record_order(std::vector<int>& log, size_t begin, size_t) {
    log.push_back(static_cast<int>(begin));
}

} // namespace

TEST(InlineTasksTest, CallsRunAtSubmissionInOrderAndBarriersVanish) {
    TaskManager_c tasks(0, TASK_RING_CAPACITY);
    EXPECT_TRUE(tasks.runs_inline());
    EXPECT_EQ(tasks.worker_count(), 0);
    std::vector<int> log;
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(tasks.submit_range(record_order, log, static_cast<size_t>(i),
                                       static_cast<size_t>(i) + 1));
        EXPECT_EQ(log.size(), static_cast<size_t>(i + 1)); // ran before submit returned
        if (i == 2) {
            EXPECT_TRUE(tasks.submit_barrier());
            EXPECT_TRUE(tasks.submit_signal());
        }
    }
    tasks.wait_done(WAIT_FOREVER); // returns at once: no signal ever comes
    tasks.drain();
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(tasks.done_pending());
}

namespace {

struct Batch {
    static constexpr int CALLS = 600;
    uint32_t seed = 0;
    uint32_t results[CALLS] = {}; // each written by its own task
    Mutex_c lock;
    uint64_t sum = 0; // guarded by lock
};

// Some work whose result depends only on the task's own arguments, as a
// room update depends only on its room.
void mix(Batch& batch, size_t index, size_t) {
    // The seed enters every result, so a call still running after its step's drain would read the
    // next step's seed and change the hash.
    uint32_t x = static_cast<uint32_t>(index * 2654435761u + batch.seed);
    for (int i = 0; i < 64; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
    }
    batch.results[index] = x;
    // The additions commute, so the order in which tasks finish cannot change the sum.
    ScopedLock hold(batch.lock);
    batch.sum += x;
}

uint64_t run_batch(int workers) {
    TaskManager_c tasks(workers, 4096);
    Batch batch;
    for (uint32_t step = 0; step < 3; ++step) {
        batch.seed = step;
        for (size_t i = 0; i < Batch::CALLS; ++i) {
            EXPECT_TRUE(tasks.submit_range(mix, batch, i, i + 1));
        }
        // Drained before the next step writes seed, because every task of this step reads it.
        tasks.drain();
    }
    // Results are folded in index order, so the hash depends on the values alone and not on which
    // worker made them.
    uint64_t hash = 1469598103934665603ull;
    for (uint32_t r : batch.results) {
        hash = (hash ^ r) * 1099511628211ull;
    }
    ScopedLock hold(batch.lock);
    return hash ^ batch.sum;
}

} // namespace

TEST(InlineTasksTest, TheSameBatchGivesTheSameResultInlineAndOnOneTwoAndFourWorkers) {
    // The zero-worker run is the reference that every threaded run must match.
    const uint64_t inline_result = run_batch(0);
    for (int workers : {1, 2, 4}) {
        EXPECT_EQ(run_batch(workers), inline_result) << workers << " workers";
    }
}
