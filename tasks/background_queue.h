// The background queue: one thread, for the whole run, that works through
// queued jobs one after another, below the main thread's priority. It serves
// several kinds of work (generated textures, room builds, room disposal);
// each kind is registered by the object that owns what its jobs touch, with
// a record type of its own (tasks/background_jobs.h), and withdrawn by that
// object when it goes. A withdrawal waits for a running job of its kind and
// drops the listed ones, so an owner can go while the queue goes on serving
// the others. Only the queue's owner stops the queue.
//
// Data flows owner -> job list -> queue thread -> the kind's run function,
// which hands its result back through the owner's own lock.
//
// Threads: `request` from the owner's thread or from the queue thread itself
// (a job that queues its follow-up); `pending` from any thread; kinds are
// added and withdrawn, and the queue constructed and stopped, on the owners'
// thread (the main thread). Everything shared sits under one lock, held only
// to look at the list, never while a job runs.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

// Every job's record fits here, copied in by value.
constexpr size_t BACKGROUND_RECORD_BYTES = 48;
constexpr int32_t BACKGROUND_KIND_LIMIT = 8;

// A kind of job, with its record's type erased (tasks/background_jobs.h
// makes one from a typed owner).
struct BackgroundKind {
    void* owner = nullptr;
    // Runs the job on the queue thread.
    void (*run)(void* owner, const void* record) = nullptr;
    // Settles a record as its job starts, under the queue's lock; null for
    // none. The record as settled is what later requests are compared with.
    void (*settle)(void* owner, void* record) = nullptr;
    // Whether two records ask for the same work.
    bool (*same)(const void* a, const void* b) = nullptr;
};

class BackgroundQueue_c {
  public:
    // The thread waits `start_delay` before it looks at its first job, so the
    // start-up's own work comes first; tests pass 0.
    explicit BackgroundQueue_c(
        std::chrono::milliseconds start_delay = std::chrono::milliseconds(500));
    // Stops and joins the thread (see `stop`).
    ~BackgroundQueue_c();
    BackgroundQueue_c(const BackgroundQueue_c&) = delete;
    BackgroundQueue_c& operator=(const BackgroundQueue_c&) = delete;

    // Jobs in the list, the running one included. Any thread.
    int32_t pending() const;

    // Lets the running job finish, drops the ones still listed and joins the
    // thread. The queue's owner only, before what the jobs point at goes;
    // once is enough, later calls do nothing.
    void stop();

    // --- for BackgroundJobs, the typed face of a kind ---
    // The kind's number, or -1 when every slot is taken. Owner's thread.
    int32_t add_kind(const BackgroundKind& kind);
    // Ignores later requests of the kind, drops its listed jobs and waits
    // until none of its jobs runs (unless called from a job: it never waits
    // for itself). The slot may then be reused. Owner's thread.
    void withdraw_kind(int32_t kind);
    // Appends a job of `kind` unless the list holds one of the same kind
    // whose record is the same, and wakes the thread either way. The running
    // job stays first in the list until it has run, so asking for it again
    // while it runs is a duplicate. `size` is at most BACKGROUND_RECORD_BYTES.
    void request(int32_t kind, const void* record, size_t size);

  private:
    struct Entry {
        int32_t kind = -1;
        alignas(std::max_align_t) std::byte record[BACKGROUND_RECORD_BYTES] = {};
    };
    struct Slot {
        BackgroundKind kind;
        bool used = false;
    };

    void run();
    // Copies the first job, settled, and its kind; false when the list is empty.
    bool take_first(Entry& entry, BackgroundKind& kind);
    void finish_first();

    mutable std::mutex lock;
    // The thread waits on it for work; withdrawals wait on it for a job to end.
    std::condition_variable changed;
    // Guarded by `lock`; oldest first, the running job at the front. A vector
    // with room set aside, not a deque: the play update asks for rooms as the
    // view moves, and a deque takes and frees a block every few jobs. The
    // list stays short, so taking the front costs a small move.
    std::vector<Entry> jobs;
    Slot slots[BACKGROUND_KIND_LIMIT];
    int32_t running_kind = -1; // -1: no job runs
    bool woken = false;
    bool stopping = false;

    std::chrono::milliseconds start_delay;
    std::thread thread;
};
