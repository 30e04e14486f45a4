#include "world/room.h"

#include <algorithm>
#include <utility>

#include "actors/character.h"
#include "core/random.h"
#include "tasks/spawn_order.h"
#include "world/room_builder.h"

namespace {
// A room draws what it builds (tree shapes, tints, which plants stand in
// front) from a source of its own, so a room is the same whichever thread
// builds it and whatever else draws meanwhile.
uint32_t build_seed(int32_t index) {
    return mix_seed(game_seed(), static_cast<uint32_t>(index), 0x526F6F6Du);
}
} // namespace

Room_c::Room_c(int32_t index, bool hero_placed, const LevelText& text, WorldContext_c* world,
               int32_t texture_quality)
    : Room_c(index, world) {
    OwnRandom source(build_seed(index));
    RandomScope draws(source);
    RoomContents contents;
    build_room(*this, contents, hero_placed, text, texture_quality);
    take_contents(std::move(contents));
}

Room_c::Room_c(int32_t index, bool hero_placed, const LevelLayout& level, WorldContext_c* world,
               int32_t texture_quality)
    : Room_c(index, world) {
    OwnRandom source(build_seed(index));
    RandomScope draws(source);
    RoomContents contents;
    build_room(*this, contents, hero_placed, level, texture_quality);
    take_contents(std::move(contents));
}

Room_c::Room_c(int32_t index, WorldContext_c* world) : index_(index), world_(world) {
    const int32_t column = room_column(index);
    const int32_t row = room_row(index);
    bounds_min =
        Vec3(ROOM_WIDTH * static_cast<float>(column), ROOM_HEIGHT * static_cast<float>(row));
    bounds_max = bounds_min + Vec3(ROOM_WIDTH, ROOM_HEIGHT);
    if (row % 2 != 0) {
        top_colour_ = ROOM_PALE;
        bottom_colour_ = ROOM_BLUE;
    }
}

namespace {
void append(ObjectList& to, ObjectList& from) {
    if (to.empty()) {
        to = std::move(from);
        return;
    }
    for (auto& object : from)
        to.push_back(std::move(object));
    from.clear();
}
} // namespace

void Room_c::take_contents(RoomContents&& contents) {
    for (ObjectList* list : {&contents.plants, &contents.actors, &contents.statics})
        for (const auto& object : *list)
            adopt(*object);
    append(plants_, contents.plants);
    append(actors_, contents.actors);
    append(statics_, contents.statics);
    objective_flags_ = contents.objective_flags;
    keep_room_for_play();
}

namespace {
template <typename List> void keep_room(List& list, size_t room) {
    if (list.capacity() - list.size() < room / 2)
        list.reserve(list.size() + room);
}
} // namespace

void Room_c::keep_room_for_play() {
    keep_room(statics_, ROOM_EFFECT_ROOM);
    keep_room(actors_, ROOM_ACTOR_ROOM);
    keep_room(spawned_, ROOM_ACTOR_ROOM);
}

Room_c::~Room_c() {
    // spawned first: it must never outlive what it points at.
    spawned_.clear();
    plants_.clear();
    actors_.clear();
    statics_.clear();
}

void Room_c::set_view(const Vec3& view_min, const Vec3& view_max) {
    visible_ = boxes_overlap(view_min, view_max, bounds_min, bounds_max);
    const bool guards_matter = (objective_flags_ & (LEVEL_FLAG_SURVIVE | LEVEL_FLAG_CHASE)) != 0;
    // The hero's room always runs. A hero who flew above the top row or past
    // the left column is in no room's bounds and stays in the last one; once
    // the view left that room he would hang frozen in the air while the
    // controls kept moving his head, and the step they built up would fling
    // him when the room came back into view.
    active_ = visible_ || (guards_matter && holds_guard_) || holds_hero();
}

void Room_c::step(float dt, uint64_t spawn_origin) {
    if (!active_) {
        return;
    }
    holds_guard_ = false;
    // Bodies that finished on their own (a bomb that went off) no longer
    // count towards the limit.
    std::erase_if(spawned_, [](const Object_c* object) { return object->is_finished(); });
    uint64_t origin = spawn_origin;
    step_list(plants_, dt, false, origin);
    step_list(actors_, dt, true, origin);
    step_list(statics_, dt, false, origin);
}

