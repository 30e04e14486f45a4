// The task scheduler: runs the short jobs of a game update (one per room,
// one per touching pair) on a fixed pool of worker threads. The main thread
// copies task records into a ring allocated once and later waits for a
// drain; workers take records in order, call the task functions and meet at
// a barrier whenever a barrier record comes up, so no task queued after a
// barrier starts before every task queued before it has finished. Tasks of
// one batch must not depend on each other's order; what they share they lock
// themselves (Mutex_c). The queue lock is never held while a task runs.
// Threads: the main thread submits and waits; the workers take and run
// tasks, which may submit more; nothing else uses the scheduler.
//
// With no worker threads (the inline build) calls run at submission, on the
// caller's thread, in submission order; barriers, signals and waits vanish.
//
// Work is typed: a call is a run [begin, end) of a range job over a context
// of the submitter's type. tasks/parallel_for.h cuts one job into runs for
// the workers and the caller and waits for them.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

#include "tasks/barrier.h"
#include "tasks/mutex.h"

// What a ring record asks of the workers.
enum class TaskKind : int32_t {
    Call,    // run the record's range
    Barrier, // workers meet before anything later is taken
    Signal,  // sets the done flag and wakes wait_done
};

// The one ring size the game builds its scheduler with.
inline constexpr int TASK_RING_CAPACITY = 0x100000;
// wait_done without a time limit.
inline constexpr uint32_t WAIT_FOREVER = 0xFFFFFFFF;

// A range job's function: runs indices [begin, end) of the job over its
// context. Runs of one job must not depend on each other's order.
template <typename Context>
using RangeFunction = void (*)(Context& context, size_t begin, size_t end);

// One run of a range job as the ring holds it. The function and context lose
// their types in the ring; `run` is the one instantiation that knows them
// again, made where the job was submitted, so the types cannot come apart.
struct RangeCall {
    void (*run)(const RangeCall&) = nullptr;
    void (*function)() = nullptr;
    void* context = nullptr;
    size_t begin = 0;
    size_t end = 0;
};

// One queued task, copied by value into and out of the ring.
struct TaskRecord {
    RangeCall call;
    TaskKind kind = TaskKind::Call;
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
    // Queues function(context, begin, end) to run on a worker (at once, on
    // this thread, in the inline build). `context` must live until a drain
    // has waited for the call. False when the ring is full: nothing was
    // queued, and the caller must run the range itself or give it up.
    template <typename Context>
    [[nodiscard]] bool submit_range(RangeFunction<std::type_identity_t<Context>> function,
                                    Context& context, size_t begin, size_t end) {
        TaskRecord record;
        record.call.run = &run_typed<Context>;
        record.call.function = reinterpret_cast<void (*)()>(function);
        record.call.context = const_cast<void*>(static_cast<const void*>(&context));
        record.call.begin = begin;
        record.call.end = end;
        return submit(record);
    }
    // As submit_range, but a full ring runs the range here and now: either
    // way it runs exactly once. For work that may run on any thread.
    template <typename Context>
    void run_range(RangeFunction<std::type_identity_t<Context>> function, Context& context,
                   size_t begin, size_t end) {
        if (!submit_range(function, context, begin, end))
            function(context, begin, end);
    }
    // Main thread or a running task; false when the ring is full. A barrier
    // and the signal behind it are what drain() queues.
    [[nodiscard]] bool submit_barrier();
    [[nodiscard]] bool submit_signal();
    // Main thread only; blocks until a signal has been run or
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

    template <typename Context> static void run_typed(const RangeCall& call) {
        const auto function = reinterpret_cast<RangeFunction<Context>>(call.function);
        function(*static_cast<Context*>(call.context), call.begin, call.end);
    }

    bool submit(const TaskRecord& record);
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
