// The task scheduler: runs the short jobs of a game update (one per room,
// one per touching pair) on a fixed pool of worker threads. The main thread
// copies task records into a ring allocated once and later waits for a
// drain; workers take records in order, call the task functions and meet at
// a barrier whenever a TASK_BARRIER comes up, so no task queued after a
// barrier starts before every task queued before it has finished. Tasks of
// one batch must not depend on each other's order; what they share they lock
// themselves (Mutex_c). The queue lock is never held while a task runs.
// Threads: the main thread submits and waits; the workers take and run
// tasks, which may submit more; nothing else uses the scheduler.
//
// With no worker threads (the inline build) calls run at submission, on the
// caller's thread, in submission order; barriers, signals and waits vanish.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "tasks/barrier.h"
#include "tasks/mutex.h"

inline constexpr int32_t TASK_CALL = 1;    // w0 = TaskFunction, w1..w4 its arguments
inline constexpr int32_t TASK_BARRIER = 2; // workers meet before anything later is taken
inline constexpr int32_t TASK_SIGNAL = 3;  // sets the done flag and wakes wait_done

// The one ring size the game builds its scheduler with.
inline constexpr int TASK_RING_CAPACITY = 0x100000;
// wait_done without a time limit.
inline constexpr uint32_t WAIT_FOREVER = 0xFFFFFFFF;

using TaskFunction = void (*)(uintptr_t, uintptr_t, uintptr_t, uintptr_t);

// One queued task, copied by value into and out of the ring.
struct TaskRecord {
    uintptr_t words[5];
    int32_t kind;
};

// Incremented by every accepted submission (barriers and signals included;
// the inline build counts the calls it runs). A statistic only, so relaxed.
extern std::atomic<int32_t> task_count;

// Main thread, at the start of each update.
void reset_task_count();
// Any thread; a snapshot for the overlay.
int32_t read_task_count();

class TaskManager_c {
  public:
    // Main thread only; starts `thread_count` workers at once (0 for the
    // inline build) over a ring of `capacity` records, which holds capacity-1.
    TaskManager_c(int thread_count, int capacity);
    // Main thread only; blocks until queued work has drained, then stops and
    // joins the workers. The game never destroys its scheduler; tests do.
    ~TaskManager_c();
    TaskManager_c(const TaskManager_c&) = delete;
    TaskManager_c& operator=(const TaskManager_c&) = delete;

    // Main thread or a running task; blocks only on the short queue lock.
    // Returns false and queues nothing when the ring is full.
    bool submit(int kind, uintptr_t w0 = 0, uintptr_t w1 = 0, uintptr_t w2 = 0, uintptr_t w3 = 0,
                uintptr_t w4 = 0);
    // Main thread or a running task; submit(TASK_CALL, ...) with the function as w0.
    bool submit_call(TaskFunction function, uintptr_t a1 = 0, uintptr_t a2 = 0, uintptr_t a3 = 0,
                     uintptr_t a4 = 0);
    // Main thread only; blocks until a TASK_SIGNAL has been run or
    // `timeout_ms` has passed (WAIT_FOREVER: no limit), then forgets the
    // signal either way. Returns at once in the inline build.
    void wait_done(uint32_t timeout_ms);
    // Main thread only; blocks until every task submitted before it has
    // finished (a barrier, a signal and an unlimited wait).
    void drain();

    // Main thread, after the last drain of a burst (the world step's): idle
    // workers go to sleep at once instead of polling for more, until the
    // next submission. A frame at 60 a second leaves them idle for most of
    // its 16 ms, and the polls would burn a shared core meanwhile.
    void rest();

    // Any thread; snapshots for tests and the overlay.
    bool queue_empty() const { return empty.load(std::memory_order_acquire); }
    bool done_pending() const;
    int worker_count() const { return static_cast<int>(workers.size()); }
    bool runs_inline() const { return inline_calls; }

  private:
    struct Worker {
        int index; // also the worker's profiler lane
        TaskManager_c* manager;
        std::thread thread;
    };

    void start_worker();
    static void worker_loop(Worker* worker);
    bool take(TaskRecord& record, int lane, int& idle_polls);
    void idle(int& idle_polls);
    void run(const TaskRecord& record);

    const bool inline_calls;
    std::unique_ptr<TaskRecord[]> ring;
    uint32_t capacity;
    // Also read without the queue lock as a cheap idle test; a stale value
    // costs one more poll or one more locked look. Sequentially consistent
    // because it pairs with `sleepers` (see idle()).
    std::atomic<bool> empty{true};
    uint32_t read = 0;  // next record to take
    uint32_t write = 0; // next free record
    Mutex_c queue_lock; // guards ring, read, write, empty's writes and the barrier state
    bool barrier_pending = false;
    // Counts taken barriers, so a worker slow to leave one barrier does not
    // clear the pending flag raised by the next.
    uint32_t barrier_epoch = 0;
    Barrier_c barrier;
    std::vector<std::unique_ptr<Worker>> workers;

    // The done event: the flag decides, the condition only wakes.
    mutable std::mutex done_lock;
    std::condition_variable done_event;
    bool done = false;

    // Idle workers poll briefly and then sleep here until a submission.
    std::mutex idle_lock;
    std::condition_variable work_arrived;
    // Sequentially consistent, paired with `empty`: a submitter that stores
    // `empty` and then reads no sleeper is certain the sleeper will see the
    // queue filled before it waits (see idle()).
    std::atomic<int32_t> sleepers{0};
    std::atomic<bool> stopping{false};
    // Set by rest(), cleared by every submission. Relaxed: a stale value
    // costs a few polls more or fewer, never a missed wake-up, which the
    // sleepers protocol above guarantees on its own.
    std::atomic<bool> resting{false};
    // Calls accepted since the last drain began. A drain with none has nothing
    // to wait for and returns at once, sparing the step's empty phases a round
    // trip through the workers. Relaxed: the drain that reads it is on the
    // thread that submitted, or follows a drain that waited for the submitter.
    std::atomic<uint32_t> calls_since_drain{0};
};
