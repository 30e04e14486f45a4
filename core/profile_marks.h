// Where the subsystems leave their profiler marks: coloured, time-stamped
// points on a lane of the overlay build's frame profiler. The scheduler, the
// locks, the renderer and the world step mark through here; the app installs
// its profiler as the one sink at start-up. With no sink installed (release
// builds, the headless runner, the tests) a mark is one atomic load and
// nothing else.
//
// Lanes 0 ... N-1 belong to the workers; the shared lanes below are negative
// and the sink places them after the workers, so no caller needs the worker
// count. `mark` and `installed` may be called from any thread; `install` from
// the main thread while no other thread marks.
#pragma once

#include <cstdint>

namespace ProfileMarks {

constexpr int MAIN_LANE = -1;
constexpr int ROOM_LANE = -2;
constexpr int PHYSICS_LANE = -3;
constexpr int LOCK_LANE = -4;

using Sink = void (*)(int lane, uint32_t colour);

// Null removes the sink.
void install(Sink sink);
bool installed();
// Colour as 0xRRGGBB.
void mark(int lane, uint32_t colour);

// While it lives, marks made on this thread are dropped: a game played
// beside the player's (a best run's ghost) would write into his lanes.
class Silence {
  public:
    Silence();
    ~Silence();
    Silence(const Silence&) = delete;
    Silence& operator=(const Silence&) = delete;

  private:
    bool was_silent;
};

} // namespace ProfileMarks
