// The headless runner: the real play update of one level with a bot at the
// controls, without a window, sound or GL replay. Tests, benchmarks and level
// authors drive the game logic through it. With no worker threads, tasks run
// inline and every room build finishes before the next frame, so a fixed seed
// gives the same report on every run (but for the timing and memory fields).
#pragma once

#include "app/headless/sim_options.h"
#include "replay/replay.h"

#include <functional>
#include <string>

struct SimReport {
    int32_t level = 0;
    int32_t steps = 0;
    int32_t threads = 0;
    uint32_t seed = 0;
    SimBot bot = SimBot::Idle;
    double wall_ms = 0.0;
    double ms_per_step = 0.0;
    double max_step_ms = 0.0;
    int32_t rooms = 0;
    int32_t retired_rooms = 0;
    int32_t visible_rooms = 0;
    int32_t objects = 0;
    int32_t guards_alive = 0;
    int32_t kills = 0;
    int32_t kill_target = 0;
    bool exit_open = false;
    bool won = false;
    bool lost = false;
    bool hero_found = false;
    bool hero_alive = false;
    float hero_x = 0.0f;
    float hero_y = 0.0f;
    float level_time = 0.0f;
    long peak_rss_kb = 0;
    int32_t restarts = 0;
    int32_t thrown_alive = 0;    // rocks, shurikens and bombs alive at the end
    int32_t thrown_unlisted = 0; // those of them in no room's `spawned` list
    // The mean step of the run's first and last 3600 steps (the whole run
    // when it is shorter), timed around the game's update alone.
    double ms_per_step_first_minute = 0.0;
    double ms_per_step_last_minute = 0.0;
    int32_t max_rooms = 0;   // the most rooms alive at the end of any frame
    int64_t frames = 0;      // frames run, steps or none (not in the printed report)
    uint64_t world_hash = 0; // app/headless/world_hash.h
};

// Where a run's frames come from besides the bot, and where they go.
struct SimTape {
    const Replay* play = nullptr; // played in place of the bot, to its last frame
    Replay* record = nullptr;     // gets the header and every frame of the run
    // With `options.report_every`: called with a report of the world so far
    // after every so many steps, its step figures those of that stretch.
    std::function<void(const SimReport&)> progress;
};

// Runs `options.steps` steps of play, or the frames of `tape.play`. Main
// thread; changes the process-wide options (worker count, build variant, the
// "-l" level text) for the run.
SimReport run_simulation(const SimOptions& options, const SimTape& tape = {});

// The hash of the text `options` would play (reads the --file as the run does).
uint64_t sim_level_hash(const SimOptions& options);
// The steps the run plays at most: --steps, or the player's limit of the level.
int32_t sim_step_limit(const SimOptions& options);

// One JSON object, or a few readable lines.
std::string format_report(const SimReport& report, bool json);
// A progress report (SimTape::progress) as one JSON object or one line.
std::string format_progress(const SimReport& report, bool json);
