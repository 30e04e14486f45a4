/*
 * Folds a level in play into one 64-bit FNV-1a value. Rooms come in the session's order. Each adds
 * its index, then its actors and then its statics, and each object adds its kind, box and point
 * masses. Rigid bodies add their motion, characters their damage and life. The kill count and
 * level clock come last. Order counts: the same objects in another order give another hash.
 */
#include "app/headless/world_hash.h"

#include "actors/body_object.h"
#include "actors/character.h"
#include "game/play/play_session.h"

#include <cstring>

namespace {

// FNV-1a over the bytes of each value: floats hash by their bits, so any
// difference at all, even in the last place, shows.
class Fnv {
  public:
    template <typename T> void add(const T& value) {
        // Copying into a byte array reads any trivially copyable value, floats included, byte by
        // byte.
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char byte : bytes)
            hash = (hash ^ byte) * 0x100000001B3ull;
    }
    // Only x and y of a Vec3 enter the hash; z does not.
    void add(const Vec3& v) {
        add(v.x);
        add(v.y);
    }
    // The standard 64-bit FNV offset basis, the starting value before any byte.
    uint64_t hash = 0xCBF29CE484222325ull;
};

void add_object(Fnv& fnv, const Object_c& object) {
    fnv.add(object.kind_code());
    fnv.add(object.box().min);
    fnv.add(object.box().max);
    for (const PointMass& point : object.point_masses()) {
        fnv.add(point.position);
        fnv.add(point.previous_position);
    }
    // The two casts are independent, so an object that is both a body and a character adds both
    // groups.
    if (const auto* body = dynamic_cast<const RigidBody_c*>(&object)) {
        fnv.add(body->position);
        fnv.add(body->velocity);
        fnv.add(body->angle);
        fnv.add(body->angular_velocity);
    }
    if (const auto* figure = dynamic_cast<const Character_c*>(&object)) {
        fnv.add(figure->total_damage());
        // The life flag enters as the bytes of a bool.
        fnv.add(figure->alive());
    }
}

} // namespace

uint64_t world_state_hash(const PlaySession_c& session) {
    Fnv fnv;
    for (const RoomHandle& room : session.rooms().rooms()) {
        fnv.add(room->index());
        for (const auto& object : room->actors())
            add_object(fnv, *object);
        for (const auto& object : room->statics())
            add_object(fnv, *object);
    }
    fnv.add(session.objectives().kill_count());
    fnv.add(session.objectives().level_time);
    return fnv.hash;
}
