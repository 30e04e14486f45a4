// Time sources: a high-resolution counter for the frame clock and the
// profiler, and a millisecond tick count for the window loop's bookkeeping.
// Safe from any thread.
#pragma once

#include <cstdint>

uint64_t performance_counter();
uint64_t performance_frequency(); // counts per second
uint32_t tick_count();            // milliseconds, wraps after 49 days

// Sleeps `counts` of performance_counter(), closely: the system sleeps most
// of it (its wake-ups come late by up to a fraction of a millisecond), and the
// rest is spent yielding, so that paced frames keep an even rhythm.
void sleep_counts(uint64_t counts);
