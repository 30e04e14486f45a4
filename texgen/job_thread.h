// The background job thread: one thread, for the whole run, that works
// through a list of queued jobs one after another. A job may make a pixel
// buffer with a texture generator and then always hands its fields to a
// delivery function, so the same record serves texture work (generate,
// release) and the game's own work (build a room, dispose of retired rooms).
//
// Data flows main thread -> job list -> job thread -> deliver. Delivery runs
// on the job thread: the texture callbacks only queue work for the renderer's
// texture cache, and the room jobs hand rooms back through the room set's own
// lock (world/room_set.h).
//
// Threads: `request` from the main thread and from the job thread itself (a
// job that queues its follow-up); `pending` and `current_job_name` from any
// thread; construction, `set_texture_quality` and `stop` on the owner's
// thread (the main thread). The job list has its own lock; the thread never
// uses the task scheduler.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "tasks/mutex.h"
#include "texgen/texture_generator.h"

// What a job hands on when it has run. `image` holds the generator's pixels
// and the size it made, or no pixels and the job's stored size when the job
// has no generator; its clamp flags are the job's.
using JobDeliverFn = void (*)(void* user, int32_t number, TextureImage&& image);

struct Job {
    JobDeliverFn deliver = nullptr;
    void* user = nullptr;
    int32_t number = 0; // texture number, room number, or 0
    TextureGeneratorFn generator = nullptr;
    // The size asked for; divided for the texture quality when the job starts.
    int32_t width = 0;
    int32_t height = 0;
    bool clamp_s = false;
    bool clamp_t = false;
    intptr_t extra = 0; // compared by the duplicate test only
};

class JobThread_c {
  public:
    // The thread waits `start_delay` before it looks at its first job, so the
    // start-up's own work comes first; tests pass 0. Textures start at
    // `texture_quality` (0 low, 1 medium, 2 high) until `set_texture_quality`.
    explicit JobThread_c(std::chrono::milliseconds start_delay = std::chrono::milliseconds(500),
                         int32_t texture_quality = 2);
    // Stops and joins the thread (see `stop`).
    ~JobThread_c();
    JobThread_c(const JobThread_c&) = delete;
    JobThread_c& operator=(const JobThread_c&) = delete;

    // Appends a job unless one with the same deliver, user, number,
    // generator, width, height and extra is listed already (the clamp flags
    // do not count), and wakes the thread either way. The running job stays
    // first in the list until it has delivered, so asking for it again while
    // it runs is a duplicate, compared with its size as stored: already
    // divided below high quality. Main thread, or the job thread from a
    // delivery; never blocks for longer than another request takes.
    void request(JobDeliverFn deliver, void* user, int32_t number,
                 TextureGeneratorFn generator = nullptr, int32_t width = 0, int32_t height = 0,
                 bool clamp_s = false, bool clamp_t = false, intptr_t extra = 0);

    // Jobs in the list, the running one included. Any thread.
    int32_t pending() const;

    // The label of the texture generator running now, or null (always null
    // in the builds without the overlay). Any thread; read without a lock.
    const char* current_job_name() const;

    // The quality the next job's size is divided for: 0 low (by 4), 1 medium
    // (by 2), 2 high. Starts at the command line's value; the settings menu
    // changes it. Any thread.
    void set_texture_quality(int32_t quality);
    // The quality set last: rooms built on this thread read it for their plants.
    int32_t current_texture_quality() const;

    // Lets the running job finish, drops the ones still listed and joins the
    // thread. Whoever owns the objects the jobs point at (the texture cache,
    // the room set) calls it before they go. Owner's thread; once is enough,
    // later calls do nothing.
    void stop();

  private:
    void run();
    // Takes the first job, divided for quality, or returns false when the list is empty.
    bool take_first(Job& job);
    void finish_first();

    mutable Mutex_c guard;
    // Guarded by `guard`; oldest first, the running job at the front. A
    // vector with room set aside, not a deque: the play update asks for
    // rooms as the view moves, and a deque takes and frees a block every few
    // jobs. The list stays short, so taking the front costs a small move.
    std::vector<Job> jobs;

    // The wake signal: set by every request, cleared by the thread when it
    // wakes (an auto-reset event).
    std::mutex wake_lock;
    std::condition_variable wake;
    bool woken = false;    // guarded by wake_lock
    bool stopping = false; // guarded by wake_lock
    // Also read between jobs without wake_lock. Relaxed would do for a flag
    // that only stops work early; release/acquire keeps the reasoning simple.
    std::atomic<bool> stop_requested{false};

    // Relaxed: a plain value read at the start of each job; a job that starts
    // just before a change is made at the older quality, which is harmless.
    std::atomic<int32_t> texture_quality;

    std::chrono::milliseconds start_delay;
    std::thread thread;
};
