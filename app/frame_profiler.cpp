#include "app/frame_profiler.h"

#include "app/app_options.h"

// Recording and the bars arrive with the overlay build's instruments; until
// then the profiler keeps its lane layout and history and records nothing.
namespace FrameProfiler {
namespace {
float frame_history[100] = {};
int lane_count = 0;
} // namespace

void init(int lanes) { lane_count = lanes; }
void end_frame() {}
void begin_frame() {}
void mark(int, uint32_t) {}
void draw_bars(Renderer_c&) {}
const float* history() { return frame_history; }

int main_lane() { return app_options.worker_threads; }
int room_lane() { return app_options.worker_threads + 1; }
int physics_lane() { return app_options.worker_threads + 2; }
int lock_lane() { return app_options.worker_threads + 3; }

} // namespace FrameProfiler
