#include "world/world_step.h"

#include "core/profile_marks.h"
#include "tasks/parallel_for.h"
#include "tasks/spawn_order.h"
#include "tasks/task_manager.h"
#include "world/room_set.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace {

constexpr uint64_t ROOM_PHASE = 1;
constexpr uint64_t PAIR_PHASE = 2;

// Level 14's crowd lists about 650 pairs over some 20 batches; room for far
// more than any level holds.
constexpr size_t RESERVED_PAIRS = 8192;
constexpr size_t RESERVED_BATCHES = 256;
constexpr size_t RESERVED_ROOMS = 512;
// Every actor of every room, inactive ones too: a long level 19 holds some
// 500 thrown bodies besides its guards.
constexpr size_t RESERVED_ACTORS = 16384;

} // namespace

WorldStep_c::WorldStep_c(TaskManager_c& tasks) : tasks(tasks) {
    pair_list.reserve(RESERVED_PAIRS);
    pair_actors.reserve(RESERVED_PAIRS);
    batch_of.reserve(RESERVED_PAIRS);
    batched.reserve(RESERVED_PAIRS);
    batch_starts.reserve(RESERVED_BATCHES);
    active_rooms.reserve(RESERVED_ROOMS);
    room_places.reserve(RESERVED_ROOMS);
    actor_extents.reserve(RESERVED_ROOMS);
    box_starts.reserve(RESERVED_ROOMS);
    actor_boxes.reserve(RESERVED_ACTORS);
    last_batch_of.reserve(RESERVED_ACTORS);
    nearby.reserve(9);
}

bool WorldStep_c::step(RoomSet_c& rooms, bool world_moves, float dt) {
    pairs_this_step = 0;
    if (world_moves)
        move(rooms.rooms(), dt);
    tasks.drain();
    tasks.rest();
    rooms.migrate_actors();
    return rooms.retire_beyond_edges();
}

void WorldStep_c::move(const std::vector<RoomHandle>& rooms, float dt) {
    ++move_count;
    run_room_tasks(rooms, dt);
    run_pair_tasks(rooms, dt);
}

// Where in the step a task's objects come from: the step, the phase and the
// room's index or the pair's place; the room adds its objects' places in the
// low 16 bits. Never zero, which means "no particular order".
uint64_t WorldStep_c::origin(uint64_t phase, uint64_t ordinal) const {
    return (static_cast<uint64_t>(move_count & 0xFFFFFFu) << 40) | (phase << 38) | (ordinal << 16);
}

void WorldStep_c::run_rooms(StepRange& range, size_t begin, size_t end) {
    range.step->step_rooms(begin, end, range.dt);
    ProfileMarks::mark(ProfileMarks::ROOM_LANE, 0x808080);
}

// A room's work is timed only where it will be shared out: with no workers
// the clock would be read twice a room for nothing.
void WorldStep_c::step_rooms(size_t begin, size_t end, float dt) {
    const bool timed = tasks.worker_count() > 0;
    for (size_t i = begin; i < end; ++i) {
        Room_c& room = *active_rooms[i];
        if (!timed) {
            room.step(dt, origin(ROOM_PHASE, static_cast<uint64_t>(room.index())));
            continue;
        }
        auto start = std::chrono::steady_clock::now();
        room.step(dt, origin(ROOM_PHASE, static_cast<uint64_t>(room.index())));
        room.note_step_time(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count());
    }
}

// Only active rooms step. They go out in runs of about `room_work_per_task`
// of last step's work, the main thread taking the last run itself, so a
// light step never pays for waking the workers.
void WorldStep_c::run_room_tasks(const std::vector<RoomHandle>& rooms, float dt) {
    active_rooms.clear();
    for (const RoomHandle& room : rooms)
        if (room->active())
            active_rooms.push_back(room.get());
    StepRange range{this, 0, dt};
    size_t run_begin = 0;
    int64_t run_work = 0;
    for (size_t i = 0; i < active_rooms.size(); ++i) {
        run_work += active_rooms[i]->step_nanoseconds();
        if (run_work >= room_work_per_task && i + 1 < active_rooms.size()) {
            tasks.run_range(run_rooms, range, run_begin, i + 1);
            run_begin = i + 1;
            run_work = 0;
        }
    }
    step_rooms(run_begin, active_rooms.size(), dt);
    tasks.drain();
    ProfileMarks::mark(ProfileMarks::PHYSICS_LANE, 0x000000);
    for (Room_c* room : active_rooms) {
        room->begin_step(dt);
        ProfileMarks::mark(ProfileMarks::PHYSICS_LANE, 0xFFFF00);
    }
}

