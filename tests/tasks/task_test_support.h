// Small helpers shared by the scheduler tests: a gate a task can be held at,
// a call that counts its runs, and a ring filled behind a held worker.
#pragma once

#include <atomic>
#include <cstddef>
#include <thread>

#include "tasks/task_manager.h"

// A task held at a gate lets a test fill the queue behind a busy worker.
struct Gate {
    std::atomic<bool> entered{false};
    std::atomic<bool> open{false};

    void pass() {
        entered.store(true);
        while (!open.load()) {
            std::this_thread::yield();
        }
    }
    void wait_until_entered() const {
        while (!entered.load()) {
            std::this_thread::yield();
        }
    }
};

inline void hold_at_gate(Gate& gate, size_t, size_t) {
    gate.pass();
}

// Adds one to a plain int: only safe while one worker runs the tasks, or
// when each task has its own int, which is the point (the drain must
// publish the writes to the main thread).
inline void add_one(int& counter, size_t, size_t) {
    ++counter;
}

// Holds the scheduler's only worker at `gate` and then queues calls adding
// one to `filler` until the ring refuses one: the ring is full until the
// test opens the gate. False when not even the gate's call was taken.
[[nodiscard]] inline bool fill_behind_held_worker(TaskManager_c& tasks, Gate& gate, int& filler) {
    if (!tasks.submit_range(hold_at_gate, gate, 0, 1))
        return false;
    gate.wait_until_entered();
    while (tasks.submit_range(add_one, filler, 0, 1)) {
    }
    return true;
}
