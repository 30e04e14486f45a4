// The physics library: every solid thing that is not a character — ground
// blocks, mounds, crates, thrown rocks, shurikens and bombs — is a RigidBody,
// a plain record of a convex polygon with a position, an angle, linear and
// angular velocity and mass properties from its shape and density. Density 0
// makes a static body that never moves and only collides as the fixed partner.
// physics/ knows nothing of the game: the actor that carries a body
// (actors/body_object.h) owns drawing, game flags and the object interface,
// and calls the functions here.
//
// Data flow per step: `step_body` (explicit Euler under gravity 5.0, then the
// world vertices), `swept_bounds` (the box swept by velocity x dt) for the
// pair search, then `collide` (collision.h) on each pair, which writes
// velocities and, on overlap, positions. Forces from elsewhere (throws,
// characters pressing, blasts) go through add_force / add_force_at and act
// once, in the next step.
//
// Threads: the functions take no locks and allocate nothing; the caller keeps
// two calls that write the same body from running at once.
#pragma once

#include <cstdint>

#include "core/mat2.h"
#include "core/vec3.h"
#include "physics/shapes.h"

// Below this a body counts as static: it skips the step and ignores forces.
constexpr float STATIC_MASS_LIMIT = 0.0001f;
constexpr float BODY_GRAVITY = 5.0f;

// The motion and mass come first, as the step and the pair loops read them
// every time; the shape follows in fixed arrays inside the body, so a body
// is one block of memory and making one allocates nothing.
struct RigidBody {
    Vec3 position;
    Vec3 velocity;
    Mat2 rotation; // (cos, sin, -sin, cos)
    float angle = 0.0f;
    float angular_velocity = 0.0f;
    float inv_mass = 0.0f;
    float inv_inertia = 0.0f;
    float mass = 0.0f;
    float inertia = 0.0f;
    float density = 0.0f;
    float torque = 0.0f;
    Vec3 force;
    int32_t vertex_count = 0;
    // Edge normals (-E.y, E.x), unnormalised, of the edges from the previous
    // vertex to each vertex, leaving out zero edges and any normal exactly
    // opposite an earlier one: a box tests two directions, not four, and
    // opposite axes would only give the same answer twice.
    int32_t axis_count = 0;
    Vec3 local_vertices[MAX_BODY_VERTICES];
    Vec3 edge_axes[MAX_BODY_VERTICES];
    // The shape's own extent on each edge axis: half of every axis test
    // against another body is known before it starts.
    Interval axis_spans[MAX_BODY_VERTICES];
    Vec3 world_vertices[MAX_BODY_VERTICES];
};

// An axis-aligned box in world units.
struct BodyBounds {
    Vec3 min;
    Vec3 max;
};

inline bool is_static(const RigidBody& body) {
    return body.mass < STATIC_MASS_LIMIT;
}

// (Re)shapes the body: copies `shape`, sets mass properties from `density`,
// clears motion and the angle, and places the world vertices.
void init_body(RigidBody& body, const Vec3& position, float density, const BodyShape& shape);

// Gives the body `shape` in place of its own, motion and angle kept; the
// edge axes, mass properties and world vertices follow.
void set_shape(RigidBody& body, const BodyShape& shape);

// After local_vertices were changed in place: the edge axes, the mass
// properties and the world vertices follow the new shape.
void shape_changed(RigidBody& body);

// Non-box bodies with mass start turned; the caller picks the angle.
bool takes_start_angle(const RigidBody& body);
// Turns the body to `angle` and starts the torque at the same value: a body
// that starts turned is also spun by that much in its first step.
void set_start_angle(RigidBody& body, float angle);

// Mass, inertia and their inverses from the shape and `density`; all 0 for
// density 0 or no shape.
void set_density(RigidBody& body, float density);
void set_angle(RigidBody& body, float a);
void update_world_vertices(RigidBody& body);

// Forces act once, in the next step (velocity += f x dt / mass); static bodies ignore them.
void add_force(RigidBody& body, const Vec3& f);
void add_force_at(RigidBody& body, const Vec3& f, const Vec3& point);

// One explicit Euler step under gravity, then the world vertices. Static
// bodies are left exactly as they are.
void step_body(RigidBody& body, float dt);

// From the world vertices; widened by velocity x dt both ways so the box
// covers where the body may be one step later or earlier.
BodyBounds swept_bounds(const RigidBody& body, float dt);