// Compacts the list in place while it walks it, so the order stays and the
// step allocates nothing.
void Room_c::step_list(ObjectList& list, float dt, bool note_guards, uint64_t& origin) {
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        Object_c* object = list[i].get();
        if (note_guards && object->kind_code() == KIND_CHARACTER) {
            holds_guard_ = true;
        }
        if (object->is_finished()) {
            forget_spawned(object);
            list[i].reset();
            continue;
        }
        {
            // Each object draws from its own source and names itself as the
            // origin of what it queues; without an origin the caller does
            // not care about order (a test stepping one room).
            SpawnOrigin queued(origin != 0 ? ++origin : 0);
            object->update_drawing_own(dt);
        }
        if (kept != i) {
            list[kept] = std::move(list[i]);
        }
        ++kept;
    }
    list.resize(kept);
}

void Room_c::begin_step(float dt) {
    for (const auto& actor : actors_) {
        actor->begin_step(dt);
    }
}

bool Room_c::holds_hero() const {
    return find_hero() != nullptr;
}

Character_c* Room_c::find_hero() const {
    for (const auto& actor : actors_) {
        if (actor->kind_code() == KIND_HERO) {
            return dynamic_cast<Character_c*>(actor.get());
        }
    }
    return nullptr;
}

void Room_c::adopt(Object_c& object) const {
    object.attach_to(world_);
}

void Room_c::forget_spawned(const Object_c* object) {
    auto found = std::find(spawned_.begin(), spawned_.end(), object);
    if (found != spawned_.end()) {
        spawned_.erase(found);
    }
}

void Room_c::add_static(std::unique_ptr<Object_c> object) {
    if (!object) {
        return;
    }
    adopt(*object);
    statics_.push_back(std::move(object));
}

void Room_c::add_moving(std::unique_ptr<Object_c> object) {
    if (!object) {
        return;
    }
    adopt(*object);
    if (object->throw_rank() == 0) {
        object->set_throw_rank(spawned_.empty() ? 1 : spawned_.back()->throw_rank() + 1);
    }
    enlist_thrown(object.get());
    actors_.push_back(std::move(object));
}

// A body keeps its place among the throws in whatever room it reaches, so
// the cap always retires the oldest throw, and a body that rolled away from
// where it landed still counts somewhere. The retired body finishes and its
// room deletes it at its next step; a room out of view holds it until then,
// but no longer counts it.
void Room_c::enlist_thrown(Object_c* body) {
    std::erase_if(spawned_, [](const Object_c* object) { return object->is_finished(); });
    auto later = std::upper_bound(
        spawned_.begin(), spawned_.end(), body->throw_rank(),
        [](uint64_t number, const Object_c* listed) { return number < listed->throw_rank(); });
    spawned_.insert(later, body);
    while (spawned_.size() > static_cast<size_t>(ROOM_SPAWNED_LIMIT)) {
        spawned_.front()->retire();
        spawned_.erase(spawned_.begin());
    }
}

std::unique_ptr<Object_c> Room_c::take_actor(const Object_c* object) {
    auto found = std::find_if(actors_.begin(), actors_.end(),
                              [object](const auto& actor) { return actor.get() == object; });
    if (found == actors_.end()) {
        return nullptr;
    }
    std::unique_ptr<Object_c> taken = std::move(*found);
    actors_.erase(found);
    forget_spawned(taken.get());
    return taken;
}

void Room_c::receive_actor(std::unique_ptr<Object_c> object) {
    if (!object) {
        return;
    }
    adopt(*object);
    if (object->kind_code() == KIND_CHARACTER) {
        holds_guard_ = true;
    }
    if (object->throw_rank() != 0 && !object->is_finished()) {
        enlist_thrown(object.get());
    }
    actors_.push_back(std::move(object));
}

int32_t Room_c::particle_count() const {
    int32_t count = 0;
    for (const ObjectList* list : {&plants_, &actors_, &statics_})
        for (const auto& object : *list)
            count += object->particle_count();
    return count;
}

int32_t Room_c::object_count() const {
    return static_cast<int32_t>(plants_.size() + actors_.size() + statics_.size());
}

RoomStats Room_c::stats() const {
    RoomStats stats;
    stats.index = index_;
    stats.objects = object_count();
    stats.particles = particle_count();
    stats.visible = visible_;
    stats.holds_hero = holds_hero();
    stats.step_nanoseconds = step_nanoseconds_;
    return stats;
}
