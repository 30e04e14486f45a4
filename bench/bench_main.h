// The entry point of every Google Benchmark program here. The process-wide
// options start as the overlay build's, whose profiler marks every lock and
// task; the benchmarks measure the release game, so they switch to the
// release variant (inline tasks where a benchmark builds its scheduler with
// no workers) before anything runs, and seed the game's random numbers so
// every run builds the same scenes.
#pragma once

#include <benchmark/benchmark.h>

#include <time.h>

#include "app/app_options.h"
#include "core/random.h"

// The calling thread's processor time in seconds. The benchmarks that time
// part of an iteration themselves use it rather than the wall clock: the
// machines are shared, and time spent preempted is not the code's.
inline double thread_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline int fezzle_bench_main(int argc, char** argv) {
    app_options.variant = BuildVariant::Release;
    app_options.profiling = 0;
    game_srand(1985);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#define FEZZLE_BENCH_MAIN()                                                                        \
    int main(int argc, char** argv) {                                                              \
        return fezzle_bench_main(argc, argv);                                                      \
    }
