// The entry point of every Google Benchmark program here. The process-wide
// options start as the overlay build's, whose profiler marks every lock and
// task; the benchmarks measure the release game, so they switch to the
// release variant (inline tasks where a benchmark builds its scheduler with
// no workers) before anything runs, and seed the game's random numbers so
// every run builds the same scenes.
#pragma once

#include <benchmark/benchmark.h>

#include "app/app_options.h"
#include "core/random.h"
#include "support/fake_world.h"
#include "support/thread_clock.h"

// The benchmarks' world: guards wait for the player, as on a level before the
// first key press, and what actors queue is deleted at once, unread.
inline void quiet_bench_world(FakeWorld_c& world) {
    world.acted = false;
    world.record = false;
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
