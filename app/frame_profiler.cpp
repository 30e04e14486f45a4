#include "app/frame_profiler.h"

#include "actors/vec3.h"
#include "app/app_options.h"
#include "platform/clock.h"
#include "render/render_batch.h"
#include "render/renderer.h"

#include <atomic>
#include <cmath>

namespace FrameProfiler {
namespace {

constexpr int MAX_LANES = 64;
constexpr int EVENTS_PER_LANE = 10240;
constexpr int PERIOD = 10;
constexpr int HISTORY = 100;

// An event packs its time (low 32 bits of counter ticks since the frame began)
// and its colour into one word, so a mark writes it whole with one store and a
// reader never sees half an event, whichever thread marks.
struct Lane {
    std::atomic<int32_t> claimed{0};
    std::atomic<uint64_t> events[EVENTS_PER_LANE];
};

struct ShownLane {
    int32_t count = 0;
    uint64_t events[EVENTS_PER_LANE];
};

// Fixed buffers: the profiler never allocates.
Lane recording[MAX_LANES];
ShownLane shown[MAX_LANES];
float frame_history[HISTORY] = {};
int history_index = 0;
int lane_count = 0;
// Read by marks on every thread; written by the main thread between frames.
std::atomic<int> frame_counter{0};
std::atomic<uint64_t> frame_start{0};
double frequency = 1.0;

bool enabled() {
    return app_options.overlay() && app_options.profiling != 0;
}

void shaded_box(Renderer_c& renderer, float x0, float y0, float x1, float y1, uint32_t rgb) {
    // Marks give colours as 0xRRGGBB; the renderer takes red in the low byte.
    float r = static_cast<float>((rgb >> 16) & 0xFF) / 255.0f;
    float g = static_cast<float>((rgb >> 8) & 0xFF) / 255.0f;
    float b = static_cast<float>(rgb & 0xFF) / 255.0f;
    uint32_t full = pack_colour(r, g, b, 1.0f);
    uint32_t dark = pack_colour(r * 0.7f, g * 0.7f, b * 0.7f, 1.0f);
    const float uv[2] = {0.0f, 0.0f};
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, true, Vec3(x0, y0), full, uv);
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, false, Vec3(x1, y0), dark, uv);
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, false, Vec3(x0, y1), full, uv);
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, false, Vec3(x1, y1), dark, uv);
}

} // namespace

void init(int lanes) {
    lane_count = lanes < MAX_LANES ? lanes : MAX_LANES;
    frame_counter.store(0, std::memory_order_relaxed);
    for (float& h : frame_history)
        h = 0.0f;
    history_index = 0;
    frame_start.store(performance_counter(), std::memory_order_relaxed);
    frequency = static_cast<double>(performance_frequency());
}

void end_frame() {
    if (frame_counter.load(std::memory_order_relaxed) != 0 || !enabled())
        return;
    uint64_t now = performance_counter();
    frame_history[history_index] = static_cast<float>(
        static_cast<double>(now - frame_start.load(std::memory_order_relaxed)) / frequency * 60.0);
    history_index = (history_index + 1) % HISTORY;
    for (int lane = 0; lane < MAX_LANES; ++lane) {
        int32_t count = recording[lane].claimed.load(std::memory_order_acquire);
        if (count > EVENTS_PER_LANE)
            count = EVENTS_PER_LANE;
        shown[lane].count = count;
        for (int i = 0; i < count; ++i)
            shown[lane].events[i] = recording[lane].events[i].load(std::memory_order_relaxed);
    }
}

void begin_frame() {
    int next = (frame_counter.load(std::memory_order_relaxed) + 1) % PERIOD;
    if (next == 0 && enabled()) {
        for (int lane = 0; lane < lane_count; ++lane)
            recording[lane].claimed.store(0, std::memory_order_relaxed);
        frame_start.store(performance_counter(), std::memory_order_relaxed);
    }
    // Release: a mark that sees the recording frame also sees its cleared lanes.
    frame_counter.store(next, std::memory_order_release);
}

void mark(int lane, uint32_t colour) {
    if (lane < 0 || lane >= MAX_LANES || !enabled())
        return;
    if (frame_counter.load(std::memory_order_acquire) != 0)
        return;
    Lane& target = recording[lane];
    // Relaxed claim: the slot index only has to be unique; the event word is
    // then stored whole, and the copy between frames reads it after the
    // frame's task barrier.
    int32_t slot = target.claimed.fetch_add(1, std::memory_order_relaxed);
    if (slot >= EVENTS_PER_LANE)
        return;
    uint32_t time =
        static_cast<uint32_t>(performance_counter() - frame_start.load(std::memory_order_relaxed));
    target.events[slot].store((static_cast<uint64_t>(time) << 32) | colour,
                              std::memory_order_relaxed);
}

int bar_scale() {
    float sum = 0.0f;
    for (float h : frame_history)
        sum += std::ceil(h);
    int scale = static_cast<int>(std::floor(sum / static_cast<float>(HISTORY)));
    return scale < 1 ? 1 : scale;
}

void draw_bars(Renderer_c& renderer) {
    if (!enabled())
        return;
    float width = renderer.view_width();
    float height = renderer.view_height();
    float margin = 0.01f * width;
    float bar_width = width - 2.0f * margin;
    float lane_height = 0.025f * height;
    float lane_pitch = 0.0375f * height;
    float scale = static_cast<float>(bar_scale());

    renderer.set_projection(false, false);
    renderer.set_texture(-1);
    for (int lane = 0; lane < lane_count; ++lane) {
        float top = margin + static_cast<float>(lane) * lane_pitch;
        shaded_box(renderer, margin, top, margin + bar_width, top + lane_height, 0x000000);
        float x = margin;
        for (int i = 0; i < shown[lane].count; ++i) {
            uint64_t event = shown[lane].events[i];
            double ticks = static_cast<double>(static_cast<uint32_t>(event >> 32));
            float end = margin + static_cast<float>(ticks / frequency * 60.0 / scale) * bar_width;
            shaded_box(renderer, x, top, end, top + lane_height,
                       static_cast<uint32_t>(event & 0xFFFFFFFFu));
            x = end;
        }
    }
    uint32_t white = 0xFFFFFFFFu;
    float bottom = margin + static_cast<float>(lane_count) * lane_pitch;
    for (int i = 0; i <= static_cast<int>(scale); ++i) {
        float x = margin + static_cast<float>(i) / scale * bar_width;
        renderer.add_line_vertex(true, Vec3(x, margin), white);
        renderer.add_line_vertex(false, Vec3(x, bottom), white);
    }
}

const float* history() {
    return frame_history;
}
void set_history(int index, float value) {
    frame_history[index % HISTORY] = value;
}

int main_lane() {
    return app_options.worker_threads;
}
int room_lane() {
    return app_options.worker_threads + 1;
}
int physics_lane() {
    return app_options.worker_threads + 2;
}
int lock_lane() {
    return app_options.worker_threads + 3;
}

} // namespace FrameProfiler
