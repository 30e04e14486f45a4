// Point masses and distance links: the soft bodies of the characters and the
// particles of effects. A point keeps no velocity; it is implied by position -
// previous position, so code that wants to push a point moves its previous
// position, and code that wants to carry a point along moves both.
// Integration is time-corrected Verlet: the implied step is rescaled by
// dt / previous dt, so a frame of a different length keeps the speed.
// Links index into the point array of the object that owns both ends.
// Everything here is allocation-free and works in place; the owner's thread
// (its room task or its pair task) is the only one that touches its points.
#pragma once

#include <cstdint>

#include "core/vec3.h"

class Renderer_c;

constexpr float POINT_START_DT = 1.0f / 60.0f;
constexpr float POINT_GRAVITY = 9.80665f;
// Multiplies the per-step displacement, not a speed: at normal frame rates the
// damping it adds is tiny.
constexpr float POINT_DRAG = -10.0f;

constexpr int32_t LINK_STIFF = 0;
constexpr int32_t LINK_SOFT = 1;
constexpr float LINK_STIFF_STRENGTH = 30.0f;
constexpr float LINK_SOFT_STRENGTH = 0.6f;

struct PointMass {
    float previous_dt = POINT_START_DT; // length of the step that produced `position`
    Vec3 previous_position;
    Vec3 position;
};

struct Link {
    int32_t first = -1;
    int32_t second = -1;
    float natural_length = 0.0f; // measured by make_link
    float rest_length = 1.0f;    // what satisfy enforces; owners rescale it
    int32_t mode = LINK_STIFF;
};

// Places the point at rest at `position`.
void start(PointMass& point, const Vec3& position);

// One Verlet step under gravity (+y) over `dt` seconds.
void integrate(PointMass& point, float dt);

// Joins points a and b; both lengths become their current distance.
void make_link(Link& link, int32_t a, int32_t b, const PointMass* points);

// The current distance between the link's two points.
float length(const Link& link, const PointMass* points);

// Moves both ends the same amount toward the rest length. Only positions move,
// so the correction turns into velocity at the next integration. Ends closer
// than 0.0001 are left alone (there is no direction to push along).
void satisfy(const Link& link, PointMass* points, float dt);

// A line from the first to the second point, green when relaxed and red when
// stretched or squeezed by a tenth or more. Main thread only (it batches).
void debug_draw(const Link& link, const PointMass* points, Renderer_c& renderer);
