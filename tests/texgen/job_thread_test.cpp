// The background job thread: queue order, the duplicate test against the
// running job (with its size as stored after the quality division), delivery
// of every job, and a clean stop.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "app/app_options.h"
#include "texgen/generator_label.h"
#include "texgen/job_thread.h"

namespace {

using namespace std::chrono_literals;

// A generator that holds the job thread until the test lets it go, so the
// test can make requests while a job is running.
struct Gate {
    std::mutex lock;
    std::condition_variable changed;
    bool entered = false;
    bool open = false;
};
Gate* gate = nullptr;

TextureImage held_generator(int32_t width, int32_t height) {
    std::unique_lock<std::mutex> held(gate->lock);
    gate->entered = true;
    gate->changed.notify_all();
    gate->changed.wait(held, [] { return gate->open; });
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
};

// Filled on the job thread, read by the test after the thread is stopped or
// after `wait_for_deliveries`.
struct Log {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<Delivered> entries;
};

void record(void* user, int32_t number, TextureImage&& image) {
    auto* log = static_cast<Log*>(user);
    std::lock_guard<std::mutex> held(log->lock);
    log->entries.push_back(
        Delivered{number, image.width, image.height, image.pixels.size(), image.clamp_t});
    log->changed.notify_all();
}

class JobThreadTest : public ::testing::Test {
  protected:
    void SetUp() override { gate = &gate_state; }
    void TearDown() override { gate = nullptr; }

    void wait_until_running() {
        std::unique_lock<std::mutex> held(gate_state.lock);
        gate_state.changed.wait(held, [this] { return gate_state.entered; });
    }
    void open_gate() {
        std::lock_guard<std::mutex> held(gate_state.lock);
        gate_state.open = true;
        gate_state.changed.notify_all();
    }
    std::vector<Delivered> wait_for_deliveries(size_t count) {
        std::unique_lock<std::mutex> held(log.lock);
        log.changed.wait(held, [&] { return log.entries.size() >= count; });
        return log.entries;
    }

    Gate gate_state;
    Log log;
};

TEST_F(JobThreadTest, RunsJobsInQueueOrderAndAlwaysDelivers) {
    JobThread_c jobs(0ms);
    jobs.set_texture_quality(2);
    jobs.request(&record, &log, 15, &quick_generator, 8, 4, false, true);
    jobs.request(&record, &log, 15); // the release, no generator
    jobs.request(&record, &log, 205);
    const std::vector<Delivered> got = wait_for_deliveries(3);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].number, 15);
    EXPECT_EQ(got[0].width, 8);
    EXPECT_EQ(got[0].height, 4);
    EXPECT_EQ(got[0].pixels, 32u);
    EXPECT_TRUE(got[0].clamp_t);
    EXPECT_EQ(got[1].number, 15); // the release comes after the upload
    EXPECT_EQ(got[1].pixels, 0u);
    EXPECT_EQ(got[2].number, 205);
}

struct QualityCase {
    const char* what;
    int32_t quality;
    int32_t pending_after_repeat; // the running job plus what the repeat added
    int32_t made_width;           // of the first run
};

TEST_F(JobThreadTest, RepeatWhileRunningIsADuplicateOnlyWhenTheStoredSizeStillMatches) {
    const QualityCase cases[] = {
        {"high: the size is kept, the repeat is dropped", 2, 1, 256},
        {"medium: the stored size is halved, the repeat is queued", 1, 2, 128},
        {"low: the stored size is quartered, the repeat is queued", 0, 2, 64},
    };
    for (const QualityCase& c : cases) {
        SCOPED_TRACE(c.what);
        gate_state.entered = false;
        gate_state.open = false;
        {
            std::lock_guard<std::mutex> held(log.lock);
            log.entries.clear();
        }
        JobThread_c jobs(0ms);
        jobs.set_texture_quality(c.quality);
        jobs.request(&record, &log, 20, &held_generator, 256, 256);
        wait_until_running();
        jobs.request(&record, &log, 20, &held_generator, 256, 256);
        EXPECT_EQ(jobs.pending(), c.pending_after_repeat);
        open_gate();
        const std::vector<Delivered> got = wait_for_deliveries(c.pending_after_repeat);
        EXPECT_EQ(got[0].width, c.made_width);
        jobs.stop();
        EXPECT_EQ(jobs.pending(), 0);
    }
}

TEST_F(JobThreadTest, ClampFlagsDoNotMakeAJobDifferent) {
    JobThread_c jobs(0ms);
    jobs.request(&record, &log, 30, &held_generator, 64, 64, false, false);
    wait_until_running();
    jobs.request(&record, &log, 31, &quick_generator, 64, 64, false, false);
    jobs.request(&record, &log, 31, &quick_generator, 64, 64, true, true);
    jobs.request(&record, &log, 31, &quick_generator, 64, 64, false, false, 7); // other extra
    EXPECT_EQ(jobs.pending(), 3);
    open_gate();
    wait_for_deliveries(3);
}

TEST_F(JobThreadTest, StopsWhileIdleAndWhileJobsWait) {
    {
        JobThread_c idle; // still in its start-up delay
    }
    JobThread_c jobs(0ms);
    jobs.request(&record, &log, 1, &held_generator, 4, 4);
    wait_until_running();
    jobs.request(&record, &log, 2);
    open_gate();
    jobs.stop(); // the running job finishes; the waiting one may be dropped
    jobs.stop();
    EXPECT_EQ(jobs.pending(), 0);
    std::lock_guard<std::mutex> held(log.lock);
    ASSERT_GE(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].number, 1);
}

constexpr const char* LABEL = "labelled generator";
TextureImage labelled_generator(int32_t width, int32_t height) {
    GeneratorLabelScope_c label(LABEL);
    return held_generator(width, height);
}

TEST_F(JobThreadTest, NamesTheRunningGeneratorInTheOverlayBuild) {
    ASSERT_TRUE(app_options.overlay());
    JobThread_c jobs(0ms);
    EXPECT_EQ(jobs.current_job_name(), nullptr);
    jobs.request(&record, &log, 12, &labelled_generator, 4, 4);
    wait_until_running();
    EXPECT_STREQ(jobs.current_job_name(), LABEL);
    open_gate();
    wait_for_deliveries(1);
    jobs.stop();
    EXPECT_EQ(jobs.current_job_name(), nullptr);
}

// A job that asks for its own follow-up from the job thread, as the room
// disposer does: the follow-up must differ from the running job to be kept.
std::atomic<int> chain_runs{0};
JobThread_c* chain_jobs = nullptr;
void chain(void* user, int32_t number, TextureImage&&) {
    if (chain_runs.fetch_add(1) + 1 < 4) {
        chain_jobs->request(&chain, user, number == 0 ? 1 : 0);
    } else {
        record(user, number, TextureImage{});
    }
}

TEST_F(JobThreadTest, AJobCanQueueItsFollowUpFromTheJobThread) {
    JobThread_c jobs(0ms);
    chain_jobs = &jobs;
    chain_runs = 0;
    jobs.request(&chain, &log, 0);
    wait_for_deliveries(1);
    EXPECT_EQ(chain_runs.load(), 4);
    jobs.stop();
    chain_jobs = nullptr;
}

} // namespace
