// One kind of background job, typed: an owner registers it with its own
// record type and runs each record it asked for on the queue thread. The
// registration lasts as long as this object; its destructor withdraws the
// kind, waiting for a running job, so the owner can declare it last among its
// members and go while the queue serves others.
//
//     struct RoomJob { int32_t index; bool operator==(const RoomJob&) const = default; };
//     class Rooms { void run_job(const RoomJob& job);   // on the queue thread
//                   BackgroundJobs<Rooms, RoomJob> jobs{queue, *this}; };
//
// An owner may also have `void settle_job(RecordType&)`, called under the
// queue's lock as the job starts (see BackgroundKind::settle).
//
// Threads: as the queue's (tasks/background_queue.h).
#pragma once

#include <cstdint>
#include <type_traits>

#include "tasks/background_queue.h"

template <typename Owner, typename Record> class BackgroundJobs {
    static_assert(std::is_trivially_copyable_v<Record>, "records are copied as bytes");
    static_assert(sizeof(Record) <= BACKGROUND_RECORD_BYTES, "the record does not fit");
    static_assert(alignof(Record) <= alignof(std::max_align_t));

  public:
    BackgroundJobs(BackgroundQueue_c& queue, Owner& owner) : queue(queue) {
        BackgroundKind kind;
        kind.owner = &owner;
        kind.run = [](void* who, const void* record) {
            static_cast<Owner*>(who)->run_job(*static_cast<const Record*>(record));
        };
        if constexpr (requires(Owner & o, Record & r) { o.settle_job(r); }) {
            kind.settle = [](void* who, void* record) {
                static_cast<Owner*>(who)->settle_job(*static_cast<Record*>(record));
            };
        }
        kind.same = [](const void* a, const void* b) {
            return *static_cast<const Record*>(a) == *static_cast<const Record*>(b);
        };
        number = queue.add_kind(kind);
    }
    ~BackgroundJobs() { queue.withdraw_kind(number); }
    BackgroundJobs(const BackgroundJobs&) = delete;
    BackgroundJobs& operator=(const BackgroundJobs&) = delete;

    // Queues `record` unless the same is listed (see BackgroundQueue_c::request).
    void request(const Record& record) { queue.request(number, &record, sizeof(Record)); }

  private:
    BackgroundQueue_c& queue;
    int32_t number = -1;
};
