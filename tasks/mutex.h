// The game's lock: a recursive mutex that counts every time it is taken, so
// the overlay can show how much locking a frame does ("Mutex locks"). The
// overlay build also marks the profiler's lock lane around each lock, which
// shows time spent waiting for and holding locks. Any thread may use it.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

// Every Mutex_c::lock and every re-entry by a condition wait adds one. A
// statistic only: nothing decides anything by it, so relaxed increments from
// many threads are enough.
extern std::atomic<int32_t> mutex_lock_count;

// Main thread, at the start of each update.
void reset_mutex_lock_count();
// Any thread; a snapshot for the overlay.
int32_t read_mutex_lock_count();

class Mutex_c {
  public:
    Mutex_c() = default;
    Mutex_c(const Mutex_c&) = delete;
    Mutex_c& operator=(const Mutex_c&) = delete;

    // Any thread; blocks until no other thread holds the lock. The holder may
    // take it again and must release it as often.
    void lock();
    // The holding thread only; never blocks.
    void unlock();

  private:
    std::recursive_mutex mutex;
};

// Holds a Mutex_c for the lifetime of a scope.
class ScopedLock {
  public:
    explicit ScopedLock(Mutex_c& held) : mutex(held) { mutex.lock(); }
    ~ScopedLock() { mutex.unlock(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

  private:
    Mutex_c& mutex;
};
