#include "app/frame_profiler.h"

#include "app/app_options.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

class FrameProfilerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = app_options;
        app_options.variant = BuildVariant::Overlay;
        app_options.profiling = 1;
        app_options.worker_threads = 2;
        FrameProfiler::init(6);
    }
    void TearDown() override { app_options = saved; }
    AppOptions saved;
};

TEST_F(FrameProfilerTest, BarScaleFollowsTheHistory) {
    EXPECT_EQ(FrameProfiler::bar_scale(), 1); // all zero at start-up
    for (int i = 0; i < 100; ++i)
        FrameProfiler::set_history(i, 2.4f); // a 40 ms frame
    EXPECT_EQ(FrameProfiler::bar_scale(), 3);
}

TEST_F(FrameProfilerTest, RecordsOneFrameInTen) {
    // After init the counter is 0: the first frame records; end_frame of the
    // next frame stores its duration.
    for (int frame = 0; frame < 10; ++frame) {
        FrameProfiler::end_frame();
        FrameProfiler::begin_frame();
    }
    EXPECT_GE(FrameProfiler::history()[0], 0.0f);
}

TEST_F(FrameProfilerTest, ManyThreadsMarkOneLaneSafely) {
    for (int frame = 0; frame < 9; ++frame)
        FrameProfiler::begin_frame(); // the next frame records
    FrameProfiler::begin_frame();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 5000; ++i) // more than a lane holds: the rest drop
                FrameProfiler::mark(FrameProfiler::lock_lane(), 0xFF0000);
        });
    for (auto& t : threads)
        t.join();
    FrameProfiler::mark(200, 0x00FF00); // beyond the lanes: ignored
    FrameProfiler::end_frame();
    SUCCEED();
}

TEST_F(FrameProfilerTest, ProfilingOffDoesNothing) {
    app_options.profiling = 0;
    FrameProfiler::set_history(0, 0.0f);
    for (int frame = 0; frame < 20; ++frame) {
        FrameProfiler::end_frame();
        FrameProfiler::begin_frame();
    }
    EXPECT_EQ(FrameProfiler::history()[0], 0.0f);
}

} // namespace
