// Counts heap allocations for the tests that promise none. A test program
// that compiles allocation_counter.cpp replaces the global operator new (every
// form) with one that counts the calls the counting thread makes between
// start and stop; other threads (the job thread, test frameworks' helpers)
// are never counted. With FEZZLE_ALLOCATION_TRACE set in the environment,
// each counted allocation also prints its size and stack to stderr.
#pragma once

// Starts counting this thread's allocations from zero.
void start_counting_allocations();
// Stops counting and returns how many allocations this thread made since the start.
long stop_counting_allocations();
