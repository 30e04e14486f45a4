// The life of rooms across threads: requests from the main thread, building
// and disposal on the background queue's thread, and the hand-over of
// finished rooms.
#include <algorithm>
#include <utility>

#include "world/room_set.h"

#include "core/random.h"

RoomSet_c::RoomSet_c(BackgroundQueue_c& queue, WorldContext_c* world, int32_t texture_quality)
    : world(world), plant_quality(texture_quality), jobs(queue, *this) {
    // Arrivals join `live` in the play update; the limit, and the arrival
    // about to retire the oldest, never grow it there.
    live.reserve(ROOM_LIMIT + 1);
}

void RoomSet_c::retire_all_rooms() {
    ScopedLock held(lock);
    for (RoomHandle& room : live) {
        retired.push_back(std::move(room));
    }
    live.clear();
    // Rooms already built for the old level are retired with the rest.
    for (RoomHandle& room : arrivals) {
        retired.push_back(std::move(room));
    }
    arrivals.clear();
    indices.clear();
    ++generation;
    hero_built = false;
}

void RoomSet_c::set_level(const LevelText& text) {
    edges = LevelEdges_c(text);
    auto layout = std::make_shared<const LevelLayout>(read_level_layout(text));
    // Taken here, on the thread of the game that starts the level: a second
    // game (a ghost's) plays its own seed.
    const uint32_t seed = game_seed();
    ScopedLock held(lock);
    level = std::move(layout);
    level_seed = seed;
    ++generation;
}

void RoomSet_c::start_level(const LevelText& text) {
    retire_all_rooms();
    set_level(text);
}

void RoomSet_c::request_build(int32_t index) {
    if (index < 0 || find_room(index) != nullptr) {
        return;
    }
    jobs.request(RoomJob{false, index});
}

void RoomSet_c::request_dispose() {
    if (retired_count() > 0) {
        jobs.request(RoomJob{true, 0});
    }
}

void RoomSet_c::set_texture_quality(int32_t quality) {
    plant_quality.store(quality, std::memory_order_relaxed);
}

int32_t RoomSet_c::retired_count() const {
    ScopedLock held(lock);
    return static_cast<int32_t>(retired.size());
}

bool RoomSet_c::listed(int32_t index) const {
    return std::find(indices.begin(), indices.end(), index) != indices.end();
}

void RoomSet_c::forget_index(int32_t index) {
    auto found = std::find(indices.begin(), indices.end(), index);
    if (found != indices.end()) {
        indices.erase(found);
    }
}

void RoomSet_c::take_built_rooms() {
    std::vector<RoomHandle> taken;
    {
        ScopedLock held(lock);
        taken.swap(arrivals);
    }
    adopt_arrivals(taken);
}

void RoomSet_c::take_built_rooms(const int32_t* wanted, size_t count) {
    std::vector<RoomHandle> taken;
    {
        ScopedLock held(lock);
        for (size_t i = 0; i < count; ++i) {
            auto found =
                std::find_if(arrivals.begin(), arrivals.end(),
                             [&](const RoomHandle& room) { return room->index() == wanted[i]; });
            if (found == arrivals.end())
                continue;
            taken.push_back(std::move(*found));
            arrivals.erase(found);
        }
    }
    adopt_arrivals(taken);
}

bool RoomSet_c::has_arrived(int32_t index) const {
    ScopedLock held(lock);
    return std::any_of(arrivals.begin(), arrivals.end(),
                       [index](const RoomHandle& room) { return room->index() == index; });
}

void RoomSet_c::adopt_arrivals(std::vector<RoomHandle>& taken) {
    taken_indices.clear();
    for (RoomHandle& room : taken) {
        taken_indices.push_back(room->index());
        retire_oldest_if_allowed();
        live.push_back(std::move(room));
    }
}

// At most one room per arrival: the oldest that neither holds the hero nor
// is visible. Passing over those (rather than waiting for them to go) keeps
// a long stay near where the level began from building rooms for ever.
void RoomSet_c::retire_oldest_if_allowed() {
    if (live.size() <= static_cast<size_t>(ROOM_LIMIT)) {
        return;
    }
    auto oldest = std::find_if(live.begin(), live.end(), [](const RoomHandle& room) {
        return !room->visible() && !room->holds_hero();
    });
    if (oldest == live.end()) {
        return;
    }
    ScopedLock held(lock);
    forget_index((*oldest)->index());
    retired.push_back(std::move(*oldest));
    live.erase(oldest);
}

void RoomSet_c::run_job(const RoomJob& job) {
    if (job.dispose)
        dispose_one(job.number);
    else
        build(job.number);
}

void RoomSet_c::build(int32_t index) {
    if (index < 0) {
        return;
    }
    std::shared_ptr<const LevelLayout> layout;
    uint32_t seed = 0;
    uint32_t started = 0;
    bool hero_placed = false;
    {
        ScopedLock held(lock);
        if (listed(index)) {
            return;
        }
        layout = level;
        seed = level_seed;
        started = generation;
        hero_placed = hero_built;
    }
    if (!layout || layout->text.bytes == nullptr || layout->text.count <= 0) {
        return;
    }
    // The slow part, outside the lock: the room is this thread's alone until
    // it is handed over.
    const GameSeedScope seed_scope(seed);
    RoomHandle room = std::make_shared<Room_c>(index, hero_placed, *layout, world,
                                               plant_quality.load(std::memory_order_relaxed));
    const bool holds_hero = room->holds_hero();
    {
        ScopedLock held(lock);
        if (started == generation && !listed(index)) {
            indices.push_back(index);
            hero_built = hero_built || holds_hero;
            arrivals.push_back(std::move(room));
        }
    }
    // A room built for a level that has ended (still held here) is destroyed
    // now, on this thread.
}

void RoomSet_c::dispose_one(int32_t number) {
    RoomHandle room;
    bool more = false;
    {
        ScopedLock held(lock);
        if (!retired.empty()) {
            room = std::move(retired.front());
            retired.pop_front();
        }
        more = !retired.empty();
    }
    // Destroyed here unless the main thread still holds a handle.
    room.reset();
    if (more) {
        // This job still heads the queue's list while it runs, so asking for
        // the same job again would be dropped as its duplicate: the follow-up
        // carries the other number.
        jobs.request(RoomJob{true, number == 0 ? 1 : 0});
    }
}
