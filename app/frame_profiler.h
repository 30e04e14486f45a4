// The overlay build's frame profiler: every tenth frame it records coloured,
// time-stamped marks per thread lane and draws the last recorded frame as bars.
// Lanes: 0 ... N-1 the workers, N the main thread, N+1 rooms, N+2 physics,
// N+3 lock waits (N = worker_threads). The subsystems below the app mark
// through core/profile_marks.h, whose negative shared lanes land on N ... N+3:
// `init` installs `mark` as that sink while profiling is on. `mark` may be
// called from any thread; the rest from the main thread only. With profiling
// off everything is a no-op.
//
// Data flows one way: marks fill the recording buffers during a recorded
// frame; the next frame's `end_frame` copies them to the shown buffers, which
// `draw_bars` turns into boxes. Every buffer is fixed: nothing allocates.
#pragma once

#include <cstdint>

class Renderer_c;

namespace FrameProfiler {

constexpr int MAX_LANES = 64;
constexpr int EVENTS_PER_LANE = 10240;
constexpr int PERIOD = 10;   // one frame in ten is recorded
constexpr int HISTORY = 100; // frame durations kept

// One mark of the shown frame: counter ticks since the frame began, and the
// colour as 0xRRGGBB.
struct Event {
    uint32_t time = 0;
    uint32_t colour = 0;
};

// Main thread: `init` once per window, then `end_frame` and `begin_frame` in
// that order near the start of every frame, `draw_bars` after the game's draw.
void init(int lanes);
void end_frame();
void begin_frame();
// Any thread.
void mark(int lane, uint32_t colour);
void draw_bars(Renderer_c& renderer);
const float* history(); // 100 frame durations in 60 Hz frames
// The bars' width in 60 Hz frames, from the history (at least 1).
int bar_scale();
// Overwrites one history entry (tests).
void set_history(int index, float value);

// The last completed recorded frame, as the bars draw it. Main thread.
int shown_count(int lane);
Event shown_event(int lane, int index);

// The counter the profiler reads, and its ticks per second. Tests put a
// scripted clock here; null restores the platform's. Main thread, while no
// other thread marks; takes effect at the next `init`.
using CounterFn = uint64_t (*)();
void use_clock(CounterFn counter, uint64_t frequency);

// Lane numbers relative to the worker count.
int main_lane();
int room_lane();
int physics_lane();
int lock_lane();

} // namespace FrameProfiler
