#include "app/frame_profiler.h"

#include "../render/recording_backend.h"
#include "app/app_options.h"
#include "core/profile_marks.h"
#include "render/render_batch.h"
#include "render/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <thread>
#include <vector>

namespace {

// The scripted clock; only the test's main thread advances it.
uint64_t fake_now = 0;
uint64_t fake_counter() {
    return fake_now;
}

// 6000 ticks a second: 100 ticks are one 60 Hz frame.
constexpr uint64_t TICKS_PER_SECOND = 6000;
constexpr uint64_t TICKS_PER_FRAME = 100;
constexpr int LANES = 6; // two workers, main, rooms, physics, locks

class FrameProfilerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = app_options;
        app_options.variant = BuildVariant::Overlay;
        app_options.profiling = 1;
        app_options.worker_threads = 2;
        fake_now = 0;
        FrameProfiler::use_clock(fake_counter, TICKS_PER_SECOND);
        FrameProfiler::init(LANES);
    }
    void TearDown() override {
        FrameProfiler::use_clock(nullptr, 0);
        FrameProfiler::init(0);
        app_options = saved;
    }
    // One pass of the shell's frame start after `ticks` more of the clock.
    void next_frame(uint64_t ticks) {
        fake_now += ticks;
        FrameProfiler::end_frame();
        FrameProfiler::begin_frame();
    }
    // Frames until the next one records (the counter comes round to 0).
    void skip_to_recorded_frame() {
        for (int i = 0; i < FrameProfiler::PERIOD; ++i)
            next_frame(TICKS_PER_FRAME);
    }
    AppOptions saved;
};

// A box the bars drew: its corners and the colours of its two edges.
struct Box {
    float x0, y0, x1, y1;
    uint32_t left, right;
};

struct Bars {
    std::vector<Box> boxes;
    std::vector<float> lines; // x of each vertical line
};

Bars read_bars(const Renderer_c& renderer) {
    Bars bars;
    size_t first = 0;
    for (const RenderCommand& command : renderer.commands()) {
        auto v = renderer.vertices().subspan(first);
        if (command.code == PRIM_TRIANGLE_STRIP && command.count == 4)
            bars.boxes.push_back({v[0].x, v[0].y, v[3].x, v[3].y, v[0].colour, v[1].colour});
        if (command.code == PRIM_LINE_STRIP && command.count == 2) {
            EXPECT_EQ(v[0].x, v[1].x);
            bars.lines.push_back(v[0].x);
        }
        if (command.code < PRIM_LIMIT)
            first += static_cast<size_t>(command.count);
    }
    return bars;
}

std::vector<Box> lane_boxes(const Bars& bars, const Renderer_c& renderer, int lane) {
    float top =
        0.01f * renderer.view_width() + static_cast<float>(lane) * 0.0375f * renderer.view_height();
    std::vector<Box> out;
    for (const Box& box : bars.boxes)
        if (std::abs(box.y0 - top) < 1e-4f)
            out.push_back(box);
    return out;
}

