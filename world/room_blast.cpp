// A bomb's blast as it reaches the objects of one room. The game hands every
// blast to every room, so a blast near a room's edge also reaches the
// neighbour's objects.
#include "world/room.h"

#include <cmath>

#include "actors/body_object.h"
#include "actors/bomb.h"
#include "actors/character.h"
#include "actors/world_context.h"

namespace {

// The push on a body grows from nothing at the rim to `radius` x mass x 1000
// at the centre; it acts once, in the body's next update.
constexpr float BODY_BLAST_FORCE = 1000.0f;
constexpr float PART_BLAST_IMPULSE = 0.05f;

void blast_body(RigidBody_c& body, const Vec3& centre, float radius) {
    const Vec3 d = body.position - centre;
    const float distance_squared = length_squared(d);
    if (!(radius * radius > distance_squared)) {
        return;
    }
    if (body.is_bomb) {
        // Bombs in reach go off almost at once instead of flying away.
        if (auto* bomb = dynamic_cast<Bomb_c*>(&body)) {
            bomb->catch_blast();
        }
        return;
    }
    const float distance = std::sqrt(distance_squared);
    add_force(body, normalized(d) * ((radius - distance) * body.mass * BODY_BLAST_FORCE));
}

// Every part in reach is pushed, and the character dies at it. A guard that
// cannot die (survive and chase levels) stays alive and so counts once for
// each part in reach; the kill target does not matter on those levels.
void blast_character(Character_c& character, const Vec3& centre, float radius,
                     WorldContext_c* world) {
    for (int32_t part = 0; part < CHARACTER_PART_COUNT; ++part) {
        const PointMass* point = character.part(part).point;
        if (point == nullptr) {
            continue;
        }
        const Vec3 d = point->position - centre;
        const float distance_squared = length_squared(d);
        if (!(distance_squared < radius * radius)) {
            continue;
        }
        const float distance = std::sqrt(distance_squared);
        character.add_impulse(part, normalized(d) * ((radius - distance) * PART_BLAST_IMPULSE));
        if (character.alive() && character.kind_code() == KIND_CHARACTER && world != nullptr) {
            world->add_kills(1);
        }
        character.explode_kill();
        character.hit_effect(part);
    }
}

} // namespace

void Room_c::blast(float x, float y, float radius) {
    const Vec3 centre(x, y, 0.0f);
    for (const auto& actor : actors_) {
        if (actor->kind_code() == KIND_MOVABLE_BODY) {
            if (auto* body = dynamic_cast<RigidBody_c*>(actor.get())) {
                blast_body(*body, centre, radius);
            }
        } else if (actor->kind_code() == KIND_HERO || actor->kind_code() == KIND_CHARACTER) {
            if (auto* character = dynamic_cast<Character_c*>(actor.get())) {
                blast_character(*character, centre, radius, world_);
            }
        }
    }
}
