// Rigid bodies: every solid thing that is not a character — ground blocks,
// mounds, crates, thrown rocks, shurikens and bombs — is a convex polygon with
// a position, an angle, linear and angular velocity and mass properties from
// its shape and density. Density 0 makes a static body that never moves and
// only collides as the fixed partner.
//
// Data flow per step: the room's task calls `update` (explicit Euler under
// gravity 5.0, then world vertices and a box swept by velocity x dt); the pair
// tasks call `interact`, which hands body pairs to `collide` (collision.h) and
// writes velocities and, on overlap, positions. Forces from elsewhere (throws,
// characters pressing, blasts) go through add_force / add_force_at and act
// once, in the next `update`.
//
// Threads: one body is stepped by its room's task; in the pair phase the game
// keeps tasks that share a body apart (see object.h); `draw` is main-thread only.
// The body takes no locks of its own.
#pragma once

#include <cstdint>
#include <memory>

#include "actors/object.h"
#include "core/mat2.h"
#include "core/vec3.h"

// Below this a body counts as static: it skips the step and ignores forces.
constexpr float STATIC_MASS_LIMIT = 0.0001f;
constexpr float BODY_GRAVITY = 5.0f;
// The collision test keeps per-vertex scratch in fixed arrays of this size.
constexpr int32_t MAX_BODY_VERTICES = 32;

constexpr uint32_t BODY_WHITE = 0xffffffffu;
constexpr uint32_t BODY_OUTLINE_COLOUR = 0x800000ffu;
constexpr int32_t NO_TEXTURE = -1;

class RigidBody_c : public Object_c {
  public:
    // A box when vertex_count is 4, else a regular polygon through the box's
    // corners; kind 2. Non-box bodies with mass start turned (see init_body).
    RigidBody_c(const Vec3& position, float density, float width, float height,
                int32_t vertex_count, bool projectile);
    ~RigidBody_c() override;

    void draw(Renderer_c& renderer) override;
    void update(float dt) override;
    // Collides with bodies (kinds 2 and 4) only; characters test themselves
    // against bodies with segment_test from their own interact.
    void interact(Object_c& other, float dt) override;
    bool is_inside(const Box& room_bounds) const override;
    // From the world vertices; widened by velocity x dt both ways so the box
    // covers where the body may be one step later or earlier.
    void compute_bounds(float dt) override;

    // (Re)shapes the body: takes ownership of `shape` (count vertices), sets
    // mass properties from `density`, clears motion, and gives non-box bodies
    // with mass a random start angle in 1 ... 4 radians. The torque starts
    // equal to that angle, so such a body also spins up in its first step.
    void init_body(const Vec3& position, float density, std::unique_ptr<Vec3[]> shape,
                   int32_t count);
    void set_density(float density);
    void set_angle(float a);
    void update_world_vertices();
    // Forces act once, in the next update (velocity += f x dt / mass); static bodies ignore them.
    void add_force(const Vec3& f);
    void add_force_at(const Vec3& f, const Vec3& point);
    bool is_static() const { return mass < STATIC_MASS_LIMIT; }

    uint32_t colour = BODY_WHITE;
    int32_t texture = NO_TEXTURE;
    bool projectile = false;     // thrown by a character
    bool thrown_by_hero = false; // set by the throw
    std::unique_ptr<Vec3[]> local_vertices;
    int32_t vertex_count = 0;
    std::unique_ptr<float[]> tex_coords; // two per vertex
    std::unique_ptr<Vec3[]> world_vertices;
    Vec3 velocity;
    Vec3 position;
    float density = 0.0f;
    float mass = 0.0f;
    float inertia = 0.0f;
    float inv_mass = 0.0f;
    float inv_inertia = 0.0f;
    float angle = 0.0f;
    float angular_velocity = 0.0f;
    Mat2 rotation; // (cos, sin, -sin, cos)
    Vec3 force;
    float torque = 0.0f;
    bool is_bomb = false;
    int32_t owner = 0;       // id of the thrower, 0 for none
    float owner_time = 0.0f; // seconds until `owner` is forgotten
};
