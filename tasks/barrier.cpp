#include "tasks/barrier.h"

Barrier_c::Barrier_c(int count) : count(count) {
    halves[0].remaining = count;
    halves[1].remaining = count;
}

void Barrier_c::wait() {
    if (count <= 0) {
        return; // nobody to meet
    }
    Half& half = halves[current.load(std::memory_order_relaxed)];
    half.lock.lock();
    if (half.remaining != 1) {
        --half.remaining;
        // The last arrival restores the counter; that, not the wake-up, is
        // what lets a waiter go.
        while (half.remaining != count) {
            half.all_arrived.wait(half.lock);
        }
    } else if (count != 1) {
        half.remaining = count;
        current.store(1 - current.load(std::memory_order_relaxed), std::memory_order_relaxed);
        half.all_arrived.broadcast();
    }
    half.lock.unlock();
}
