// A rigid body in the world: the object that carries a physics record
// (physics/rigid_body.h) through the room's update, the pair tasks and the
// drawing, and the game's marks on it — how it looks, whether it was thrown
// and by whom, whether it is a bomb.
//
// The object inherits the record rather than holding it, so the many places
// that read `body.velocity` or `body.mass` through an object read them as
// before and a body object passes straight to the physics functions
// (collide, segment_test, add_force ...). The object adds no state the
// physics reads.
//
// Data flow per step: the room's task calls `update` (forgets the thrower
// when its time runs out, then step_body and the swept box); the pair tasks
// call `interact`, which hands body pairs to `collide`.
// Threads: one body is stepped by its room's task; in the pair phase the game
// keeps tasks that share a body apart (see object.h); `draw` is main-thread
// only. The object takes no locks of its own.
#pragma once

#include <cstdint>
#include <memory>

#include "actors/body_drawing.h"
#include "actors/object.h"
#include "physics/rigid_body.h"

class RigidBody_c : public Object_c, public RigidBody {
  public:
    // A box when vertex_count is 4, else a regular polygon through the box's
    // corners; kind 2. Non-box bodies with mass start turned by a random
    // angle in 1 ... 4 radians from game_rand, and spin up by it in their
    // first step (see set_start_angle).
    RigidBody_c(const Vec3& position, float density, float width, float height,
                int32_t vertex_count, bool projectile);
    ~RigidBody_c() override;

    void draw(Renderer_c& renderer) override;
    void update(float dt) override;
    // Collides with bodies (kinds 2 and 4) only; characters test themselves
    // against bodies from their own interact.
    void interact(Object_c& other, float dt) override;
    bool is_inside(const Box& room_bounds) const override;
    // The box swept along the velocity (swept_bounds).
    void compute_bounds(float dt) override;
    RigidBody_c* as_body() override { return this; }

    uint32_t colour = BODY_WHITE;
    int32_t texture = NO_TEXTURE;
    bool projectile = false;                      // thrown by a character
    bool thrown_by_hero = false;                  // set by the throw
    float tex_coords[2 * MAX_BODY_VERTICES] = {}; // two per vertex
    bool is_bomb = false;
    int32_t owner = 0;       // id of the thrower, 0 for none
    float owner_time = 0.0f; // seconds until `owner` is forgotten
};
