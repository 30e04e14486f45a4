/*
 * Builds a replay frame by frame and walks it back. Each append_frame writes the frame's controls
 * to the end of the shared controls list, then close_frame either folds them into the last run,
 * dropping them again, or opens a new run over them. ReplayPlayer_c reads the runs in order,
 * playing each one repeat times.
 */
#include "replay/replay.h"

#include <algorithm>

// Equality compares the stored runs and controls as they stand, so the same frames split into runs
// differently compare unequal.
bool Replay::operator==(const Replay& other) const {
    return level == other.level && seed == other.seed && level_hash == other.level_hash &&
           bot == other.bot && live == other.live && texture_quality == other.texture_quality &&
           bindings == other.bindings && controls == other.controls && runs == other.runs &&
           frames == other.frames;
}

namespace {

// The frame's controls from `first` on are on the list: one more repeat of
// the last line when they equal its controls, else a line of their own.
void close_frame(Replay& replay, size_t first) {
    // Example: the last run has first 0, count 3; this frame wrote 3 controls at 3 ... 5. If they
    // equal 0 ... 2, repeat grows and the list is cut back to 3.
    const size_t count = replay.controls.size() - first;
    ++replay.frames;
    if (!replay.runs.empty()) {
        ReplayRun& last = replay.runs.back();
        const auto begin = replay.controls.begin();
        if (last.repeat < MAX_REPLAY_REPEAT && last.count == count &&
            std::equal(begin + last.first, begin + last.first + count, begin + first)) {
            ++last.repeat;
            replay.controls.resize(first);
            return;
        }
    }
    replay.runs.push_back({1, static_cast<uint32_t>(first), static_cast<uint32_t>(count)});
}

} // namespace

bool append_frame(Replay& replay, const InputDeviceState& devices, bool restart) {
    if (replay.frames >= MAX_REPLAY_FRAMES)
        return false;
    const size_t first = replay.controls.size();
    append_controls(devices, restart, replay.controls);
    close_frame(replay, first);
    return true;
}

bool append_frame(Replay& replay, const InputDeviceState& devices, const ReplayFrameTiming& timing,
                  const int32_t* rooms, size_t room_count) {
    if (replay.frames >= MAX_REPLAY_FRAMES)
        return false;
    const size_t first = replay.controls.size();
    // Timing and rooms go before the controls, and at most MAX_REPLAY_ROOMS_A_FRAME rooms are
    // kept.
    append_timing(timing, rooms, std::min(room_count, MAX_REPLAY_ROOMS_A_FRAME), replay.controls);
    append_controls(devices, false, replay.controls);
    close_frame(replay, first);
    return true;
}

bool ReplayPlayer_c::next(InputDeviceState& devices, bool& restart) {
    ReplayFrameTiming timing;
    return next(devices, restart, timing, rooms_scratch);
}

bool ReplayPlayer_c::next(InputDeviceState& devices, bool& restart, ReplayFrameTiming& timing,
                          std::vector<int32_t>& rooms) {
    // Runs whose repeats are used up, and any run with a repeat of zero or less, are passed over.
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
    // Example: 10 controls, first 12, count 5 gives first 10, count 0.
    const size_t count = std::min<size_t>(current.count, available - first);
    devices = apply_controls(replay.controls.data() + first, count, restart);
    timing = read_timing(replay.controls.data() + first, count, rooms);
    ++played_in_run;
    return true;
}
