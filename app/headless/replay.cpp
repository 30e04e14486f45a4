/*
 * Stores a replay's frames run-length encoded and plays them back. append_frame turns one frame's
 * devices into controls at the end of `controls`, then either counts them as one more repeat of
 * the last run or opens a new run over them. ReplayPlayer_c::next keeps a cursor, `run` and
 * `played_in_run`, and rebuilds each run's devices `repeat` times before moving on. Equality
 * compares the header and the encoded form, so two replays with the same frames but split into
 * runs differently are not equal.
 */
#include "app/headless/replay.h"

#include <algorithm>

bool Replay::operator==(const Replay& other) const {
    return level == other.level && seed == other.seed && level_hash == other.level_hash &&
           bot == other.bot && controls == other.controls && runs == other.runs &&
           frames == other.frames;
}

bool append_frame(Replay& replay, const InputDeviceState& devices, bool restart) {
    // At the cap, the frame is refused and the replay is left as it was, so the caller can see
    // that frames were dropped.
    if (replay.frames >= MAX_REPLAY_FRAMES)
        return false;
    // The new frame's controls start here; they are appended first, and dropped again if they
    // match the last run.
    const size_t first = replay.controls.size();
    append_controls(devices, restart, replay.controls);
    const size_t count = replay.controls.size() - first;
    ++replay.frames;
    if (!replay.runs.empty()) {
        ReplayRun& last = replay.runs.back();
        const auto begin = replay.controls.begin();
        // Example: three frames each holding one key and the pointer give one run with repeat 3
        // and a single copy of those controls. A frame with no controls matches an earlier frame
        // with none, since equal empty ranges compare true.
        if (last.repeat < MAX_REPLAY_REPEAT && last.count == count &&
            std::equal(begin + last.first, begin + last.first + count, begin + first)) {
            ++last.repeat;
            // The copy just appended is dropped, so `controls` keeps one copy per run.
            replay.controls.resize(first);
            return true;
        }
    }
    // A new run starts at repeat 1 and points at the controls just appended.
    replay.runs.push_back({1, static_cast<uint32_t>(first), static_cast<uint32_t>(count)});
    return true;
}

bool ReplayPlayer_c::next(InputDeviceState& devices, bool& restart) {
    // Skips runs already played in full, and any run whose repeat is 0, so the cursor always lands
    // on a run with frames left.
    while (run < replay.runs.size() && played_in_run >= replay.runs[run].repeat) {
        ++run;
        played_in_run = 0;
    }
    if (run >= replay.runs.size())
        return false;
    const ReplayRun& current = replay.runs[run];
    // A run that names controls past the end holds none: a hand-built replay
    // cannot send the player out of the array.
    const size_t available = replay.controls.size();
    const size_t first = std::min<size_t>(current.first, available);
    // `first` is clamped first, so `available - first` cannot wrap below zero.
    const size_t count = std::min<size_t>(current.count, available - first);
    devices = apply_controls(replay.controls.data() + first, count, restart);
    ++played_in_run;
    return true;
}
