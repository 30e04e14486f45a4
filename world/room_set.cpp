// The main thread's work on the live rooms between task phases: finding
// rooms and the hero, placing the objects created during play, moving actors
// between rooms and spreading blasts.
#include "world/room_set.h"

#include <utility>

#include "actors/character.h"

Room_c* RoomSet_c::find_room(int32_t index) const {
    for (const RoomHandle& room : live) {
        if (room->index() == index) {
            return room.get();
        }
    }
    return nullptr;
}

Character_c* RoomSet_c::find_hero() const {
    for (const RoomHandle& room : live) {
        if (Character_c* hero = room->find_hero()) {
            return hero;
        }
    }
    return nullptr;
}

namespace {

Room_c* first_room_holding(const std::vector<RoomHandle>& rooms, const Object_c& object,
                           const Room_c* except) {
    for (const RoomHandle& room : rooms) {
        if (room.get() != except && object.is_inside(room->bounds())) {
            return room.get();
        }
    }
    return nullptr;
}

} // namespace

// An object is placed in one room only: that room's list owns it.
bool RoomSet_c::place_static_object(std::unique_ptr<Object_c> object) {
    if (!object) {
        return false;
    }
    Room_c* room = first_room_holding(live, *object, nullptr);
    if (room == nullptr) {
        return false; // nowhere to live: deleted with the handle
    }
    room->add_static(std::move(object));
    return true;
}

bool RoomSet_c::place_moving_object(std::unique_ptr<Object_c> object) {
    if (!object) {
        return false;
    }
    Room_c* room = first_room_holding(live, *object, nullptr);
    if (room == nullptr) {
        return false;
    }
    // Placed in the order of their spawn keys, so the numbers are the same
    // on any number of threads.
    object->set_throw_rank(++throws_placed);
    room->add_moving(std::move(object));
    return true;
}

// Only actors that have left their room move: an actor on an edge shared by
// two rooms (inside both, the test is inclusive) stays where it is instead of
// changing rooms every step. An actor that moved to a later room is looked at
// there again and stays, since it is inside it.
void RoomSet_c::migrate_actors() {
    for (const RoomHandle& room : live) {
        const ObjectList& actors = room->actors();
        for (size_t i = 0; i < actors.size();) {
            Object_c& actor = *actors[i];
            Room_c* target = actor.is_inside(room->bounds())
                                 ? nullptr
                                 : first_room_holding(live, actor, room.get());
            if (target == nullptr) {
                ++i;
                continue;
            }
            target->receive_actor(room->take_actor(&actor));
        }
    }
}

void RoomSet_c::keep_room_for_play() {
    for (const RoomHandle& room : live) {
        room->keep_room_for_play();
    }
}

void RoomSet_c::blast(const BlastRecord& record) {
    for (const RoomHandle& room : live) {
        room->blast(record.x, record.y, record.strength);
    }
}
