// Holds a background job inside its run until the test lets it go, so a
// test can make requests while a job is running. Any thread.
#pragma once

#include <condition_variable>
#include <mutex>

struct JobGate {
    std::mutex lock;
    std::condition_variable changed;
    bool entered = false;
    bool open = false;

    // The job's side: says it has entered, then waits for `release`.
    void pass() {
        std::unique_lock<std::mutex> held(lock);
        entered = true;
        changed.notify_all();
        changed.wait(held, [this] { return open; });
    }
    void wait_until_entered() {
        std::unique_lock<std::mutex> held(lock);
        changed.wait(held, [this] { return entered; });
    }
    void release() {
        std::lock_guard<std::mutex> held(lock);
        open = true;
        changed.notify_all();
    }
    // Closed again and not entered, for the next job.
    void reset() {
        std::lock_guard<std::mutex> held(lock);
        entered = false;
        open = false;
    }
};
