#include "texgen/job_thread.h"

#include <utility>

#include "platform/thread_priority.h"
#include "texgen/texture_table.h"

namespace {

// More than the texture table and the rooms around a view ever queue at once.
constexpr size_t JOB_ROOM = 256;

bool same_job(const Job& a, const Job& b) {
    return a.deliver == b.deliver && a.user == b.user && a.number == b.number &&
           a.generator == b.generator && a.width == b.width && a.height == b.height &&
           a.extra == b.extra;
}

} // namespace

JobThread_c::JobThread_c(std::chrono::milliseconds start_delay, int32_t texture_quality)
    : texture_quality(texture_quality), start_delay(start_delay) {
    jobs.reserve(JOB_ROOM);
    // Every member the thread uses exists before it starts.
    thread = std::thread([this] { run(); });
}

JobThread_c::~JobThread_c() {
    stop();
}

void JobThread_c::request(JobDeliverFn deliver, void* user, int32_t number,
                          TextureGeneratorFn generator, int32_t width, int32_t height, bool clamp_s,
                          bool clamp_t, intptr_t extra) {
    Job job;
    job.deliver = deliver;
    job.user = user;
    job.number = number;
    job.generator = generator;
    job.width = width;
    job.height = height;
    job.clamp_s = clamp_s;
    job.clamp_t = clamp_t;
    job.extra = extra;
    {
        ScopedLock held(guard);
        bool listed = false;
        for (const Job& other : jobs) {
            if (same_job(other, job)) {
                listed = true;
                break;
            }
        }
        if (!listed) {
            jobs.push_back(job);
        }
    }
    {
        std::lock_guard<std::mutex> w(wake_lock);
        woken = true;
    }
    wake.notify_one();
}

int32_t JobThread_c::pending() const {
    ScopedLock held(guard);
    return static_cast<int32_t>(jobs.size());
}

const char* JobThread_c::current_job_name() const {
    // The generators publish their own label (texgen/generator_label.h); only
    // this thread runs them in the game.
    return TextureGenerator_c::current_label();
}

int32_t JobThread_c::current_texture_quality() const {
    return texture_quality.load(std::memory_order_relaxed);
}

void JobThread_c::set_texture_quality(int32_t quality) {
    texture_quality.store(quality, std::memory_order_relaxed);
}

void JobThread_c::stop() {
    {
        std::lock_guard<std::mutex> w(wake_lock);
        stopping = true;
    }
    stop_requested.store(true, std::memory_order_release);
    wake.notify_one();
    if (thread.joinable()) {
        thread.join();
    }
    ScopedLock held(guard);
    jobs.clear();
}

bool JobThread_c::take_first(Job& job) {
    ScopedLock held(guard);
    if (jobs.empty()) {
        return false;
    }
    // The stored size is divided in place, so a later identical request is
    // compared with what this job really makes.
    Job& first = jobs.front();
    const int32_t divisor = quality_divisor(texture_quality.load(std::memory_order_relaxed));
    first.width /= divisor;
    first.height /= divisor;
    job = first;
    return true;
}

void JobThread_c::finish_first() {
    ScopedLock held(guard);
    if (!jobs.empty()) {
        jobs.erase(jobs.begin());
    }
}

void JobThread_c::run() {
    // Texture generation must not take time from the frame.
    lower_own_thread_priority();
    {
        std::unique_lock<std::mutex> w(wake_lock);
        wake.wait_for(w, start_delay, [this] { return stopping; });
    }
    for (;;) {
        {
            std::unique_lock<std::mutex> w(wake_lock);
            wake.wait(w, [this] { return woken || stopping; });
            if (stopping) {
                return;
            }
            woken = false;
        }
        // Jobs queued while one runs are taken in the same pass: the list is
        // looked at again after every job.
        Job job;
        while (!stop_requested.load(std::memory_order_acquire) && take_first(job)) {
            TextureImage image;
            if (job.generator != nullptr) {
                image = job.generator(job.width, job.height);
            } else {
                image.width = job.width;
                image.height = job.height;
            }
            image.clamp_s = job.clamp_s;
            image.clamp_t = job.clamp_t;
            if (job.deliver != nullptr) {
                job.deliver(job.user, job.number, std::move(image));
            }
            finish_first();
        }
    }
}
