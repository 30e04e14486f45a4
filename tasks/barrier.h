// A reusable meeting point for a fixed number of threads: nobody leaves until
// everyone has arrived. Two halves alternate so that a thread which passes and
// comes straight back counts itself in the other half and cannot disturb the
// threads still leaving. Used by the task scheduler's workers.
#pragma once

#include <atomic>
#include <cstdint>

#include "tasks/condition.h"
#include "tasks/mutex.h"

class Barrier_c {
  public:
    // A count of 1 lets every arrival straight through (0 or less as well).
    explicit Barrier_c(int count);
    Barrier_c(const Barrier_c&) = delete;
    Barrier_c& operator=(const Barrier_c&) = delete;

    // Any of the `count` participating threads; blocks until all `count` have
    // arrived at this passage. Taking the half's lock counts as a lock.
    void wait();

  private:
    struct Half {
        Mutex_c lock;
        int32_t remaining = 0;
        Condition_c all_arrived;
    };

    int32_t count;
    Half halves[2];
    // Which half the next arrival joins. It is flipped by the last arrival
    // under the old half's lock before anyone leaves, and every thread that
    // reads it next has re-taken that lock first, so relaxed loads see the
    // flip; it only needs to be atomic because arrivals read it unlocked.
    std::atomic<int32_t> current{0};
};
