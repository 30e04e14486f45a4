#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "task_test_support.h"
#include "tasks/mutex.h"
#include "tasks/task_manager.h"

namespace {

void record_order(uintptr_t log_word, uintptr_t value, uintptr_t, uintptr_t) {
    from_word<std::vector<int>>(log_word)->push_back(static_cast<int>(value));
}

} // namespace

TEST(InlineTasksTest, CallsRunAtSubmissionInOrderAndBarriersVanish) {
    TaskManager_c tasks(0, TASK_RING_CAPACITY);
    EXPECT_TRUE(tasks.runs_inline());
    EXPECT_EQ(tasks.worker_count(), 0);
    std::vector<int> log;
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(tasks.submit_call(record_order, as_word(&log), static_cast<uintptr_t>(i)));
        EXPECT_EQ(log.size(), static_cast<size_t>(i + 1)); // ran before submit returned
        if (i == 2) {
            EXPECT_TRUE(tasks.submit(TASK_BARRIER));
            EXPECT_TRUE(tasks.submit(TASK_SIGNAL));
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
    uint32_t results[CALLS] = {}; // each written by its own task
    Mutex_c lock;
    uint64_t sum = 0; // guarded by lock
};

// Some work whose result depends only on the task's own arguments, as a
// room update depends only on its room.
void mix(uintptr_t batch_word, uintptr_t index, uintptr_t seed, uintptr_t) {
    Batch& batch = *from_word<Batch>(batch_word);
    uint32_t x = static_cast<uint32_t>(index * 2654435761u + seed);
    for (int i = 0; i < 64; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
    }
    batch.results[index] = x;
    ScopedLock hold(batch.lock);
    batch.sum += x;
}

uint64_t run_batch(int workers) {
    TaskManager_c tasks(workers, 4096);
    Batch batch;
    for (int step = 0; step < 3; ++step) {
        for (uintptr_t i = 0; i < Batch::CALLS; ++i) {
            tasks.submit_call(mix, as_word(&batch), i, static_cast<uintptr_t>(step));
        }
        tasks.drain();
    }
    uint64_t hash = 1469598103934665603ull;
    for (uint32_t r : batch.results) {
        hash = (hash ^ r) * 1099511628211ull;
    }
    ScopedLock hold(batch.lock);
    return hash ^ batch.sum;
}

} // namespace

TEST(InlineTasksTest, TheSameBatchGivesTheSameResultInlineAndOnOneTwoAndFourWorkers) {
    const uint64_t inline_result = run_batch(0);
    for (int workers : {1, 2, 4}) {
        EXPECT_EQ(run_batch(workers), inline_result) << workers << " workers";
    }
}