// Rooms are looked up by index through a sorted copy of (index, place), so
// an actor meets only the rooms around its own rather than every room; a
// room whose actors' boxes all lie clear of an actor's is passed over whole,
// and the boxes of the rest are read from one array rather than from each
// actor wherever it lives.
void WorldStep_c::index_rooms(const std::vector<RoomHandle>& rooms) {
    room_places.clear();
    actor_extents.clear();
    actor_boxes.clear();
    box_starts.clear();
    for (size_t place = 0; place < rooms.size(); ++place) {
        const Room_c& room = *rooms[place];
        room_places.emplace_back(room.index(), static_cast<uint32_t>(place));
        box_starts.push_back(static_cast<uint32_t>(actor_boxes.size()));
        Box extent{Vec3(1.0f, 1.0f), Vec3(-1.0f, -1.0f)}; // empty: meets nothing
        bool first = true;
        for (const auto& actor : room.actors()) {
            const Box box = actor->box();
            actor_boxes.push_back(box);
            if (first) {
                extent = box;
                first = false;
                continue;
            }
            extent.min.x = std::min(extent.min.x, box.min.x);
            extent.min.y = std::min(extent.min.y, box.min.y);
            extent.max.x = std::max(extent.max.x, box.max.x);
            extent.max.y = std::max(extent.max.y, box.max.y);
        }
        actor_extents.push_back(extent);
    }
    std::sort(room_places.begin(), room_places.end());
}

// The places of the rooms around room `index` (its own included), in the
// rooms' list order.
void WorldStep_c::gather_nearby(int32_t index) {
    nearby.clear();
    const int32_t column = room_column(index), row = room_row(index);
    for (int32_t r = row - 1; r <= row + 1; ++r) {
        const int32_t first = room_index(std::max(column - 1, 0), r);
        const int32_t last = room_index(std::min(column + 1, ROOM_INDEX_STRIDE - 1), r);
        auto at = std::lower_bound(room_places.begin(), room_places.end(),
                                   std::make_pair(first, uint32_t{0}));
        for (; at != room_places.end() && at->first <= last; ++at)
            nearby.push_back(at->second);
    }
    std::sort(nearby.begin(), nearby.end());
}

void WorldStep_c::list_pair(Object_c& first, uint32_t first_actor, Object_c& second,
                            uint32_t second_actor) {
    pair_list.emplace_back(&first, &second);
    pair_actors.emplace_back(first_actor, second_actor);
}

// The statics of every room the actor's box reaches. An actor's box lies
// within the rooms around its own (it is smaller than a room, and only one
// step's motion from its room), so those are all the rooms searched unless
// the box says otherwise.
void WorldStep_c::list_fixed_partners(Object_c& actor, uint32_t actor_place, const Room_c& home,
                                      const std::vector<RoomHandle>& rooms) {
    const Box box = actor.box();
    auto within = [&box](const Vec3& low, const Vec3& high) {
        return box.min.x > low.x && box.min.y > low.y && box.max.x < high.x && box.max.y < high.y;
    };
    auto search_statics = [&](const Room_c& room) {
        for (const auto& fixed : room.statics())
            if (actor.acts_on(*fixed) && actor.overlaps(*fixed))
                list_pair(actor, actor_place, *fixed, FIXED_PARTNER);
    };
    auto search = [&](const Room_c& room) {
        if (actor.overlaps_room(room.bounds()))
            search_statics(room);
    };
    const Vec3 reach(ROOM_WIDTH, ROOM_HEIGHT);
    const Box home_bounds = home.bounds();
    if (within(home_bounds.min, home_bounds.max)) {
        search_statics(home); // reaches no other room
    } else if (within(home_bounds.min - reach, home_bounds.max + reach)) {
        for (uint32_t place : nearby)
            search(*rooms[place]);
    } else {
        for (const RoomHandle& room : rooms)
            search(*room);
    }
}

// Actors of the rooms around: each unordered pair is met once, from the
// actor earlier in (room place, actor place) when both rooms are active and
// from the active one otherwise, and listed each way whose first acts on
// the second. An inactive room's actor is never first: its room does not run.
void WorldStep_c::list_moving_partners(Object_c& actor, uint32_t home, size_t slot,
                                       const std::vector<RoomHandle>& rooms) {
    const uint32_t actor_place = box_starts[home] + static_cast<uint32_t>(slot);
    const Box box = actor.box();
    for (uint32_t place : nearby) {
        const Room_c& room = *rooms[place];
        const ObjectList& actors = room.actors();
        const size_t count = actors.size();
        size_t j = 0;
        if (room.active() && place < home)
            continue;
        const Box& extent = actor_extents[place];
        if (!boxes_overlap(box.min, box.max, extent.min, extent.max))
            continue;
        if (room.active() && place == home)
            j = slot + 1;
        const Box* boxes = actor_boxes.data() + box_starts[place];
        for (; j < count; ++j) {
            if (!boxes_overlap(box.min, box.max, boxes[j].min, boxes[j].max))
                continue;
            // Never the actor itself: its own room's scan starts past it.
            Object_c& other = *actors[j];
            const bool forward = actor.acts_on(other);
            bool backward = room.active() && other.acts_on(actor);
            if (forward && backward && actor.kind_code() == other.kind_code() &&
                actor.meets_own_kind_at_once())
                backward = false;
            const uint32_t other_place = box_starts[place] + static_cast<uint32_t>(j);
            if (forward)
                list_pair(actor, actor_place, other, other_place);
            if (backward)
                list_pair(other, other_place, actor, actor_place);
        }
    }
}

