// A condition variable for Mutex_c. Waiters belong to a generation: a
// broadcast releases exactly the threads already waiting when it was made,
// never one that starts waiting afterwards. Any thread may wait or broadcast.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "tasks/mutex.h"

class Condition_c {
  public:
    Condition_c() = default;
    Condition_c(const Condition_c&) = delete;
    Condition_c& operator=(const Condition_c&) = delete;

    // Any thread holding `outer` exactly once; releases it while blocked and
    // returns with it held again, after a broadcast made since the call began.
    // Re-taking `outer` counts as a lock.
    void wait(Mutex_c& outer);
    // Any thread, with or without the waiters' lock; never blocks for long.
    // Releases every thread waiting at the time of the call; with no waiter
    // it does nothing at all.
    void broadcast();
    // Any thread; how many threads are waiting right now (for tests).
    int32_t waiter_count() const;

  private:
    mutable std::mutex state_lock;
    std::condition_variable released;
    int32_t waiters = 0;
    // Unsigned so that it wraps instead of overflowing; only equality matters.
    uint32_t generation = 0;
};
