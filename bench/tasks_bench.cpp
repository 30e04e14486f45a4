// The task scheduler against oneTBB. What the play loop does with the
// scheduler is submit a batch of short calls and wait for all of them (a
// drain: a barrier, a signal and a wait). Timed here, in wall time, on 1 and
// 2 workers: the round trip of a drain with one empty task (what oneTBB
// does with an empty group is return at once, which measures nothing), and
// batches of 100 and 1000 tasks of about 200 ns of arithmetic each. oneTBB does the same work with
// `task_group::run` and `wait` inside an arena of the same number of worker
// threads plus the calling thread, which (as TBB does) joins in while it waits.
#include <benchmark/benchmark.h>

#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/task_arena.h>
#include <oneapi/tbb/task_group.h>

#include <atomic>
#include <chrono>
#include <cstdint>

#include "bench/bench_main.h"
#include "tasks/task_manager.h"

namespace {

// About 200 ns on this machine's cores (the `task_ns` counter of the
// single-task benchmark shows the real figure).
constexpr int WORK_ROUNDS = 120;

std::atomic<uint64_t> sink{0};

inline uint64_t work(uint64_t seed) {
    uint64_t x = seed | 1;
    for (int i = 0; i < WORK_ROUNDS; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
    }
    return x;
}

void empty_task(uintptr_t, uintptr_t, uintptr_t, uintptr_t) {}

void work_task(uintptr_t seed, uintptr_t, uintptr_t, uintptr_t) {
    sink.fetch_add(work(seed), std::memory_order_relaxed);
}

// The work of one task alone, on the calling thread.
void one_task(benchmark::State& state) {
    uint64_t seed = 1;
    for (auto _ : state)
        work_task(seed++, 0, 0, 0);
}

void ours(benchmark::State& state) {
    const int workers = static_cast<int>(state.range(0));
    const int batch = static_cast<int>(state.range(1));
    TaskManager_c tasks(workers, TASK_RING_CAPACITY);
    tasks.drain(); // the workers are up
    uintptr_t seed = 1;
    for (auto _ : state) {
        if (batch == 0)
            tasks.submit_call(empty_task);
        for (int i = 0; i < batch; ++i)
            tasks.submit_call(work_task, seed++);
        tasks.drain();
    }
}

void tbb_group(benchmark::State& state) {
    const int workers = static_cast<int>(state.range(0));
    const int batch = static_cast<int>(state.range(1));
    tbb::global_control limit(tbb::global_control::max_allowed_parallelism,
                              static_cast<size_t>(workers + 1));
    tbb::task_arena arena(workers + 1, 1);
    uint64_t seed = 1;
    arena.execute([&] {
        tbb::task_group group;
        group.run([] {});
        group.wait(); // the workers are up
        for (auto _ : state) {
            if (batch == 0)
                group.run([] {});
            for (int i = 0; i < batch; ++i) {
                uint64_t s = seed++;
                group.run([s] { work_task(s, 0, 0, 0); });
            }
            group.wait();
        }
    });
}

} // namespace

BENCHMARK(one_task)->Unit(benchmark::kNanosecond);
// range(0) workers, range(1) tasks per batch (0: one empty task, the round trip).
BENCHMARK(ours)
    ->ArgNames({"workers", "tasks"})
    ->ArgsProduct({{1, 2}, {0, 100, 1000}})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(tbb_group)
    ->ArgNames({"workers", "tasks"})
    ->ArgsProduct({{1, 2}, {0, 100, 1000}})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

FEZZLE_BENCH_MAIN()
