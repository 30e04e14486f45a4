// What shurivex-sim does with its options (all but --check): reads a replay
// and checks it against the level, runs, writes a recording and prints the
// report. Returns the exit code: 0 after a run, 2 for bad options or a replay
// that is unreadable or recorded on another level, 1 when a recording cannot
// be written. Main thread.
#pragma once

#include "app/headless/sim_options.h"
#include "replay/replay.h"

#include <cstdio>
#include <string>

int run_sim_command(int argc, const char* const* argv, FILE* out, FILE* err);

// Reads the replay `options.replay_file` names and takes its level, seed and
// bot into `options`; false, with why in `error`, when the file is bad, the
// command line disagrees with it, or the level's text is not the one it was
// recorded on.
bool load_replay(SimOptions& options, Replay& replay, std::string& error);
