// Texture work on the background queue: every job reaches the sink in order,
// the size is divided for the quality as the job starts (and a repeat of the
// running job is compared with the divided size), clamp flags make no other
// job, and the overlay names the running generator.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "app/app_options.h"
#include "support/job_gate.h"
#include "texgen/generator_label.h"
#include "texgen/texture_jobs.h"

namespace {

using namespace std::chrono_literals;

// The generators are plain functions: the gate they wait at is the test's.
JobGate* gate = nullptr;

TextureImage held_generator(int32_t width, int32_t height) {
    gate->pass();
    return make_white_image(width, height);
}

TextureImage quick_generator(int32_t width, int32_t height) {
    return make_white_image(width, height);
}

struct Delivered {
    int32_t number;
    int32_t width;
    int32_t height;
    size_t pixels;
    bool clamp_t;
    bool released;
};

// Filled on the queue thread, read by the test after `wait_for_deliveries`.
struct Sink : TextureSink {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<Delivered> entries;

    void add(const Delivered& entry) {
        std::lock_guard<std::mutex> held(lock);
        entries.push_back(entry);
        changed.notify_all();
    }
    void texture_made(int32_t number, TextureImage&& image) override {
        add(Delivered{number, image.width, image.height, image.pixels.size(), image.clamp_t,
                      false});
    }
    void texture_released(int32_t number) override { add(Delivered{number, 0, 0, 0, false, true}); }
};

class TextureJobsTest : public ::testing::Test {
  protected:
    void SetUp() override { gate = &gate_state; }
    void TearDown() override { gate = nullptr; }

    void wait_until_running() { gate_state.wait_until_entered(); }
    void open_gate() { gate_state.release(); }
    std::vector<Delivered> wait_for_deliveries(size_t count) {
        std::unique_lock<std::mutex> held(sink.lock);
        sink.changed.wait(held, [&] { return sink.entries.size() >= count; });
        return sink.entries;
    }

    JobGate gate_state;
    Sink sink;
};

TEST_F(TextureJobsTest, RunsJobsInQueueOrderAndAlwaysDelivers) {
    BackgroundQueue_c queue(0ms);
    TextureJobs_c jobs(queue, sink, 2);
    jobs.generate(15, &quick_generator, 8, 4, true);
    jobs.release(15);
    jobs.release(205);
    const std::vector<Delivered> got = wait_for_deliveries(3);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].number, 15);
    EXPECT_EQ(got[0].width, 8);
    EXPECT_EQ(got[0].height, 4);
    EXPECT_EQ(got[0].pixels, 32u);
    EXPECT_TRUE(got[0].clamp_t);
    EXPECT_EQ(got[1].number, 15); // the release comes after the upload
    EXPECT_TRUE(got[1].released);
    EXPECT_EQ(got[2].number, 205);
}

struct QualityCase {
    const char* what;
    int32_t quality;
    int32_t pending_after_repeat; // the running job plus what the repeat added
    int32_t made_width;           // of the first run
};

TEST_F(TextureJobsTest, RepeatWhileRunningIsADuplicateOnlyWhenTheStoredSizeStillMatches) {
    const QualityCase cases[] = {
        {"high: the size is kept, the repeat is dropped", 2, 1, 256},
        {"medium: the stored size is halved, the repeat is queued", 1, 2, 128},
        {"low: the stored size is quartered, the repeat is queued", 0, 2, 64},
    };
    for (const QualityCase& c : cases) {
        SCOPED_TRACE(c.what);
        gate_state.reset();
        {
            std::lock_guard<std::mutex> held(sink.lock);
            sink.entries.clear();
        }
        BackgroundQueue_c queue(0ms);
        TextureJobs_c jobs(queue, sink);
        jobs.set_texture_quality(c.quality);
        jobs.generate(20, &held_generator, 256, 256);
        wait_until_running();
        jobs.generate(20, &held_generator, 256, 256);
        EXPECT_EQ(queue.pending(), c.pending_after_repeat);
        open_gate();
        const std::vector<Delivered> got = wait_for_deliveries(c.pending_after_repeat);
        EXPECT_EQ(got[0].width, c.made_width);
        queue.stop();
        EXPECT_EQ(queue.pending(), 0);
    }
}

TEST_F(TextureJobsTest, ClampFlagsDoNotMakeAJobDifferent) {
    BackgroundQueue_c queue(0ms);
    TextureJobs_c jobs(queue, sink);
    jobs.generate(30, &held_generator, 64, 64);
    wait_until_running();
    jobs.generate(31, &quick_generator, 64, 64, false);
    jobs.generate(31, &quick_generator, 64, 64, true);
    jobs.generate(31, &quick_generator, 32, 64, false); // another size
    jobs.release(31);                                   // a release is other work
    EXPECT_EQ(queue.pending(), 4);
    open_gate();
    wait_for_deliveries(4);
}

constexpr const char* LABEL = "labelled generator";
TextureImage labelled_generator(int32_t width, int32_t height) {
    GeneratorLabelScope_c label(LABEL);
    return held_generator(width, height);
}

TEST_F(TextureJobsTest, NamesTheRunningGeneratorInTheOverlayBuild) {
    ASSERT_TRUE(app_options.overlay());
    BackgroundQueue_c queue(0ms);
    TextureJobs_c jobs(queue, sink);
    EXPECT_EQ(jobs.current_job_name(), nullptr);
    jobs.generate(12, &labelled_generator, 4, 4);
    wait_until_running();
    EXPECT_STREQ(jobs.current_job_name(), LABEL);
    open_gate();
    wait_for_deliveries(1);
    queue.stop();
    EXPECT_EQ(jobs.current_job_name(), nullptr);
}

} // namespace
