// The game step of every built-in level, as the headless runner plays it: the
// fight bot at the controls, no window, a null graphics backend. After a
// warm-up the time of every frame's update is taken and divided among the
// steps it ran, which is also how shurivex-sim finds its longest step; here
// the warm-up is left out, so the room builds and first contacts of a level's
// opening seconds do not count. One JSON line per level, thread count and
// repetition, for tools/bench/bench_report.py.
//
// With --ghost FILE a best run's ghost is made beside every level played, from
// the replay FILE, as the game makes one beside the player (on its own thread,
// keeping ahead of the level's steps): the step with a ghost against without.
//
//   game_step_bench [--levels A-B] [--threads 0,1,2] [--warmup STEPS]
//                   [--steps STEPS] [--repetitions N] [--bot idle|right|fight]
//                   [--ghost FILE]
#include "app/ghost_maker.h"
#include "app/headless/headless_game.h"
#include "replay/replay_file.h"
#include "support/thread_clock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <time.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct StepRun {
    int level = 1;
    int threads = 0;
    int warmup = 600;
    int steps = 3600;
    SimBot bot = SimBot::Fight;
    const Replay* ghost = nullptr; // made beside the level when set
};

// The calling thread's processor time: on a shared machine a step that was
// merely preempted shows in the wall time but not here.
double thread_cpu_ms() {
    return thread_seconds() * 1e3;
}

struct StepTimes {
    std::vector<double> step_ms; // one entry per measured step
    std::vector<double> cpu_ms;  // the main thread's processor time of the same steps
    int rooms = 0;
    int objects = 0;
    int pairs_max = 0;
};

StepTimes run_level(const StepRun& run) {
    HeadlessGame_c headless(run.level, run.threads);
    Game_c& game = *headless.game;
    std::unique_ptr<GhostMaker_c> ghost;
    if (run.ghost != nullptr)
        ghost = std::make_unique<GhostMaker_c>(*run.ghost, LevelText{});
    StepTimes times;
    times.step_ms.reserve(static_cast<size_t>(run.steps) + 8);
    times.cpu_ms.reserve(static_cast<size_t>(run.steps) + 8);
    const int total = run.warmup + run.steps;
    int steps = 0;
    for (int frame = 0; steps < total && frame < total * 4 + 600; ++frame) {
        double cpu_before = thread_cpu_ms();
        Clock::time_point before = Clock::now();
        int ran = headless.update(run.bot);
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - before).count();
        double cpu = thread_cpu_ms() - cpu_before;
        if (ran > 0 && steps >= run.warmup) {
            for (int i = 0; i < ran; ++i) {
                times.step_ms.push_back(ms / ran);
                times.cpu_ms.push_back(cpu / ran);
            }
            times.pairs_max = std::max(times.pairs_max, game.session().collision_pairs());
        }
        steps += ran;
        if (ghost != nullptr)
            ghost->follow(game.session().steps_since_start());
        headless.finish_frame();
    }
    times.rooms = game.session().rooms().room_count();
    for (const RoomHandle& room : game.session().rooms().rooms())
        times.objects += room->object_count();
    return times;
}

struct Summary {
    double mean = 0.0, median = 0.0, p99 = 0.0, max = 0.0;
};

Summary summarise(std::vector<double> values) {
    Summary s;
    if (values.empty())
        return s;
    std::sort(values.begin(), values.end());
    double sum = 0.0;
    for (double v : values)
        sum += v;
    size_t n = values.size();
    s.mean = sum / static_cast<double>(n);
    s.median = values[n / 2];
    s.p99 = values[std::min(n - 1, n * 99 / 100)];
    s.max = values.back();
    return s;
}

bool parse_range(const char* text, int& low, int& high) {
    if (std::sscanf(text, "%d-%d", &low, &high) == 2)
        return low <= high;
    if (std::sscanf(text, "%d", &low) == 1) {
        high = low;
        return true;
    }
    return false;
}

std::vector<int> parse_list(const char* text) {
    std::vector<int> out;
    std::string s = text;
    size_t at = 0;
    while (at <= s.size()) {
        size_t comma = s.find(',', at);
        out.push_back(std::atoi(s.substr(at, comma - at).c_str()));
        if (comma == std::string::npos)
            break;
        at = comma + 1;
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    int first = 1, last = 20, repetitions = 1;
    std::vector<int> thread_counts = {0, 1, 2};
    StepRun run;
    Replay ghost;
    for (int i = 1; i + 1 < argc; i += 2) {
        const char* key = argv[i];
        const char* value = argv[i + 1];
        if (!std::strcmp(key, "--levels") && parse_range(value, first, last)) {
        } else if (!std::strcmp(key, "--threads")) {
            thread_counts = parse_list(value);
        } else if (!std::strcmp(key, "--warmup")) {
            run.warmup = std::atoi(value);
        } else if (!std::strcmp(key, "--steps")) {
            run.steps = std::atoi(value);
        } else if (!std::strcmp(key, "--repetitions")) {
            repetitions = std::max(1, std::atoi(value));
        } else if (!std::strcmp(key, "--ghost")) {
            std::string error;
            if (!read_replay_file(value, ghost, error)) {
                std::fprintf(stderr, "game_step_bench: %s\n", error.c_str());
                return 2;
            }
            run.ghost = &ghost;
        } else if (!std::strcmp(key, "--bot")) {
            run.bot = !std::strcmp(value, "idle")    ? SimBot::Idle
                      : !std::strcmp(value, "right") ? SimBot::Right
                                                     : SimBot::Fight;
        } else {
            std::fprintf(stderr, "game_step_bench: unknown option %s\n", key);
            return 2;
        }
    }
    // Repetitions go round the whole table, so a burst of noise from the
    // machine's other users spreads over the levels instead of hitting one.
    for (int rep = 0; rep < repetitions; ++rep) {
        for (int level = first; level <= last; ++level) {
            for (int threads : thread_counts) {
                run.level = level;
                run.threads = threads;
                StepTimes t = run_level(run);
                Summary wall = summarise(t.step_ms);
                Summary cpu = summarise(t.cpu_ms);
                std::printf("{\"level\": %d, \"threads\": %d, \"repetition\": %d, \"steps\": %zu, "
                            "\"mean_ms\": %.5f, \"median_ms\": %.5f, \"p99_ms\": %.5f, "
                            "\"max_ms\": %.5f, \"cpu_mean_ms\": %.5f, \"cpu_p99_ms\": %.5f, "
                            "\"cpu_max_ms\": %.5f, \"rooms\": %d, \"objects\": %d, "
                            "\"pairs_max\": %d, \"ghost\": %s}\n",
                            level, threads, rep, t.step_ms.size(), wall.mean, wall.median, wall.p99,
                            wall.max, cpu.mean, cpu.p99, cpu.max, t.rooms, t.objects, t.pairs_max,
                            run.ghost != nullptr ? "true" : "false");
                std::fflush(stdout);
            }
        }
    }
    return 0;
}
