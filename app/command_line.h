// Reading the command line into the process-wide options, and working out how
// many worker threads to start. Main thread, once at start-up.
#pragma once

#include "app/app_options.h"

// Fills `options` from argv[1...]: "-w", "-tm", "-tl", "-t N", "-l file",
// matched without regard to case, first match wins, anything else skipped.
// The single-threaded variant has no "-t". A "-l" file is read whole or not at all.
void parse_command_line(int argc, const char* const* argv, AppOptions& options);

// Processors this process may run on (its CPU affinity), or 0 when unknown.
int count_processors();

// Leaves one processor to the main thread: processors - 1, at least 1. Only
// when "-t" did not decide already; the inline variant starts no workers.
void work_out_worker_threads(AppOptions& options, int processors);
