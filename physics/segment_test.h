// The tests by which characters' point masses collide with bodies: does the
// segment a point travels in this step enter the body's polygon? A clip of the
// segment against every edge's half-plane (Cyrus-Beck), done in the body's
// frame. And for a point already inside, which edge is its way out. Pure,
// allocation-free; any thread (reads the body only).
#pragma once

#include "core/vec3.h"
#include "physics/separating_axis.h"

struct RigidBody;

constexpr float SEGMENT_MIN_DENOMINATOR = 0.00000001f;

struct SegmentHit {
    bool hit = false;
    Vec3 normal;    // world, unit: the outward normal of the edge entered
    float t = 0.0f; // fraction of the segment at which it enters
};

// A hit when the segment start -> end enters the polygon before t_max (a
// fraction of the segment). Bodies of 2 or fewer vertices are never hit. A
// start point inside the polygon gives no hit (there is no entry edge), a
// zero-length segment neither; a start exactly on an edge moving inward hits
// at t = 0.
SegmentHit segment_test(const BodyView& body, const Vec3& start, const Vec3& end, float t_max);
SegmentHit segment_test(const RigidBody& body, const Vec3& start, const Vec3& end, float t_max);

struct FaceDepth {
    bool inside = false;   // the point lies inside the polygon or on its outline
    Vec3 normal;           // world, unit: the outward normal of the edge chosen
    float distance = 0.0f; // signed distance to that edge's line, <= 0 inside
};

// Whether the point lies inside the body's polygon or on its outline.
bool contains_point(const BodyView& body, const Vec3& point);
bool contains_point(const RigidBody& body, const Vec3& point);

// For a point inside a body, where the casts of segment_test find no entry
// edge: the shortest way out through an edge that faces `side` (a point that
// lies outside that edge's line, such as the middle of the figure the point
// belongs to), so a point that sank past the middle of a thin block still
// leaves on the side it came from. When `side` lies behind every edge, the
// nearest edge of all. Bodies of 2 or fewer vertices have no inside.
FaceDepth nearest_face(const BodyView& body, const Vec3& point, const Vec3& side);
FaceDepth nearest_face(const RigidBody& body, const Vec3& point, const Vec3& side);
