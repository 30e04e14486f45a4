// The background queue with typed kinds: queue order across kinds, the
// duplicate test (per kind, against the running job too), follow-ups queued
// from a job, a clean stop, and a kind withdrawn while the queue goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "support/job_gate.h"
#include "tasks/background_jobs.h"

namespace {

using namespace std::chrono_literals;

using Gate = JobGate;

struct Ran {
    char kind;
    int32_t number;
};

// What every owner's jobs ran, in order; written on the queue thread.
struct Log {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<Ran> entries;

    void add(char kind, int32_t number) {
        std::lock_guard<std::mutex> held(lock);
        entries.push_back(Ran{kind, number});
        changed.notify_all();
    }
    // What ran once `count` jobs have, or after ten seconds, whichever is first.
    std::vector<Ran> wait_for(size_t count) {
        std::unique_lock<std::mutex> held(lock);
        changed.wait_for(held, 10s, [&] { return entries.size() >= count; });
        std::vector<Ran> copy = entries;
        copy.resize(std::max(copy.size(), count), Ran{'-', -1});
        return copy;
    }
    size_t size() {
        std::lock_guard<std::mutex> held(lock);
        return entries.size();
    }
};

struct Numbered {
    int32_t number = 0;
    bool held = false; // the job waits at the gate
    bool operator==(const Numbered&) const = default;
};

// A kind of job: logs each record under its own letter.
struct Owner {
    Owner(BackgroundQueue_c& queue, char letter, Log& log, Gate* gate = nullptr)
        : letter(letter), log(log), gate(gate), jobs(queue, *this) {}

    void run_job(const Numbered& job) {
        if (job.held && gate != nullptr)
            gate->pass();
        log.add(letter, job.number);
    }

    char letter;
    Log& log;
    Gate* gate;
    BackgroundJobs<Owner, Numbered> jobs;
};

void wait_until_idle(const BackgroundQueue_c& queue) {
    while (queue.pending() > 0)
        std::this_thread::yield();
}

TEST(BackgroundQueue, RunsEveryKindsJobsInQueueOrder) {
    BackgroundQueue_c queue(0ms);
    Log log;
    Owner a(queue, 'a', log);
    Owner b(queue, 'b', log);
    a.jobs.request({1});
    b.jobs.request({1}); // the same record of another kind is other work
    a.jobs.request({2});
    a.jobs.request({1}); // listed already
    const std::vector<Ran> ran = log.wait_for(3);
    wait_until_idle(queue);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(ran[0].kind, 'a');
    EXPECT_EQ(ran[0].number, 1);
    EXPECT_EQ(ran[1].kind, 'b');
    EXPECT_EQ(ran[2].number, 2);
}

TEST(BackgroundQueue, ARepeatOfTheRunningJobIsADuplicateUntilItHasRun) {
    BackgroundQueue_c queue(0ms);
    Log log;
    Gate gate;
    Owner a(queue, 'a', log, &gate);
    a.jobs.request({7, true});
    gate.wait_until_entered();
    a.jobs.request({7, true});
    EXPECT_EQ(queue.pending(), 1);
    a.jobs.request({8});
    EXPECT_EQ(queue.pending(), 2);
    gate.release();
    log.wait_for(2);
    wait_until_idle(queue);
    EXPECT_EQ(log.size(), 2u);
}

// A kind that settles its record as the job starts: later requests are
// compared with the record as settled.
struct Halving {
    Halving(BackgroundQueue_c& queue, Log& log, Gate& gate)
        : log(log), gate(gate), jobs(queue, *this) {}
    void settle_job(Numbered& job) const { job.number /= divisor; }
    void run_job(const Numbered& job) {
        gate.pass();
        log.add('h', job.number);
    }
    int32_t divisor = 1;
    Log& log;
    Gate& gate;
    BackgroundJobs<Halving, Numbered> jobs;
};

TEST(BackgroundQueue, ARunningJobIsComparedAsItsKindSettledIt) {
    const struct {
        const char* what;
        int32_t divisor;
        int32_t pending_after_repeat;
        int32_t ran_number;
    } cases[] = {
        {"kept as asked: the repeat is dropped", 1, 1, 256},
        {"halved as it starts: the repeat is queued", 2, 2, 128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BackgroundQueue_c queue(0ms);
        Log log;
        Gate gate;
        Halving kind(queue, log, gate);
        kind.divisor = c.divisor;
        kind.jobs.request({256});
        gate.wait_until_entered();
        kind.jobs.request({256});
        EXPECT_EQ(queue.pending(), c.pending_after_repeat);
        gate.release();
        EXPECT_EQ(log.wait_for(1)[0].number, c.ran_number);
        wait_until_idle(queue);
    }
}

// A job that asks for its own follow-up from the queue thread, as the room
// disposer does: the follow-up must differ from the running job to be kept.
struct Chain {
    Chain(BackgroundQueue_c& queue, Log& log) : log(log), jobs(queue, *this) {}
    void run_job(const Numbered& job) {
        if (++runs < 4)
            jobs.request({job.number == 0 ? 1 : 0});
        else
            log.add('c', runs);
    }
    int runs = 0; // the queue thread's alone
    Log& log;
    BackgroundJobs<Chain, Numbered> jobs;
};

TEST(BackgroundQueue, AJobCanQueueItsFollowUpFromTheQueueThread) {
    BackgroundQueue_c queue(0ms);
    Log log;
    Chain chain(queue, log);
    chain.jobs.request({0});
    EXPECT_EQ(log.wait_for(1)[0].number, 4);
}

TEST(BackgroundQueue, StopsWhileIdleAndWhileJobsWait) {
    {
        BackgroundQueue_c idle; // still in its start-up delay
    }
    BackgroundQueue_c queue(0ms);
    Log log;
    Gate gate;
    Owner a(queue, 'a', log, &gate);
    a.jobs.request({1, true});
    gate.wait_until_entered();
    a.jobs.request({2});
    gate.release();
    queue.stop(); // the running job finishes; the waiting one may be dropped
    queue.stop();
    EXPECT_EQ(queue.pending(), 0);
    ASSERT_GE(log.size(), 1u);
    EXPECT_EQ(log.wait_for(1)[0].number, 1);
}

TEST(BackgroundQueue, AWithdrawnKindWaitsForItsRunningJobAndTheQueueServesTheOthers) {
    BackgroundQueue_c queue(0ms);
    Log log;
    Gate gate;
    Owner stays(queue, 's', log);
    auto goes = std::make_unique<Owner>(queue, 'g', log, &gate);
    goes->jobs.request({1, true});
    gate.wait_until_entered();
    goes->jobs.request({2}); // listed: dropped by the withdrawal
    stays.jobs.request({3});

    std::thread release([&] {
        std::this_thread::sleep_for(50ms);
        gate.release();
    });
    goes.reset(); // returns only once its running job has logged
    ASSERT_GE(log.size(), 1u);
    EXPECT_EQ(log.wait_for(1)[0].kind, 'g');
    release.join();

    stays.jobs.request({4});
    const std::vector<Ran> ran = log.wait_for(3);
    wait_until_idle(queue);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(ran[1].number, 3);
    EXPECT_EQ(ran[2].number, 4);
}

} // namespace
