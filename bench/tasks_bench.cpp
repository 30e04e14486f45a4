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
#include <ctime>
#include <thread>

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

// A task's context: the tasks here need nothing but their own index.
struct NoContext {};

void empty_task(NoContext&, size_t, size_t) {}

// One task's work, seeded by its index.
void work_task(NoContext&, size_t seed, size_t) {
    sink.fetch_add(work(seed), std::memory_order_relaxed);
}

// The work of one task alone, on the calling thread.
void one_task(benchmark::State& state) {
    NoContext none;
    size_t seed = 1;
    for (auto _ : state)
        work_task(none, seed++, 0);
}

void ours(benchmark::State& state) {
    const int workers = static_cast<int>(state.range(0));
    const int batch = static_cast<int>(state.range(1));
    TaskManager_c tasks(workers, TASK_RING_CAPACITY);
    tasks.drain(); // the workers are up
    NoContext none;
    size_t seed = 1;
    for (auto _ : state) {
        if (batch == 0)
            tasks.run_range(empty_task, none, 0, 0);
        for (int i = 0; i < batch; ++i, ++seed)
            tasks.run_range(work_task, none, seed, seed + 1);
        tasks.drain();
    }
}

double process_cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Frames at 60 a second, each a burst of 100 tasks and a drain, as the world
// step ends, then nothing until the next frame. The counter is what the
// workers burn while the frame waits, in per cent of one core per worker:
// with `rest` they sleep at once, without it they poll before they sleep.
void idle_workers_at_60_fps(benchmark::State& state) {
    const int workers = static_cast<int>(state.range(0));
    const bool rest = state.range(1) != 0;
    TaskManager_c tasks(workers, TASK_RING_CAPACITY);
    tasks.drain();
    const auto frame = std::chrono::microseconds(16667);
    double idle_cpu = 0.0;
    double idle_wall = 0.0;
    NoContext none;
    size_t seed = 1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 100; ++i, ++seed)
            tasks.run_range(work_task, none, seed, seed + 1);
        tasks.drain();
        if (rest)
            tasks.rest();
        const double cpu_before = process_cpu_seconds();
        const auto idle_start = std::chrono::steady_clock::now();
        std::this_thread::sleep_until(start + frame);
        idle_cpu += process_cpu_seconds() - cpu_before;
        idle_wall +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - idle_start).count();
    }
    state.counters["idle_core_percent_per_worker"] =
        idle_wall > 0.0 ? 100.0 * idle_cpu / idle_wall / workers : 0.0;
}
BENCHMARK(idle_workers_at_60_fps)
    ->ArgNames({"workers", "rest"})
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->Iterations(120)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void tbb_group(benchmark::State& state) {
    const int workers = static_cast<int>(state.range(0));
    const int batch = static_cast<int>(state.range(1));
    tbb::global_control limit(tbb::global_control::max_allowed_parallelism,
                              static_cast<size_t>(workers + 1));
    tbb::task_arena arena(workers + 1, 1);
    NoContext none;
    size_t seed = 1;
    arena.execute([&] {
        tbb::task_group group;
        group.run([] {});
        group.wait(); // the workers are up
        for (auto _ : state) {
            if (batch == 0)
                group.run([] {});
            for (int i = 0; i < batch; ++i) {
                size_t s = seed++;
                group.run([&none, s] { work_task(none, s, 0); });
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
