// The calling thread's processor time in seconds. Benchmarks that time part
// of an iteration themselves use it rather than the wall clock: the machines
// are shared, and time spent preempted is not the code's.
#pragma once

#include <time.h>

inline double thread_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
