#include "world/world_step.h"

#include "core/profile_marks.h"
#include "tasks/task_manager.h"
#include "world/room_set.h"

#include <bit>

namespace {

uintptr_t float_word(float value) {
    return static_cast<uintptr_t>(std::bit_cast<uint32_t>(value));
}
float word_float(uintptr_t word) {
    return std::bit_cast<float>(static_cast<uint32_t>(word));
}

void room_step_task(uintptr_t room, uintptr_t dt, uintptr_t, uintptr_t) {
    reinterpret_cast<Room_c*>(room)->step(word_float(dt));
    ProfileMarks::mark(ProfileMarks::ROOM_LANE, 0x808080);
}

void pair_task(uintptr_t first, uintptr_t second, uintptr_t dt, uintptr_t) {
    Object_c& a = *reinterpret_cast<Object_c*>(first);
    Object_c& b = *reinterpret_cast<Object_c*>(second);
    {
        ObjectPairLock hold(a, b);
        a.interact(b, word_float(dt));
    }
    ProfileMarks::mark(ProfileMarks::PHYSICS_LANE, 0xFF0000);
}

} // namespace

bool WorldStep_c::step(RoomSet_c& rooms, bool world_moves, float dt) {
    pairs_this_step = 0;
    if (world_moves)
        move(rooms.rooms(), dt);
    tasks.drain();
    rooms.migrate_actors();
    return rooms.retire_beyond_edges();
}

void WorldStep_c::move(const std::vector<RoomHandle>& rooms, float dt) {
    run_room_tasks(rooms, dt);
    run_pair_tasks(rooms, dt);
}

void WorldStep_c::run_room_tasks(const std::vector<RoomHandle>& rooms, float dt) {
    for (const RoomHandle& room : rooms)
        tasks.submit_call(room_step_task, reinterpret_cast<uintptr_t>(room.get()), float_word(dt));
    tasks.drain();
    ProfileMarks::mark(ProfileMarks::PHYSICS_LANE, 0x000000);
    for (const RoomHandle& room : rooms) {
        if (!room->active)
            continue;
        room->begin_step(dt);
        ProfileMarks::mark(ProfileMarks::PHYSICS_LANE, 0xFFFF00);
    }
}

// Each actor of an active room meets the fixed partners of every room its
// box reaches, and the actors of the rooms from its own on, so a pair of
// actors in two rooms is listed from the lower-numbered room only.
void WorldStep_c::build_pairs(const std::vector<RoomHandle>& rooms) {
    pair_list.clear();
    for (const RoomHandle& a : rooms) {
        if (!a->active)
            continue;
        for (const auto& o : a->actors) {
            for (const RoomHandle& b : rooms) {
                if (!o->overlaps_room(b->bounds()))
                    continue;
                for (const auto& p : b->statics)
                    if (o->overlaps(*p))
                        pair_list.emplace_back(o.get(), p.get());
                if (moving_pairs && b->index >= a->index)
                    for (const auto& p : b->actors)
                        if (p.get() != o.get() && o->overlaps(*p))
                            pair_list.emplace_back(o.get(), p.get());
            }
        }
    }
    pairs_this_step = static_cast<int32_t>(pair_list.size());
}

void WorldStep_c::run_pair_tasks(const std::vector<RoomHandle>& rooms, float dt) {
    build_pairs(rooms);
    tasks.drain();
    ProfileMarks::mark(ProfileMarks::PHYSICS_LANE, 0xFF00FF);
    uintptr_t dt_word = float_word(dt);
    for (const auto& [o, p] : pair_list)
        tasks.submit_call(pair_task, reinterpret_cast<uintptr_t>(o), reinterpret_cast<uintptr_t>(p),
                          dt_word);
    tasks.drain();
    ProfileMarks::mark(ProfileMarks::PHYSICS_LANE, 0x0000FF);
}
