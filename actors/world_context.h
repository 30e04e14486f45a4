// What actors may ask of the world around them. The play session
// (game/play/play_session.h) implements it during play; tests implement it
// with a small fixture, so actors can be built and run without a window, a
// renderer or a game.
//
// Threads: the queue, kill and sound operations are called from worker tasks
// (room updates and pair interactions) and must be safe there; the rest are
// read-only during a step phase.
#pragma once

#include "core/vec3.h"

#include <cstdint>

class Object_c;

// An explosion's push, applied by the game to every room between steps.
struct BlastRecord {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float strength = 0.0f;
};

// The hero as guards see it during a step: copied between phases, so a guard
// never reads a hero that its own room task is moving at the same time.
struct HeroSnapshot {
    bool exists = false;
    bool alive = false;
    bool limp = false;   // stunned or dead: guards wait, or celebrate a dead hero
    float height = 0.0f; // current height: guards aim 5 heights toward the head
    Vec3 head;           // the head point's position
    Vec3 head_velocity;
    uint32_t id = 0;
    // Just up from a knock-down, in his grace: guards hold their fire.
    bool recovering = false;
};

// The part of the world the player sees on the screen. Guards throw only
// from inside it (a guard off screen would hurt a hero who cannot see it).
struct PlayerView {
    bool known = false; // false: no screen (tests), guards throw from anywhere
    Vec3 min;
    Vec3 max;
};

class WorldContext_c {
  public:
    virtual ~WorldContext_c() = default;

    // Created objects reach a room only through these queues (any thread;
    // ownership passes to the world).
    virtual void queue_moving_object(Object_c* object) = 0;
    virtual void queue_static_object(Object_c* object) = 0;
    virtual void queue_blast(const BlastRecord& blast) = 0;

    // Kill counting from any task (atomic).
    virtual void add_kills(int count) = 0;

    // Level state the actors read.
    virtual bool player_acted() const = 0;
    virtual bool exit_open() const = 0;
    virtual int32_t level_flags() const = 0;
    virtual bool debug_mode() const = 0;
    virtual HeroSnapshot hero() const = 0;
    virtual PlayerView player_view() const { return {}; }

    // The hero touched the exit (called from a pair task).
    virtual void hero_reached_exit() = 0;

    // A sound effect request: effect number, the request's threshold and strength.
    virtual void play_sound(int effect, float threshold, float strength) = 0;
};
