// The swept separating-axis test between two convex polygons. It works in the
// second body's frame: the first body's shape is carried in by the relative
// rotation X and offset O, and its motion within the step by the relative
// velocity W. On each axis the projected intervals either overlap (a value
// <= 0, the signed gap) or are apart; apart intervals still count when the
// relative motion closes the gap within the time limit (the value is then the
// time of meeting). Testing the relative-velocity axis first stops a fast
// body from tunnelling through a thin one.
// Pure functions on fixed stack arrays; nothing is allocated. Any thread.
#pragma once

#include <cstdint>
#include <optional>

#include "core/mat2.h"
#include "core/vec3.h"
#include "physics/shapes.h"

struct RigidBody;

constexpr float RELATIVE_AXIS_MIN_SPEED2 = 0.00001f;
constexpr float SWEEP_MIN_SPEED = 0.0000001f;

// What the collision code reads of a body.
struct BodyView {
    const Vec3* vertices = nullptr; // local shape
    int32_t count = 0;
    const Vec3* axes = nullptr;      // local edge axes, each direction once
    const Interval* spans = nullptr; // the shape's extent on each of them
    int32_t axis_count = 0;
    Vec3 position;
    Vec3 velocity;
    Mat2 rotation;
};
BodyView body_view(const RigidBody& body);

struct SweepResult {
    bool hit = false;
    Vec3 normal; // world, unit, from b towards a
    // > 0: seconds into the step at which the bodies meet; <= 0: they overlap
    // and its magnitude is the penetration depth.
    float time = 0.0f;
};

struct MtdResult {
    bool found = false;
    Vec3 normal;
    float time = 0.0f;
};

// The choice among the axes that did not separate, made as they are tested:
// the latest future meeting if any, else the smallest penetration per unit
// of axis length, the first of equals winning either way.
class MtdChoice {
  public:
    void add(const Vec3& axis, float value);
    MtdResult result() const;

  private:
    int32_t count = 0;
    bool meets = false;
    Vec3 meeting_axis;
    float meeting_time = 0.0f;
    Vec3 overlap_axis;
    float overlap_value = 0.0f;
    float overlap_length2 = 0.0f;
};

// Whether intervals `a` and `b` on one axis overlap (a value <= 0) or meet
// within t_max when `a` moves along the axis at `speed`.
std::optional<float> sweep_intervals(const Interval& a, const Interval& b, float speed,
                                     float t_max);

// a_vertices are in a's frame, b_vertices and `axis` in b's frame; offset,
// rel_velocity and rel_rotation carry a into b's frame. The value is <= 0 for
// overlapping intervals, or the meeting time in (0, t_max]; none when the
// axis separates the bodies for the whole step.
std::optional<float> interval_intersect(const Vec3* a_vertices, int32_t a_count,
                                        const Vec3* b_vertices, int32_t b_count, const Vec3& axis,
                                        const Vec3& offset, const Vec3& rel_velocity,
                                        const Mat2& rel_rotation, float t_max);

// MtdChoice over a list. Fails only for an empty list (and says "Error" on
// the standard output).
MtdResult find_mtd(const Vec3* axes, const float* values, int32_t count);

// The whole test, in b's frame with a's vertices carried in once. No hit for
// missing shapes, two bodies of fewer than 2 vertices, or shapes beyond
// MAX_BODY_VERTICES.
SweepResult find_collision(const BodyView& a, const BodyView& b, float t_max);
