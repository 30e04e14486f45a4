// Contact points of two colliding bodies. Each body gives its support points
// along the collision normal (at most two: the ends of a flat side, taken at
// the moment of impact for a future hit), and the two sets are clipped against
// each other into at most two pairs of (point on a, point on b).
// Pure functions on the stack; nothing is allocated. Any thread.
#pragma once

#include <cstdint>

#include "core/vec3.h"
#include "physics/separating_axis.h"

struct RigidBody;

// Vertices this close to the deepest one along the normal still count as support.
constexpr float SUPPORT_TOLERANCE = 0.001f;

struct SupportPoints {
    Vec3 points[2];
    int32_t count = 0;
};

struct ContactPair {
    Vec3 on_a;
    Vec3 on_b;
};

struct ContactPairs {
    ContactPair pairs[2];
    int32_t count = 0;
};

// Everything one pair's resolution needs; built on the stack, never kept.
struct Contact {
    RigidBody* a = nullptr; // the body tested
    RigidBody* b = nullptr;
    ContactPair pairs[2];
    int32_t count = 0;
    Vec3 normal;       // unit, world, from b towards a
    float time = 0.0f; // > 0 time of impact; <= 0 overlap depth
};

// The body's vertices with the least projection on `normal` (the side it
// turns towards -normal), as world points moved along the velocity to time t
// when t > 0. Of three or more, the two extremes along the side are kept. No
// points for a body beyond MAX_BODY_VERTICES (the distance scratch is fixed).
SupportPoints find_support_points(const BodyView& body, const Vec3& normal, float t);

// The closest point to p on the segment a-b; a itself for a zero-length segment.
Vec3 project_point_on_segment(const Vec3& p, const Vec3& a, const Vec3& b);

// Clips the two support sets against each other along the tangent of `normal`.
ContactPairs support_points_to_contacts(const Vec3& normal, const SupportPoints& a,
                                        const SupportPoints& b);

// Support points of a along `normal` and of b along -normal, then the pairs.
ContactPairs find_contacts(const BodyView& a, const BodyView& b, const Vec3& normal, float t);
