#include "tasks/task_manager.h"

#include <algorithm>
#include <chrono>

#include "core/profile_marks.h"
#include "platform/thread_priority.h"

std::atomic<int32_t> task_count{0};

void reset_task_count() {
    task_count.store(0, std::memory_order_relaxed);
}

int32_t read_task_count() {
    return task_count.load(std::memory_order_relaxed);
}

namespace {

// Empty polls (each a yield) before an idle worker sleeps. Batches within a
// step follow each other closely, so a short spin keeps their start cheap;
// between frames the workers sleep instead of burning a shared core.
constexpr int IDLE_POLLS_BEFORE_SLEEP = 256;
// Looks at the done flag (each a yield) before wait_done sleeps.
constexpr int DONE_POLLS_BEFORE_SLEEP = 256;

} // namespace

TaskManager_c::TaskManager_c(int thread_count, int capacity)
    : inline_calls(thread_count <= 0),
      // Two records at least: a ring of one could never hold anything.
      capacity(static_cast<uint32_t>(std::max(capacity, 2))), barrier(std::max(thread_count, 1)) {
    if (inline_calls) {
        return;
    }
    ring = std::make_unique<TaskRecord[]>(this->capacity);
    workers.reserve(static_cast<size_t>(thread_count));
    for (int i = 0; i < thread_count; ++i) {
        start_worker();
    }
}

TaskManager_c::~TaskManager_c() {
    if (inline_calls) {
        return;
    }
    // Workers can only stop together once none waits at a barrier, which a
    // drain guarantees. With a full ring nothing more can be queued; the
    // caller has then broken the contract and the workers stop where they are.
    if (submit_barrier() && submit_signal()) {
        wait_done(WAIT_FOREVER);
    }
    stopping.store(true);
    { std::lock_guard<std::mutex> guard(idle_lock); }
    work_arrived.notify_all();
    for (auto& worker : workers) {
        worker->thread.join();
    }
}

void TaskManager_c::start_worker() {
    auto worker = std::make_unique<Worker>();
    worker->index = static_cast<int>(workers.size());
    worker->manager = this;
    worker->thread = std::thread(worker_loop, worker.get());
    workers.push_back(std::move(worker));
}

bool TaskManager_c::submit(const TaskRecord& record) {
    if (inline_calls) {
        if (record.kind == TaskKind::Call) {
            task_count.fetch_add(1, std::memory_order_relaxed);
            run(record);
        }
        return true;
    }
    bool accepted = false;
    queue_lock.lock();
    const uint32_t next = write + 1 == capacity ? 0 : write + 1;
    if (next != read) {
        ring[write] = record;
        write = next;
        task_count.fetch_add(1, std::memory_order_relaxed);
        accepted = true;
        if (record.kind == TaskKind::Call)
            calls_since_drain.fetch_add(1, std::memory_order_relaxed);
    }
    empty.store(false);
    resting.store(false, std::memory_order_relaxed);
    queue_lock.unlock();
    // Sequentially consistent with idle(): either the sleeper sees the queue
    // filled, or this sees the sleeper and wakes it.
    if (sleepers.load() > 0) {
        { std::lock_guard<std::mutex> guard(idle_lock); }
        work_arrived.notify_all();
    }
    return accepted;
}

bool TaskManager_c::submit_barrier() {
    TaskRecord record;
    record.kind = TaskKind::Barrier;
    return submit(record);
}

bool TaskManager_c::submit_signal() {
    TaskRecord record;
    record.kind = TaskKind::Signal;
    return submit(record);
}

