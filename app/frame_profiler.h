// The overlay build's frame profiler: every tenth frame it records coloured,
// time-stamped marks per thread lane and draws the last recorded frame as bars.
// Lanes: 0 ... N-1 the workers, N the main thread, N+1 rooms, N+2 physics,
// N+3 lock waits (N = worker_threads). `mark` may be called from any thread;
// the rest from the main thread only. With profiling off everything is a no-op.
#pragma once

#include <cstdint>

class Renderer_c;

namespace FrameProfiler {

void init(int lanes);
void end_frame();
void begin_frame();
void mark(int lane, uint32_t colour);
void draw_bars(Renderer_c& renderer);
const float* history(); // 100 frame durations in 60 Hz frames
// The bars' width in 60 Hz frames, from the history (at least 1).
int bar_scale();
// Overwrites one history entry (tests).
void set_history(int index, float value);

// Lane numbers relative to the worker count.
int main_lane();
int room_lane();
int physics_lane();
int lock_lane();

} // namespace FrameProfiler