TEST_F(FrameProfilerTest, BarScaleFollowsTheHistory) {
    EXPECT_EQ(FrameProfiler::bar_scale(), 1); // all zero at start-up
    for (int i = 0; i < 100; ++i)
        FrameProfiler::set_history(i, 2.4f); // a 40 ms frame counts as 3
    EXPECT_EQ(FrameProfiler::bar_scale(), 3);
    FrameProfiler::set_history(0, 0.0f); // one short frame: 297 / 100
    EXPECT_EQ(FrameProfiler::bar_scale(), 2);

    RecordingBackend_c backend;
    Renderer_c renderer(backend, true);
    renderer.toggle_fill();
    FrameProfiler::set_history(0, 2.4f);
    FrameProfiler::draw_bars(renderer);
    Bars bars = read_bars(renderer);
    // One white line per 60 Hz frame budget, both ends included.
    float m = 0.01f * renderer.view_width(), b = renderer.view_width() - 2.0f * m;
    ASSERT_EQ(bars.lines.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(bars.lines[i], m + static_cast<float>(i) / 3.0f * b, 1e-4f);
}

// Also: a 40 ms frame stores 2.4.
TEST_F(FrameProfilerTest, RecordsOneFrameInTen) {
    FrameProfiler::use_clock(fake_counter, 1000); // milliseconds
    FrameProfiler::init(LANES);
    next_frame(40); // the frame from start-up is recorded
    EXPECT_NEAR(FrameProfiler::history()[0], 2.4f, 1e-5f);
    for (int frame = 0; frame < 9; ++frame)
        next_frame(40);
    EXPECT_EQ(FrameProfiler::history()[1], 0.0f); // nine frames unrecorded
    next_frame(40);
    EXPECT_NEAR(FrameProfiler::history()[1], 2.4f, 1e-5f);
    EXPECT_EQ(FrameProfiler::history()[2], 0.0f);
}

TEST_F(FrameProfilerTest, MarksLayBoxesFromTheirTimesAndEmptyLanesShowOnlyTheirBackground) {
    fake_now = 50; // half a 60 Hz frame into the recorded frame
    FrameProfiler::mark(2, 0xFF0000);
    fake_now = 100;
    FrameProfiler::mark(2, 0x00FF00);
    FrameProfiler::end_frame(); // one frame long: the bar spans one frame
    ASSERT_EQ(FrameProfiler::shown_count(2), 2);
    EXPECT_EQ(FrameProfiler::shown_event(2, 0).time, 50u);
    EXPECT_EQ(FrameProfiler::shown_event(2, 1).colour, 0x00FF00u);

    RecordingBackend_c backend;
    Renderer_c renderer(backend, true);
    renderer.toggle_fill(); // every box a primitive of its own
    FrameProfiler::draw_bars(renderer);
    Bars bars = read_bars(renderer);
    float m = 0.01f * renderer.view_width(), b = renderer.view_width() - 2.0f * m;
    for (int lane = 0; lane < LANES; ++lane) {
        std::vector<Box> boxes = lane_boxes(bars, renderer, lane);
        ASSERT_EQ(boxes.size(), lane == 2 ? 3u : 1u) << lane;
        EXPECT_FLOAT_EQ(boxes[0].x0, m);
        EXPECT_NEAR(boxes[0].x1, m + b, 1e-4f);
        EXPECT_EQ(boxes[0].left, 0xFF000000u); // black background
        EXPECT_NEAR(boxes[0].y1 - boxes[0].y0, 0.025f * renderer.view_height(), 1e-5f);
    }
    std::vector<Box> marks = lane_boxes(bars, renderer, 2);
    EXPECT_FLOAT_EQ(marks[1].x0, m);
    EXPECT_NEAR(marks[1].x1, m + 0.5f * b, 1e-4f);
    EXPECT_EQ(marks[1].left, 0xFF0000FFu);  // full red
    EXPECT_EQ(marks[1].right, 0xFF0000B2u); // shaded to 70 %
    EXPECT_NEAR(marks[2].x0, m + 0.5f * b, 1e-4f);
    EXPECT_NEAR(marks[2].x1, m + b, 1e-4f);
    EXPECT_EQ(marks[2].left, 0xFF00FF00u);
}

TEST_F(FrameProfilerTest, OnlyTheRecordedFrameIsShownUntilTheNextOne) {
    FrameProfiler::mark(3, 0x0000FF);
    next_frame(TICKS_PER_FRAME);
    FrameProfiler::mark(3, 0x0000FF); // frame counter 1: not recorded
    EXPECT_EQ(FrameProfiler::shown_count(3), 1);
    for (int frame = 0; frame < 9; ++frame)
        next_frame(TICKS_PER_FRAME);
    EXPECT_EQ(FrameProfiler::shown_count(3), 1); // still the first recording
    next_frame(TICKS_PER_FRAME);                 // the second recording had no marks
    EXPECT_EQ(FrameProfiler::shown_count(3), 0);
}

TEST_F(FrameProfilerTest, AFullLaneDropsMarksAndLanesBeyondTheLastAreIgnored) {
    for (int i = 0; i < FrameProfiler::EVENTS_PER_LANE + 2000; ++i)
        FrameProfiler::mark(1, 0x00FFFF);
    FrameProfiler::mark(FrameProfiler::MAX_LANES, 0x00FF00);
    FrameProfiler::mark(200, 0x00FF00);
    FrameProfiler::mark(-1, 0x00FF00);
    FrameProfiler::end_frame();
    EXPECT_EQ(FrameProfiler::shown_count(1), FrameProfiler::EVENTS_PER_LANE);
    EXPECT_EQ(FrameProfiler::shown_count(FrameProfiler::MAX_LANES), 0);
    EXPECT_EQ(FrameProfiler::shown_count(0), 0);
}

// The subsystems below the app mark through ProfileMarks: with profiling on
// the profiler is its sink, and the shared lanes land after the workers'.
TEST_F(FrameProfilerTest, SharedLanesOfTheSubsystemsLandAfterTheWorkers) {
    ASSERT_TRUE(ProfileMarks::installed());
    ProfileMarks::mark(0, 0x000001);
    ProfileMarks::mark(ProfileMarks::MAIN_LANE, 0x000002);
    ProfileMarks::mark(ProfileMarks::ROOM_LANE, 0x000003);
    ProfileMarks::mark(ProfileMarks::PHYSICS_LANE, 0x000004);
    ProfileMarks::mark(ProfileMarks::LOCK_LANE, 0x000005);
    FrameProfiler::end_frame();
    const int lanes[] = {0, FrameProfiler::main_lane(), FrameProfiler::room_lane(),
                         FrameProfiler::physics_lane(), FrameProfiler::lock_lane()};
    for (uint32_t i = 0; i < 5; ++i) {
        ASSERT_EQ(FrameProfiler::shown_count(lanes[i]), 1) << i;
        EXPECT_EQ(FrameProfiler::shown_event(lanes[i], 0).colour, i + 1);
    }

    app_options.profiling = 0;
    FrameProfiler::init(LANES);
    EXPECT_FALSE(ProfileMarks::installed());
}

TEST_F(FrameProfilerTest, ProfilingOffDoesNothing) {
    app_options.profiling = 0;
    for (int frame = 0; frame < 20; ++frame) {
        FrameProfiler::mark(2, 0xFF0000);
        next_frame(TICKS_PER_FRAME);
    }
    EXPECT_EQ(FrameProfiler::history()[0], 0.0f);
    EXPECT_EQ(FrameProfiler::shown_count(2), 0);
    RecordingBackend_c backend;
    Renderer_c renderer(backend, true);
    FrameProfiler::draw_bars(renderer);
    EXPECT_TRUE(renderer.commands().empty());
}

TEST_F(FrameProfilerTest, TheReleaseBuildsHaveNoProfiler) {
    app_options.variant = BuildVariant::Release;
    FrameProfiler::mark(2, 0xFF0000);
    next_frame(TICKS_PER_FRAME);
    EXPECT_EQ(FrameProfiler::shown_count(2), 0);
    EXPECT_EQ(FrameProfiler::history()[0], 0.0f);
}

// Several threads mark one shared lane at once; every mark that fits is
// shown once, whole, and each thread's marks keep their order in time.
TEST_F(FrameProfilerTest, ManyThreadsMarkOneLaneSafely) {
    FrameProfiler::use_clock(nullptr, 0); // the real clock, safe from any thread
    struct Case {
        int per_thread;
        int shown;
    };
    const int threads = 4;
    for (Case c : {Case{2000, 8000}, Case{5000, FrameProfiler::EVENTS_PER_LANE}}) {
        FrameProfiler::init(LANES);
        std::vector<std::thread> markers;
        for (int t = 0; t < threads; ++t)
            markers.emplace_back([t, c] {
                for (int i = 0; i < c.per_thread; ++i)
                    FrameProfiler::mark(FrameProfiler::lock_lane(), 0x100u * (t + 1));
            });
        for (std::thread& marker : markers)
            marker.join();
        FrameProfiler::end_frame();

        const int lane = FrameProfiler::lock_lane();
        ASSERT_EQ(FrameProfiler::shown_count(lane), c.shown);
        std::map<uint32_t, int> per_colour;
        std::map<uint32_t, uint32_t> last_time;
        for (int i = 0; i < c.shown; ++i) {
            FrameProfiler::Event event = FrameProfiler::shown_event(lane, i);
            ASSERT_TRUE(event.colour >= 0x100u && event.colour <= 0x400u &&
                        event.colour % 0x100u == 0)
                << std::hex << event.colour;
            ++per_colour[event.colour];
            EXPECT_GE(event.time, last_time[event.colour]);
            last_time[event.colour] = event.time;
        }
        int total = 0;
        for (const auto& [colour, count] : per_colour) {
            EXPECT_LE(count, c.per_thread);
            total += count;
        }
        EXPECT_EQ(total, c.shown);
        if (c.shown == threads * c.per_thread) {
            for (const auto& [colour, count] : per_colour)
                EXPECT_EQ(count, c.per_thread);
        }
    }
}

// A thread that is never drained (the job thread) may mark while the frame is
// copied: each shown event is one it wrote whole in the frame shown.
TEST_F(FrameProfilerTest, MarksRacingTheCopyAreShownWholeOrNotAtAll) {
    FrameProfiler::use_clock(nullptr, 0);
    FrameProfiler::init(LANES);
    const uint32_t colour = 0xABCDEF;
    struct Marker {
        std::atomic<bool> stop{false};
        std::atomic<bool> started{false};
        std::thread thread;
        ~Marker() {
            stop.store(true);
            thread.join();
        }
    } marker;
    marker.thread = std::thread([&marker, colour] {
        marker.started.store(true);
        while (!marker.stop.load())
            FrameProfiler::mark(4, colour);
    });
    while (!marker.started.load())
        std::this_thread::yield();

    int recordings_with_marks = 0;
    for (int frame = 0; frame < 1000000 && recordings_with_marks < 30; ++frame) {
        FrameProfiler::end_frame();
        FrameProfiler::begin_frame();
        if (frame % FrameProfiler::PERIOD == FrameProfiler::PERIOD - 1)
            std::this_thread::sleep_for(std::chrono::microseconds(100)); // let it mark
        if (frame % FrameProfiler::PERIOD != 0)
            continue; // nothing new shown
        int count = FrameProfiler::shown_count(4);
        uint32_t last = 0;
        for (int i = 0; i < count; ++i) {
            FrameProfiler::Event event = FrameProfiler::shown_event(4, i);
            ASSERT_EQ(event.colour, colour) << frame << " " << i;
            ASSERT_GE(event.time, last) << frame << " " << i;
            last = event.time;
        }
        recordings_with_marks += count > 0 ? 1 : 0;
    }
    EXPECT_EQ(recordings_with_marks, 30);
}

} // namespace
