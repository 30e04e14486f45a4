/*
 * Turns a character's weapon number into a freshly built thrown body. thrown_kind picks the kind's
 * table entry, and a make_* function builds the body in that kind's shape. dress then gives it the
 * kind's texture, a random tint and its thrower's stamp. make_thrown ties these together and needs
 * only a weapon number.
 */
#include "actors/thrown_objects.h"

#include "actors/body_drawing.h"

namespace {
// The character's weapon numbers.
constexpr int32_t THROWS_ROCK = 0;
constexpr int32_t THROWS_SHURIKEN = 1;
constexpr int32_t THROWS_BOMB = 2;

// The owner is stamped after construction, since building a body clears it.
void dress(RigidBody_c& body, int32_t texture, const float base_colour[4],
           const float colour_range[4], int32_t owner) {
    body.texture = texture;
    body.colour = random_colour(base_colour, colour_range);
    // Every body made here starts as not the hero's, whoever threw it.
    body.thrown_by_hero = false;
    body.owner = owner;
    body.owner_time = THROWN_OWNER_TIME;
}
} // namespace

const ThrownKind* thrown_kind(int32_t weapon) {
    switch (weapon) {
    case THROWS_ROCK:
        return &ROCK_KIND;
    case THROWS_SHURIKEN:
        return &SHURIKEN_KIND;
    case THROWS_BOMB:
        return &BOMB_KIND;
    default:
        return nullptr;
    }
}

std::unique_ptr<RigidBody_c> make_rock(const Vec3& position, const float base_colour[4],
                                       const float colour_range[4], float size, int32_t owner) {
    // The rock is a ThrownBody_c with ROCK_KIND's 5 corners, handed back through its RigidBody_c
    // base.
    auto body = std::make_unique<ThrownBody_c>(position, size, ROCK_KIND.vertices);
    dress(*body, ROCK_KIND.texture, base_colour, colour_range, owner);
    return body;
}

std::unique_ptr<RigidBody_c> make_shuriken(const Vec3& position, const float base_colour[4],
                                           const float colour_range[4], float size, int32_t owner) {
    auto body = std::make_unique<ThrownBody_c>(position, size, SHURIKEN_KIND.vertices);
    dress(*body, SHURIKEN_KIND.texture, base_colour, colour_range, owner);
    return body;
}

std::unique_ptr<Bomb_c> make_bomb(const Vec3& position, const float base_colour[4],
                                  const float colour_range[4], float size, int32_t owner) {
    auto bomb = std::make_unique<Bomb_c>(position, size);
    dress(*bomb, BOMB_KIND.texture, base_colour, colour_range, owner);
    return bomb;
}

std::unique_ptr<RigidBody_c> make_thrown(int32_t weapon, const Vec3& position, float size,
                                         int32_t owner) {
    // Unknown numbers stop here with null. Past this check the weapon is 0, 1 or 2, so the default
    // case below can only be the bomb.
    const ThrownKind* kind = thrown_kind(weapon);
    if (!kind)
        return nullptr;
    switch (weapon) {
    case THROWS_ROCK:
        return make_rock(position, kind->base_colour, kind->colour_range, size, owner);
    case THROWS_SHURIKEN:
        return make_shuriken(position, kind->base_colour, kind->colour_range, size, owner);
    default:
        return make_bomb(position, kind->base_colour, kind->colour_range, size, owner);
    }
}
