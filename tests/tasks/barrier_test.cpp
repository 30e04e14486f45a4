#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "tasks/barrier.h"

namespace {

// Runs `threads` threads through the barrier `passages` times and returns
// how often a thread past passage k saw another not yet arrived at k, or
// already beyond arriving at k + 1.
int count_overtakes(int threads, int passages) {
    Barrier_c barrier(threads);
    auto arrived = std::make_unique<std::atomic<int>[]>(static_cast<size_t>(threads));
    std::atomic<int> faults{0};
    std::vector<std::thread> runners;
    for (int t = 0; t < threads; ++t) {
        runners.emplace_back([&, t] {
            for (int passage = 1; passage <= passages; ++passage) {
                arrived[t].store(passage);
                barrier.wait();
                for (int other = 0; other < threads; ++other) {
                    const int seen = arrived[other].load();
                    if (seen < passage || seen > passage + 1) {
                        faults.fetch_add(1);
                    }
                }
            }
        });
    }
    for (auto& runner : runners) {
        runner.join();
    }
    return faults.load();
}

} // namespace

class BarrierPassagesTest : public ::testing::TestWithParam<int> {};

// Two threads stress the alternating halves most: one that passes and comes
// straight back must count itself in the next passage, not release the
// partner still leaving the last one.
TEST_P(BarrierPassagesTest, AThousandPassagesNeverLetAThreadAhead) {
    EXPECT_EQ(count_overtakes(GetParam(), 1000), 0);
}

INSTANTIATE_TEST_SUITE_P(Threads, BarrierPassagesTest, ::testing::Values(2, 3, 4));

TEST(BarrierTest, ASingleParticipantPassesStraightThroughCountingItsLock) {
    Barrier_c barrier(1);
    reset_mutex_lock_count();
    for (int i = 0; i < 3; ++i) {
        barrier.wait();
    }
    EXPECT_EQ(read_mutex_lock_count(), 3);
}
