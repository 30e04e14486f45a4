#include "tasks/mutex.h"

#include "core/profile_marks.h"

std::atomic<int32_t> mutex_lock_count{0};

void reset_mutex_lock_count() {
    mutex_lock_count.store(0, std::memory_order_relaxed);
}

int32_t read_mutex_lock_count() {
    return mutex_lock_count.load(std::memory_order_relaxed);
}

void Mutex_c::lock() {
    // The mark before the lock and the one after the unlock bracket the wait
    // and the hold on the profiler's lock lane.
    if (ProfileMarks::installed()) {
        ProfileMarks::mark(ProfileMarks::LOCK_LANE, 0);
    }
    mutex.lock();
    mutex_lock_count.fetch_add(1, std::memory_order_relaxed);
}

void Mutex_c::unlock() {
    mutex.unlock();
    if (ProfileMarks::installed()) {
        ProfileMarks::mark(ProfileMarks::LOCK_LANE, 0xFF0000);
    }
}
