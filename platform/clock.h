// Time sources: a high-resolution counter for the frame clock and the
// profiler, and a millisecond tick count for the window loop's bookkeeping.
// Safe from any thread.
#pragma once

#include <cstdint>

uint64_t performance_counter();
uint64_t performance_frequency(); // counts per second
uint32_t tick_count();            // milliseconds, wraps after 49 days
