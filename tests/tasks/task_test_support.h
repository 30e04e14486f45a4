// Small helpers shared by the scheduler tests: a gate a task can be held at,
// and ways to pass test state through the pointer-sized task arguments.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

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

template <typename T> uintptr_t as_word(T* pointer) {
    return reinterpret_cast<uintptr_t>(pointer);
}

template <typename T> T* from_word(uintptr_t word) {
    return reinterpret_cast<T*>(word);
}

inline void hold_at_gate(uintptr_t gate, uintptr_t, uintptr_t, uintptr_t) {
    from_word<Gate>(gate)->pass();
}

// Adds one to a plain int: only safe while one worker runs the tasks, or
// when each task has its own int, which is the point (the drain must
// publish the writes to the main thread).
inline void add_one(uintptr_t counter, uintptr_t, uintptr_t, uintptr_t) {
    ++*from_word<int>(counter);
}
