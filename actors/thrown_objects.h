// What characters throw: a rock, a shuriken or a bomb. Each is a thrown body
// (actors/thrown_body.h): an ordinary movable rigid body made small (size x
// size, size = a tenth of the thrower's height) in pooled memory, marked as
// a projectile, tinted with a random shade of its kind's colour and stamped
// with its thrower's id. The stamp protects the thrower for half a second
// (the body's update forgets the owner when owner_time runs out; characters
// ignore a body whose owner is their own id).
//
// The new body is in no room yet: the thrower gives it its launch velocity,
// sets `world` and hands it to the world's queue_moving_object.
// Threads: any (the thrower's room task); only game_rand and the pooled
// memory are shared, the one atomic, the other locked.
#pragma once

#include <cstdint>
#include <memory>

#include "actors/body_object.h"
#include "actors/bomb.h"

constexpr float THROWN_OWNER_TIME = 0.5f;
// Launch speed in world units per second for each unit of a kind's speed
// factor, at the arm's full reach: rock 33, shuriken 83, bomb 25 (the reason
// is with the throw, in character_throw.cpp).
constexpr float LAUNCH_SPEED_PER_FACTOR = 0.5f;

// A kind's look: vertex count, texture, base colour (r, g, b, a) and colour
// range (r, g, b, unused), for random_colour, and the speed factor that sets
// how fast the throw launches it.
struct ThrownKind {
    int32_t vertices;
    int32_t texture;
    float base_colour[4];
    float colour_range[4];
    float speed_factor;
};

// random_colour shows red and blue swapped, which the bases allow for: rocks
// come out brown, shurikens almost black, bombs green.
inline constexpr ThrownKind ROCK_KIND{
    5, 24, {0.3f, 0.48f, 0.8f, 1.0f}, {-0.3f, -0.4f, -0.4f, 0.0f}, 66.0f};
inline constexpr ThrownKind SHURIKEN_KIND{
    4, 26, {0.0f, 0.0f, 0.0f, 1.0f}, {0.1f, 0.1f, 0.2f, 0.0f}, 166.0f};
inline constexpr ThrownKind BOMB_KIND{
    6, 28, {0.0f, 0.7f, 0.0f, 1.0f}, {0.1f, 0.1f, 0.1f, 0.0f}, 50.0f};

// The kind a weapon number throws (0 rock, 1 shuriken, 2 bomb, the numbers
// of the character's `weapon`), or null for a number that throws nothing.
const ThrownKind* thrown_kind(int32_t weapon);

// A pentagon of texture 24.
std::unique_ptr<RigidBody_c> make_rock(const Vec3& position, const float base_colour[4],
                                       const float colour_range[4], float size, int32_t owner);
// A square of texture 26: the star is only the texture.
std::unique_ptr<RigidBody_c> make_shuriken(const Vec3& position, const float base_colour[4],
                                           const float colour_range[4], float size, int32_t owner);
// A hexagon of texture 28 with a 3 s fuse.
std::unique_ptr<Bomb_c> make_bomb(const Vec3& position, const float base_colour[4],
                                  const float colour_range[4], float size, int32_t owner);

// The object of `weapon` (0 rock, 1 shuriken, 2 bomb) in its kind's colours;
// null for any other number.
std::unique_ptr<RigidBody_c> make_thrown(int32_t weapon, const Vec3& position, float size,
                                         int32_t owner);