void WorldStep_c::build_pairs(const std::vector<RoomHandle>& rooms) {
    pair_list.clear();
    pair_actors.clear();
    index_rooms(rooms);
    for (size_t place = 0; place < rooms.size(); ++place) {
        const Room_c& room = *rooms[place];
        if (!room.active())
            continue;
        gather_nearby(room.index());
        const ObjectList& actors = room.actors();
        for (size_t slot = 0; slot < actors.size(); ++slot) {
            Object_c& actor = *actors[slot];
            const uint32_t actor_place = box_starts[place] + static_cast<uint32_t>(slot);
            list_fixed_partners(actor, actor_place, room, rooms);
            if (moving_pairs)
                list_moving_partners(actor, static_cast<uint32_t>(place), slot, rooms);
        }
    }
    pairs_this_step = static_cast<int32_t>(pair_list.size());
    colour_pairs();
}

// Greedy colouring in list order: a pair goes one batch after the latest
// batch holding its moving objects, so each object meets its partners in
// list order whatever runs beside it.
void WorldStep_c::colour_pairs() {
    last_batch_of.assign(actor_boxes.size(), -1);
    batch_of.resize(pair_list.size());
    batch_starts.assign(1, 0);
    for (size_t i = 0; i < pair_list.size(); ++i) {
        const auto [first, second] = pair_actors[i];
        const bool fixed = second == FIXED_PARTNER;
        int32_t batch = last_batch_of[first];
        if (!fixed)
            batch = std::max(batch, last_batch_of[second]);
        ++batch;
        last_batch_of[first] = batch;
        if (!fixed)
            last_batch_of[second] = batch;
        batch_of[i] = batch;
        if (static_cast<size_t>(batch) + 1 >= batch_starts.size())
            batch_starts.resize(static_cast<size_t>(batch) + 2, 0);
        ++batch_starts[static_cast<size_t>(batch) + 1];
    }
    for (size_t b = 1; b < batch_starts.size(); ++b)
        batch_starts[b] += batch_starts[b - 1];
    batched.resize(pair_list.size());
    // Counting sort into batch order, list order within a batch; the ends
    // advance as pairs land and are moved back after.
    for (size_t i = 0; i < pair_list.size(); ++i) {
        int32_t& slot = batch_starts[static_cast<size_t>(batch_of[i])];
        batched[static_cast<size_t>(slot++)] =
            BatchedPair{pair_list[i].first, pair_list[i].second, static_cast<uint32_t>(i)};
    }
    for (size_t b = batch_starts.size() - 1; b > 0; --b)
        batch_starts[b] = batch_starts[b - 1];
    batch_starts[0] = 0;
}

void WorldStep_c::run_pairs(StepRange& range, size_t begin, size_t end) {
    range.step->interact_pairs(range.first + begin, range.first + end, range.dt);
    ProfileMarks::mark(ProfileMarks::PHYSICS_LANE, 0xFF0000);
}

void WorldStep_c::interact_pairs(size_t begin, size_t end, float dt) {
    for (size_t i = begin; i < end; ++i) {
        const BatchedPair& pair = batched[i];
        SpawnOrigin queued(origin(PAIR_PHASE, pair.ordinal));
        pair.first->interact_drawing_own(*pair.second, dt);
    }
}

// Each batch is drained before the next, as a few tasks of runs of pairs
// with the main thread taking the last run; small batches run on the main
// thread alone.
void WorldStep_c::run_pair_tasks(const std::vector<RoomHandle>& rooms, float dt) {
    build_pairs(rooms);
    ProfileMarks::mark(ProfileMarks::PHYSICS_LANE, 0xFF00FF);
    for (size_t b = 0; b + 1 < batch_starts.size(); ++b) {
        const size_t begin = static_cast<size_t>(batch_starts[b]);
        const size_t end = static_cast<size_t>(batch_starts[b + 1]);
        StepRange range{this, begin, dt};
        parallel_for(tasks, end - begin, static_cast<size_t>(pairs_per_task), range, run_pairs);
    }
    ProfileMarks::mark(ProfileMarks::PHYSICS_LANE, 0x0000FF);
}
