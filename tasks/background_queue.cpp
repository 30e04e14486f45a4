/*
 * Runs every registered kind's jobs on one background thread, in the order they were asked for.
 * Owners put a kind into a free slot and queue records through request, which drops a record equal
 * to one already listed. The thread copies the front job with take_first, runs it without the
 * lock, then removes it with finish_first, so the running job stays first in the list meanwhile.
 * withdraw_kind frees a slot, drops its listed jobs and waits on `changed` for a running one to
 * end. `jobs`, `slots`, `running_kind`, `woken` and `stopping` are only touched under `lock`.
 */
#include "tasks/background_queue.h"

#include <algorithm>
#include <cstring>

#include "platform/thread_priority.h"

namespace {

// More than the texture table and the rooms around a view ever queue at once.
constexpr size_t JOB_ROOM = 256;

} // namespace

BackgroundQueue_c::BackgroundQueue_c(std::chrono::milliseconds start_delay)
    : start_delay(start_delay) {
    // Setting room aside up front keeps push_back from reallocating while fewer than 256 jobs are
    // listed.
    jobs.reserve(JOB_ROOM);
    // Every member the thread uses exists before it starts.
    thread = std::thread([this] { run(); });
}

BackgroundQueue_c::~BackgroundQueue_c() {
    stop();
}

int32_t BackgroundQueue_c::add_kind(const BackgroundKind& kind) {
    std::lock_guard<std::mutex> held(lock);
    for (int32_t i = 0; i < BACKGROUND_KIND_LIMIT; ++i) {
        if (!slots[i].used) {
            slots[i].kind = kind;
            slots[i].used = true;
            return i;
        }
    }
    return -1;
}

void BackgroundQueue_c::withdraw_kind(int32_t kind) {
    if (kind < 0 || kind >= BACKGROUND_KIND_LIMIT) {
        return;
    }
    // A job that withdraws its own kind runs on the queue thread, and waiting there for
    // running_kind to change would never end, because finish_first runs only after the job
    // returns.
    const bool from_a_job = std::this_thread::get_id() == thread.get_id();
    std::unique_lock<std::mutex> held(lock);
    slots[kind].used = false;
    // The running job keeps its place at the front until it ends.
    const auto listed_from = jobs.begin() + (running_kind >= 0 ? 1 : 0);
    jobs.erase(std::remove_if(listed_from, jobs.end(),
                              [kind](const Entry& entry) { return entry.kind == kind; }),
               jobs.end());
    if (!from_a_job) {
        changed.wait(held, [&] { return running_kind != kind; });
    }
    // Clearing the functions last does not affect a running job, which uses the copy of the kind
    // it got from take_first.
    slots[kind].kind = BackgroundKind{};
}

void BackgroundQueue_c::request(int32_t kind, const void* record, size_t size) {
    if (kind < 0 || kind >= BACKGROUND_KIND_LIMIT || size > BACKGROUND_RECORD_BYTES) {
        return;
    }
    Entry entry;
    entry.kind = kind;
    // The record is copied before the lock is taken, which keeps the locked part down to the
    // search.
    std::memcpy(entry.record, record, size);
    {
        std::lock_guard<std::mutex> held(lock);
        if (!slots[kind].used || stopping) {
            return;
        }
        const auto same = slots[kind].kind.same;
        const bool listed = std::any_of(jobs.begin(), jobs.end(), [&](const Entry& other) {
            return other.kind == kind && same(other.record, entry.record);
        });
        if (!listed) {
            jobs.push_back(entry);
        }
        // The thread is woken even for a duplicate, so it looks at the list again.
        woken = true;
    }
    changed.notify_all();
}

int32_t BackgroundQueue_c::pending() const {
    std::lock_guard<std::mutex> held(lock);
    return static_cast<int32_t>(jobs.size());
}

void BackgroundQueue_c::stop() {
    {
        std::lock_guard<std::mutex> held(lock);
        stopping = true;
    }
    changed.notify_all();
    if (thread.joinable()) {
        thread.join();
    }
    std::lock_guard<std::mutex> held(lock);
    jobs.clear();
}

bool BackgroundQueue_c::take_first(Entry& entry, BackgroundKind& kind) {
    std::lock_guard<std::mutex> held(lock);
    if (stopping || jobs.empty()) {
        return false;
    }
    Entry& first = jobs.front();
    kind = slots[first.kind].kind;
    if (kind.settle != nullptr) {
        // Settling edits the listed record in place. Later requests are then compared with the
        // settled record, and the copy handed to the job carries the change as well.
        kind.settle(kind.owner, first.record);
    }
    entry = first;
    running_kind = first.kind;
    return true;
}

void BackgroundQueue_c::finish_first() {
    {
        std::lock_guard<std::mutex> held(lock);
        if (!jobs.empty()) {
            jobs.erase(jobs.begin());
        }
        running_kind = -1;
    }
    changed.notify_all();
}

void BackgroundQueue_c::run() {
    // Background work must not take time from the frame.
    lower_own_thread_priority();
    {
        std::unique_lock<std::mutex> held(lock);
        // Waits out the start delay, and returns early only if the queue is stopping.
        changed.wait_for(held, start_delay, [this] { return stopping; });
    }
    for (;;) {
        {
            std::unique_lock<std::mutex> held(lock);
            changed.wait(held, [this] { return woken || stopping; });
            if (stopping) {
                return;
            }
            woken = false;
        }
        // Jobs queued while one runs are taken in the same pass: the list is
        // looked at again after every job.
        Entry entry;
        BackgroundKind kind;
        while (take_first(entry, kind)) {
            kind.run(kind.owner, entry.record);
            finish_first();
        }
    }
}
