// The headless runner's options: which level, how long, on how many worker
// threads, with which bot, and how to report.
#pragma once

#include "replay/replay_bot.h"

#include <cstdint>
#include <string>

struct SimOptions {
    int32_t level = 1;   // 1 ... 20, or 0 with `file`
    std::string file;    // a level file for level 0
    int32_t steps = 600; // simulation steps of 1/60 s (the play bot's default: 18000)
    // A player bot without --steps: the run lasts the level's step limit,
    // 18000 steps or PLAYER_LONG_STEPS on long kill levels (run_simulation
    // reads the level).
    bool player_length = false;
    // End the run as soon as the level ends: won, lost, or the hero dead (the
    // play bot's runs do).
    bool until_end = false;
    // The soak's long play: the hero cannot die and the bot keeps off the
    // exit, so the level goes on for all the steps.
    bool play_on = false;
    // A progress report after every so many steps (0: none).
    int32_t report_every = 0;
    int32_t threads = 0; // worker threads; 0 runs tasks and room building inline
    uint32_t seed = 1;
    SimBot bot = SimBot::Idle;
    // Times the level ends and is restarted with Space along the way, at even
    // intervals of the steps (a soak of the restart path).
    int32_t restarts = 0;
    bool json = false;
    // Write every frame's controls to `record_file`, or play the frames of
    // `replay_file` in place of the bot (its header gives level, seed and bot).
    std::string record_file;
    std::string replay_file;
    // Given on the command line, so a replay's header must agree with them.
    bool level_given = false;
    bool seed_given = false;
    bool bot_given = false;
    // "--help" or "--version" asked: nothing else is read or run.
    bool help = false;
    bool version = false;
};

// A player bot's step limit: five minutes of level time, ten on kill levels
// with PLAYER_LONG_KILLS guards or more to kill.
constexpr int32_t PLAYER_STEPS = 18000;
constexpr int32_t PLAYER_LONG_STEPS = 36000;
constexpr int32_t PLAYER_LONG_KILLS = 15;
int32_t player_step_limit(int32_t kill_target);

// Reads argv[1...]; on a bad option writes why into `error` and returns false.
bool parse_sim_options(int argc, const char* const* argv, SimOptions& options, std::string& error);
