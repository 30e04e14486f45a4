// The replay format: a recorded run, the level it was recorded on (number,
// seed, the hash of the level's text, the bot) and the controls of every
// frame, identical consecutive frames kept once with a repeat count. This
// folder owns the record (here), one frame's controls (replay_frame.h), their
// text (replay_line.h, replay_number.h) and the file (replay_file.h); the
// headless runner (--record, --replay) and the game (-record, -replay,
// -timedemo, the best runs and their ghosts) both read and write it, and it
// knows neither: it sees only the input devices' record and the key bindings.
//
// Data flows one way each time: devices -> frames -> text when recording,
// text -> frames -> devices when playing back. A replay belongs to the thread
// that made it: the main thread, or the thread a ghost is made on, which
// plays its own copy of a best run.
#pragma once

#include "input/key_bindings.h"
#include "replay/replay_bot.h"
#include "replay/replay_frame.h"

#include <cstdint>
#include <vector>

// The most times one line may repeat its frame, and the most frames a replay
// may hold (the runner's own longest run).
inline constexpr int32_t MAX_REPLAY_REPEAT = 1000000;
inline constexpr int64_t MAX_REPLAY_FRAMES = 100000000;

// `repeat` frames with the controls controls[first ... first + count).
struct ReplayRun {
    int32_t repeat = 1;
    uint32_t first = 0;
    uint32_t count = 0;

    bool operator==(const ReplayRun& other) const {
        return repeat == other.repeat && first == other.first && count == other.count;
    }
};

struct Replay {
    int32_t level = 1;
    uint32_t seed = 1;
    uint64_t level_hash = 0;
    SimBot bot = SimBot::Idle;
    // A recording of the player's own play (a best run): each frame holds its
    // timing and rooms (ReplayFrameTiming), and the header the texture
    // quality (it decides how many branches a tree draws, and so the numbers
    // a room's later objects get) and the controls he had bound.
    bool live = false;
    int32_t texture_quality = 2;
    KeyBindings bindings;
    std::vector<ReplayControl> controls;
    std::vector<ReplayRun> runs;
    int64_t frames = 0;

    bool operator==(const Replay& other) const;
};

// Adds one frame, as one more repeat of the last line when it holds the same
// controls. False (and nothing added) once the replay holds MAX_REPLAY_FRAMES.
bool append_frame(Replay& replay, const InputDeviceState& devices, bool restart);
// The same for a frame of the player's own play, with its timing and the
// rooms it took in.
bool append_frame(Replay& replay, const InputDeviceState& devices, const ReplayFrameTiming& timing,
                  const int32_t* rooms, size_t room_count);

// Walks a replay's frames in order, one per call.
class ReplayPlayer_c {
  public:
    explicit ReplayPlayer_c(const Replay& replay) : replay(replay) {}
    // The next frame's devices and restart; false after the last frame.
    bool next(InputDeviceState& devices, bool& restart);
    // ... and its timing and rooms (`rooms` cleared first).
    bool next(InputDeviceState& devices, bool& restart, ReplayFrameTiming& timing,
              std::vector<int32_t>& rooms);

  private:
    const Replay& replay;
    std::vector<int32_t> rooms_scratch; // for the callers that want no rooms
    size_t run = 0;
    int32_t played_in_run = 0;
};
