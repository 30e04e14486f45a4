#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "task_test_support.h"
#include "tasks/mutex.h"
#include "tasks/parallel_for.h"

namespace {

// Each run bumps the indices it was given and notes its bounds: an index
// run twice, or never, or a run split wrongly shows in the counts.
struct Coverage {
    std::vector<int> runs_of; // per index; each written by one run only
    Mutex_c lock;
    std::vector<std::pair<size_t, size_t>> runs; // (begin, end) of each run; guarded by lock
};

void cover(Coverage& coverage, size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i)
        ++coverage.runs_of[i];
    ScopedLock hold(coverage.lock);
    coverage.runs.emplace_back(begin, end);
}

struct RangeCase {
    int workers;
    size_t count;
    size_t grain;
};

class ParallelForTest : public ::testing::TestWithParam<RangeCase> {};

} // namespace

TEST_P(ParallelForTest, EveryIndexRunsExactlyOnceInAtMostOneRunPerThread) {
    const RangeCase& c = GetParam();
    TaskManager_c tasks(c.workers, 64);
    for (int round = 1; round <= 3; ++round) {
        Coverage coverage;
        coverage.runs_of.assign(c.count, 0);
        parallel_for(tasks, c.count, c.grain, coverage, cover);
        // No lock: the drain inside must have published every run's writes.
        for (size_t i = 0; i < c.count; ++i)
            ASSERT_EQ(coverage.runs_of[i], 1) << "index " << i << ", round " << round;
        ScopedLock hold(coverage.lock);
        EXPECT_LE(coverage.runs.size(), static_cast<size_t>(c.workers) + 1);
        if (coverage.runs.size() > 1) {
            for (const auto& [begin, end] : coverage.runs)
                EXPECT_GE(end - begin, c.grain);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ParallelForTest,
                         ::testing::Values(RangeCase{0, 1000, 1}, RangeCase{1, 1000, 1},
                                           RangeCase{2, 1000, 64}, RangeCase{3, 1000, 7},
                                           RangeCase{4, 129, 64}, RangeCase{2, 127, 64},
                                           RangeCase{2, 0, 1}, RangeCase{3, 1, 0},
                                           RangeCase{4, 5, 1}),
                         [](const auto& info) {
                             const RangeCase& c = info.param;
                             return std::to_string(c.workers) + "_workers_" +
                                    std::to_string(c.count) + "_by_" + std::to_string(c.grain);
                         });

namespace {

struct HeldCoverage {
    Coverage coverage;
    Gate* gate = nullptr;
};

// A run on the calling thread lets the held worker go, so the drain at the
// end can get its barrier into the ring.
void cover_and_open(HeldCoverage& held, size_t begin, size_t end) {
    cover(held.coverage, begin, end);
    held.gate->open.store(true);
}

} // namespace

// The only worker is held while the ring is filled, so the run meant for it
// is refused; it must then run on the caller rather than be dropped.
TEST(ParallelForTest, ARunTheFullRingRefusesRunsOnTheCaller) {
    TaskManager_c tasks(1, 4);
    Gate gate;
    int filler = 0;
    ASSERT_TRUE(fill_behind_held_worker(tasks, gate, filler));
    HeldCoverage held;
    held.gate = &gate;
    held.coverage.runs_of.assign(100, 0);
    parallel_for(tasks, 100, 1, held, cover_and_open);
    for (size_t i = 0; i < 100; ++i)
        ASSERT_EQ(held.coverage.runs_of[i], 1) << "index " << i;
    EXPECT_EQ(held.coverage.runs.size(), 2u);
    EXPECT_EQ(filler, 3); // the ring of 4 holds 3, the gate's record already taken
}
