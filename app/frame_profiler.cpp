#include "app/frame_profiler.h"

#include "app/app_options.h"
#include "core/colour.h"
#include "core/profile_marks.h"
#include "core/vec3.h"
#include "platform/clock.h"
#include "render/render_batch.h"
#include "render/renderer.h"

#include <atomic>
#include <cmath>

namespace FrameProfiler {
namespace {

// A mark first claims a slot, then stores its event whole (time and colour in
// one word) and last stamps the slot with the number of the recording it
// belongs to. The copy between frames takes only slots stamped for the frame
// that just ended, so a mark still under way on another thread (the job
// thread is not drained with the workers) is left out rather than shown half
// written or with a stale event from ten frames ago.
struct Lane {
    std::atomic<int32_t> claimed{0};
    std::atomic<uint64_t> events[EVENTS_PER_LANE];
    std::atomic<uint32_t> stamps[EVENTS_PER_LANE];
};

struct ShownLane {
    int32_t count = 0;
    Event events[EVENTS_PER_LANE];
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
// Counts recordings; never reset, so no stamp left from an earlier one matches.
std::atomic<uint32_t> recording_number{0};
double frequency = 1.0;

std::atomic<CounterFn> scripted_counter{nullptr};
uint64_t scripted_frequency = 1;

uint64_t counter_now() {
    CounterFn counter = scripted_counter.load(std::memory_order_relaxed);
    return counter != nullptr ? counter() : performance_counter();
}

bool enabled() {
    return app_options.overlay() && app_options.profiling != 0;
}

// Clears the lanes and opens a new recording from now.
void start_recording(int lanes) {
    for (int lane = 0; lane < lanes; ++lane)
        recording[lane].claimed.store(0, std::memory_order_relaxed);
    recording_number.fetch_add(1, std::memory_order_relaxed);
    frame_start.store(counter_now(), std::memory_order_relaxed);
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
    lane_count = lanes < 0 ? 0 : (lanes < MAX_LANES ? lanes : MAX_LANES);
    for (float& h : frame_history)
        h = 0.0f;
    history_index = 0;
    for (ShownLane& lane : shown)
        lane.count = 0;
    frequency = scripted_counter.load(std::memory_order_relaxed) != nullptr
                    ? static_cast<double>(scripted_frequency)
                    : static_cast<double>(performance_frequency());
    // A window made again starts from empty lanes, not from the last one's.
    start_recording(MAX_LANES);
    frame_counter.store(0, std::memory_order_release);
    ProfileMarks::install(enabled() && lane_count > 0 ? &mark : nullptr);
}

void end_frame() {
    if (frame_counter.load(std::memory_order_relaxed) != 0 || !enabled())
        return;
    uint64_t now = counter_now();
    frame_history[history_index] = static_cast<float>(
        static_cast<double>(now - frame_start.load(std::memory_order_relaxed)) / frequency * 60.0);
    history_index = (history_index + 1) % HISTORY;
    const uint32_t number = recording_number.load(std::memory_order_relaxed);
    for (int lane = 0; lane < MAX_LANES; ++lane) {
        const Lane& from = recording[lane];
        int32_t claimed = from.claimed.load(std::memory_order_acquire);
        if (claimed > EVENTS_PER_LANE)
            claimed = EVENTS_PER_LANE;
        int32_t count = 0;
        for (int32_t i = 0; i < claimed; ++i) {
            if (from.stamps[i].load(std::memory_order_acquire) != number)
                continue; // claimed but not written yet
            uint64_t event = from.events[i].load(std::memory_order_relaxed);
            shown[lane].events[count++] = Event{static_cast<uint32_t>(event >> 32),
                                                static_cast<uint32_t>(event & 0xFFFFFFFFu)};
        }
        shown[lane].count = count;
    }
}

void begin_frame() {
    int next = (frame_counter.load(std::memory_order_relaxed) + 1) % PERIOD;
    if (next == 0 && enabled())
        start_recording(lane_count);
    // Release: a mark that sees the recording frame also sees its cleared lanes.
    frame_counter.store(next, std::memory_order_release);
}

void mark(int lane, uint32_t colour) {
    // The shared lanes come as negative numbers and follow the workers' lanes.
    if (lane < 0)
        lane = app_options.worker_threads - 1 - lane;
    if (lane < 0 || lane >= MAX_LANES || !enabled())
        return;
    if (frame_counter.load(std::memory_order_acquire) != 0)
        return;
    const uint32_t number = recording_number.load(std::memory_order_relaxed);
    Lane& target = recording[lane];
    // The slot index only has to be unique; the stamp, stored after the
    // event, is what makes the slot count.
    int32_t slot = target.claimed.fetch_add(1, std::memory_order_relaxed);
    if (slot < 0 || slot >= EVENTS_PER_LANE)
        return; // full (the claim count wraps only after 2^31 dropped marks)
    uint32_t time =
        static_cast<uint32_t>(counter_now() - frame_start.load(std::memory_order_relaxed));
    target.events[slot].store((static_cast<uint64_t>(time) << 32) | colour,
                              std::memory_order_relaxed);
    target.stamps[slot].store(number, std::memory_order_release);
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
            const Event& event = shown[lane].events[i];
            double seconds = static_cast<double>(event.time) / frequency;
            float end = margin + static_cast<float>(seconds * 60.0 / scale) * bar_width;
            shaded_box(renderer, x, top, end, top + lane_height, event.colour);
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
    frame_history[((index % HISTORY) + HISTORY) % HISTORY] = value;
}

int shown_count(int lane) {
    return lane >= 0 && lane < MAX_LANES ? shown[lane].count : 0;
}
Event shown_event(int lane, int index) {
    if (lane < 0 || lane >= MAX_LANES || index < 0 || index >= shown[lane].count)
        return Event{};
    return shown[lane].events[index];
}

void use_clock(CounterFn counter, uint64_t ticks_per_second) {
    scripted_frequency = ticks_per_second > 0 ? ticks_per_second : 1;
    scripted_counter.store(counter, std::memory_order_relaxed);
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
