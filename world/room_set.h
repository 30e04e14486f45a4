// The game's rooms: the live rooms of the current level in build order, the
// retired rooms waiting to be destroyed, and the jobs that build and dispose
// of them on the background job thread.
//
// Hand-over between threads. The job thread builds a room on its own (that
// touches nothing shared), then puts it on an arrival list under the set's
// lock; the main thread moves arrivals into `rooms` when it calls
// `take_built_rooms` at the start of its update. `rooms` itself belongs to the
// main thread alone, so the play loop walks it, steps its rooms in tasks and
// draws them without any lock. Retiring moves handles from `rooms` to the
// locked retired list on the main thread; the dispose job takes them off it
// and lets go of them on the job thread, where the rooms and their objects
// are destroyed. A build that started before the level changed is dropped
// when it arrives, so no room of an old level ever reaches `rooms`.
//
// Threads: every public operation is for the main thread unless it says
// otherwise; the job entry point runs on the background queue's thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "actors/world_context.h"
#include "tasks/background_jobs.h"
#include "tasks/mutex.h"
#include "world/level_edges.h"
#include "world/level_text.h"
#include "world/room.h"
#include "world/room_builder.h"

using RoomHandle = std::shared_ptr<Room_c>;

// A room job as the background queue keeps it: build room `number`, or
// dispose of the retired rooms (`number` then only tells a follow-up from the
// running job).
struct RoomJob {
    bool dispose = false;
    int32_t number = 0;

    bool operator==(const RoomJob&) const = default;
};

class RoomSet_c {
  public:
    // Beyond this many live rooms, each arriving room retires the oldest one
    // that neither holds the hero nor is visible.
    static constexpr int32_t ROOM_LIMIT = 400;

    // `queue` runs the build and dispose jobs until the set goes (it then
    // waits for a running one); `world` is handed to every room (and so to
    // every object in it). Rooms grow their plants for `texture_quality`.
    RoomSet_c(BackgroundQueue_c& queue, WorldContext_c* world, int32_t texture_quality = 2);
    RoomSet_c(const RoomSet_c&) = delete;
    RoomSet_c& operator=(const RoomSet_c&) = delete;

    // --- level changes ---
    // Every live room moves to the retired list (in order); builds still
    // running for the old level are dropped when they arrive; the next build
    // may place a hero again. The game sets its hero pointer to null.
    void retire_all_rooms();
    // The text later builds read (the bytes must live for the run); its
    // header and grid size are read here, once. A level start calls
    // retire_all_rooms and then this.
    void set_level(const LevelText& text);
    // Both, for a level start.
    void start_level(const LevelText& text);

    // --- requests to the background queue ---
    // Queues the build of room `index` unless it is negative (a level without
    // "H" asks for room -1) or already live; the job checks again.
    void request_build(int32_t index);
    // Queues the disposal of the retired rooms when any wait (once per frame).
    void request_dispose();
    // The texture quality later builds grow their plants for (0 low ... 2
    // high; deeper trees at 2). Any thread.
    void set_texture_quality(int32_t quality);

    // --- the main thread's view ---
    // Moves the rooms built since the last call into `rooms`, applying the
    // 400-room rule once per arrival. Call at the start of the play update.
    void take_built_rooms();
    // The same for a recorded frame: exactly the rooms of `wanted`, in that
    // order, as far as they have arrived; other arrivals wait for the frame
    // that took them when the run was played.
    void take_built_rooms(const int32_t* wanted, size_t count);
    // Room `index` is built and waits to be taken. Any thread.
    bool has_arrived(int32_t index) const;
    // The indices the last take moved into `rooms`, in order.
    const std::vector<int32_t>& last_taken() const { return taken_indices; }
    // Live rooms, oldest first. Main thread only; handles may be copied to
    // keep a room alive while working on it.
    const std::vector<RoomHandle>& rooms() const { return live; }
    int32_t room_count() const { return static_cast<int32_t>(live.size()); }
    // Any thread.
    int32_t retired_count() const;
    // The live room of `index`, or null.
    Room_c* find_room(int32_t index) const;
    // The first live room's hero, or null.
    Character_c* find_hero() const;

    // --- placing and moving objects between task phases ---
    // An effect joins the statics of the first live room (in `rooms` order)
    // that holds its anchor point; a thrown body takes the next throw number
    // and joins its actors and spawned list. With no room to take it the
    // object is deleted (false).
    bool place_static_object(std::unique_ptr<Object_c> object);
    bool place_moving_object(std::unique_ptr<Object_c> object);
    // Every actor whose anchor has left its room moves to the first other
    // room that holds it; a guard marks its new room as holding one.
    void migrate_actors();
    // Every live room's lists keep their room for play (Room_c::keep_room_for_play).
    void keep_room_for_play();
    // The blast reaches every live room.
    void blast(const BlastRecord& record);
    // Guards and bodies that left the level's grid through a side or the
    // bottom are destroyed; whether the hero's head has left it (see
    // world/level_edges.h). Call after migrate_actors.
    bool retire_beyond_edges() { return edges.retire_outside(live); }
    // The grid's box of the level set last.
    const LevelEdges_c& level_edges() const { return edges; }

    // --- the queue's (tasks/background_jobs.h): runs on its thread ---
    void run_job(const RoomJob& job);

  private:
    bool listed(int32_t index) const; // under `lock`
    void forget_index(int32_t index); // under `lock`
    void retire_oldest_if_allowed();
    // `taken` into `rooms`, applying the 400-room rule once per arrival.
    void adopt_arrivals(std::vector<RoomHandle>& taken);
    void build(int32_t index);
    void dispose_one(int32_t number);

    WorldContext_c* const world;
    // Relaxed: read as each build starts; a build that starts just before a
    // change grows the older plants, which is harmless.
    std::atomic<int32_t> plant_quality;

    std::vector<RoomHandle> live;       // main thread only
    std::vector<int32_t> taken_indices; // main thread only
    LevelEdges_c edges;                 // main thread only
    uint64_t throws_placed = 0;         // main thread only; numbers the thrown bodies

    // Shared with the job thread, guarded by `lock`.
    mutable Mutex_c lock;
    std::vector<RoomHandle> arrivals;
    std::deque<RoomHandle> retired;
    std::vector<int32_t> indices;             // of live rooms and arrivals
    std::shared_ptr<const LevelLayout> level; // shared with running builds
    uint32_t level_seed = 1;                  // the game's seed when it was set
    uint32_t generation = 0;                  // counts level changes
    bool hero_built = false;                  // a hero was built for this level

    // Last, so it goes first: the kind is withdrawn, waiting for a running
    // build or disposal, before anything such a job touches.
    BackgroundJobs<RoomSet_c, RoomJob> jobs;
};