void TaskManager_c::wait_done(uint32_t timeout_ms) {
    if (inline_calls) {
        return;
    }
    // The signal usually comes within microseconds of the submission, while
    // falling asleep and being woken costs tens of them: look a few times,
    // yielding the core in between, before sleeping on the event. Only an
    // unlimited wait looks first, so a timed one keeps its limit.
    for (int poll = 0; timeout_ms == WAIT_FOREVER && poll < DONE_POLLS_BEFORE_SLEEP; ++poll) {
        {
            std::lock_guard<std::mutex> guard(done_lock);
            if (done) {
                done = false;
                return;
            }
        }
        std::this_thread::yield();
    }
    std::unique_lock<std::mutex> guard(done_lock);
    if (timeout_ms == WAIT_FOREVER) {
        done_event.wait(guard, [&] { return done; });
    } else {
        done_event.wait_for(guard, std::chrono::milliseconds(timeout_ms), [&] { return done; });
    }
    done = false;
}

void TaskManager_c::drain() {
    if (calls_since_drain.exchange(0, std::memory_order_relaxed) == 0)
        return;
    // The barrier and its signal must both go in, or the wait would never
    // end; a full ring empties as the workers take records, so try again.
    while (!submit_barrier()) {
        std::this_thread::yield();
    }
    while (!submit_signal()) {
        std::this_thread::yield();
    }
    wait_done(WAIT_FOREVER);
}

bool TaskManager_c::done_pending() const {
    std::lock_guard<std::mutex> guard(done_lock);
    return done;
}

void TaskManager_c::worker_loop(Worker* worker) {
    // Workers run a notch below the main thread, so the frame's own work
    // always comes first.
    lower_own_thread_priority();
    TaskManager_c& manager = *worker->manager;
    const bool marks = ProfileMarks::installed();
    const int lane = worker->index;
    int idle_polls = 0;
    TaskRecord record{};
    while (!manager.stopping.load(std::memory_order_acquire)) {
        if (marks) {
            ProfileMarks::mark(lane, 0);
        }
        const bool taken = manager.take(record, lane, idle_polls);
        if (marks) {
            ProfileMarks::mark(lane, 0x0000FF);
        }
        if (taken) {
            manager.run(record);
            if (marks) {
                ProfileMarks::mark(lane, 0x00FFFF);
            }
        }
    }
}

bool TaskManager_c::take(TaskRecord& record, int lane, int& idle_polls) {
    // A pending barrier is only noticed once something follows it in the
    // queue; a signal always does.
    if (empty.load()) {
        idle(idle_polls);
        return false;
    }
    idle_polls = 0;
    queue_lock.lock();
    // A loop, not a test: a worker slow to come back from one barrier may
    // find the next one already taken, and must meet there too.
    while (barrier_pending) {
        const uint32_t epoch = barrier_epoch;
        queue_lock.unlock();
        barrier.wait();
        queue_lock.lock();
        if (barrier_epoch == epoch) {
            barrier_pending = false;
        }
        if (ProfileMarks::installed()) {
            ProfileMarks::mark(lane, 0xFF00FF);
        }
    }
    bool taken = false;
    if (read != write) {
        record = ring[read];
        read = read + 1 == capacity ? 0 : read + 1;
        empty.store(read == write);
        taken = true;
        if (record.kind == TaskKind::Barrier) {
            barrier_pending = true;
            ++barrier_epoch;
            taken = false;
        }
    }
    queue_lock.unlock();
    return taken;
}

void TaskManager_c::rest() {
    resting.store(true, std::memory_order_relaxed);
}

void TaskManager_c::idle(int& idle_polls) {
    if (idle_polls < IDLE_POLLS_BEFORE_SLEEP && !resting.load(std::memory_order_relaxed)) {
        ++idle_polls;
        std::this_thread::yield();
        return;
    }
    std::unique_lock<std::mutex> guard(idle_lock);
    sleepers.fetch_add(1);
    work_arrived.wait(guard, [&] { return !empty.load() || stopping.load(); });
    sleepers.fetch_sub(1);
}

void TaskManager_c::run(const TaskRecord& record) {
    if (record.kind == TaskKind::Call) {
        record.call.run(record.call);
    } else if (record.kind == TaskKind::Signal) {
        {
            std::lock_guard<std::mutex> guard(done_lock);
            done = true;
        }
        done_event.notify_all();
    }
}
