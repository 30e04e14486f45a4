// How a small round thing — a part of a figure, a point mass with a radius —
// meets a body: where its step first enters the polygon, whether the body's
// own step went right by it, and the face it touches with its depth and
// normal. Only the geometry: what a touch does to the figure (pushes, damage,
// sounds) is the caller's. Pure and allocation-free; any thread (reads the
// body only).
#pragma once

#include "core/vec3.h"
#include "physics/separating_axis.h"

struct CircleContact {
    bool touching = false; // the face lies within `reach` of the centre
    Vec3 normal;           // world, unit: out of the body through the face met
    Vec3 surface;          // where the centre's way to the face meets it
    float distance = 0.0f; // from the face to the centre; negative for a centre inside
};

// Where the centre's step from `from` to `to` first enters the body; `to`
// itself when the step does not enter it (a step that starts inside does not).
Vec3 stop_at_entry(const BodyView& body, const Vec3& from, const Vec3& to);

// Whether a path from `start` to `end` passes within `radius` of `point`,
// measured square to the path where the point lies alongside it. A path of no
// length passes nothing.
bool path_passes_within(const Vec3& start, const Vec3& end, const Vec3& point, float radius);

// The face a circle of radius `reach` around `centre` touches. From outside:
// a cast toward the body's centre finds the face's normal, a cast straight in
// along it the distance. From inside, where casts find no entry: the way out
// by nearest_face (segment_test.h) through an edge facing `side`, at a
// negative distance. Not touching when neither finds a face or the face lies
// `reach` or further away.
CircleContact circle_contact(const BodyView& body, const Vec3& centre, float reach,
                             const Vec3& side);
