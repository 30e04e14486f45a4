#include "physics/separating_axis.h"

#include <cmath>
#include <cstdio>

#include "core/mat2.h"
#include "physics/rigid_body.h"

BodyView body_view(const RigidBody& body) {
    return BodyView{body.local_vertices, body.vertex_count, body.edge_axes, body.axis_spans,
                    body.axis_count,     body.position,     body.velocity,  body.rotation};
}

std::optional<float> sweep_intervals(const Interval& a, const Interval& b, float speed,
                                     float t_max) {
    float d0 = a.min - b.max;
    float d1 = b.min - a.max;
    if (!(d0 > 0.0f) && !(d1 > 0.0f))
        return d0 > d1 ? d0 : d1; // overlapping or touching

    if (std::fabs(speed) < SWEEP_MIN_SPEED)
        return std::nullopt;
    float t0 = -d0 / speed;
    float t1 = d1 / speed;
    if (t0 > t1) {
        float swap = t0;
        t0 = t1;
        t1 = swap;
    }
    float value = t0 > 0.0f ? t0 : t1;
    if (value < 0.0f || value > t_max)
        return std::nullopt;
    return value;
}

std::optional<float> interval_intersect(const Vec3* a_vertices, int32_t a_count,
                                        const Vec3* b_vertices, int32_t b_count, const Vec3& axis,
                                        const Vec3& offset, const Vec3& rel_velocity,
                                        const Mat2& rel_rotation, float t_max) {
    Interval a = get_interval(a_vertices, a_count, apply_transposed(rel_rotation, axis));
    Interval b = get_interval(b_vertices, b_count, axis);
    float h = dot_xy(offset, axis);
    a.min += h;
    a.max += h;
    return sweep_intervals(a, b, dot_xy(rel_velocity, axis), t_max);
}

void MtdChoice::add(const Vec3& axis, float value) {
    if (value > meeting_time) {
        meets = true;
        meeting_axis = axis;
        meeting_time = value;
    }
    // Depths only count while nothing meets; once something does, they never
    // will. Here value <= 0, and value / |axis| is the larger (the shallower
    // overlap) when value^2 / |axis|^2 is the smaller, so no root is taken
    // until the choice is made.
    if (!meets) {
        float length2 = dot_xy(axis, axis);
        if (count == 0 ||
            value * value * overlap_length2 < overlap_value * overlap_value * length2) {
            overlap_axis = axis;
            overlap_value = value;
            overlap_length2 = length2;
        }
    }
    ++count;
}

MtdResult MtdChoice::result() const {
    MtdResult r;
    if (meets) {
        r.found = true;
        r.normal = normalized(meeting_axis);
        r.time = meeting_time;
    } else if (count > 0) {
        float len = std::sqrt(overlap_length2);
        r.found = true;
        r.normal = overlap_axis * (1.0f / len);
        r.time = overlap_value / len;
    }
    return r;
}

MtdResult find_mtd(const Vec3* axes, const float* values, int32_t count) {
    if (count <= 0) {
        std::fputs("Error\n", stdout);
        return MtdResult{};
    }
    MtdChoice choice;
    for (int32_t i = 0; i < count; ++i)
        choice.add(axes[i], values[i]);
    return choice.result();
}

SweepResult find_collision(const BodyView& a, const BodyView& b, float t_max) {
    SweepResult result;
    if (!a.vertices || !b.vertices || a.count <= 0 || b.count <= 0)
        return result;
    if (a.count < 2 && b.count < 2)
        return result;
    if (a.count > MAX_BODY_VERTICES || b.count > MAX_BODY_VERTICES)
        return result;

    const Mat2& ra = a.rotation;
    const Mat2& rb = b.rotation;
    Mat2 x{ra.m00 * rb.m00 + ra.m01 * rb.m01, ra.m00 * rb.m10 + ra.m01 * rb.m11,
           ra.m10 * rb.m00 + ra.m11 * rb.m01, ra.m10 * rb.m10 + ra.m11 * rb.m11};
    Vec3 offset = apply_transposed(rb, a.position - b.position);
    Vec3 rel_velocity = apply_transposed(rb, a.velocity - b.velocity);

    // Everything happens in b's frame: a's vertices are carried in once
    // rather than once per axis.
    Vec3 a_in_b[MAX_BODY_VERTICES];
    for (int32_t i = 0; i < a.count; ++i)
        a_in_b[i] = apply(x, a.vertices[i]) + offset;

    MtdChoice choice;
    // Tests one axis, given both bodies' extents on it; false when it
    // separates the bodies.
    auto test = [&](const Vec3& axis, const Interval& on_a, const Interval& on_b) {
        std::optional<float> value = sweep_intervals(on_a, on_b, dot_xy(rel_velocity, axis), t_max);
        if (!value)
            return false;
        choice.add(axis, *value);
        return true;
    };
    // A zero axis (a segment of zero length) can neither separate nor give a
    // direction, so it is left out rather than turned into NaN; the edge axes
    // never are zero.
    auto test_both = [&](const Vec3& axis) {
        if (dot_xy(axis, axis) == 0.0f)
            return true;
        return test(axis, get_interval(a_in_b, a.count, axis),
                    get_interval(b.vertices, b.count, axis));
    };

    // The relative-velocity axis first: it stops a fast body tunnelling.
    if (dot_xy(rel_velocity, rel_velocity) > RELATIVE_AXIS_MIN_SPEED2 &&
        !test_both(Vec3(-rel_velocity.y, rel_velocity.x)))
        return result;
    // On a's own axes a's extent is its shape's, carried by the offset (the
    // turn keeps the projections).
    for (int32_t i = 0; i < a.axis_count; ++i) {
        Vec3 axis = apply(x, a.axes[i]);
        float h = dot_xy(offset, axis);
        Interval on_a{a.spans[i].min + h, a.spans[i].max + h};
        if (!test(axis, on_a, get_interval(b.vertices, b.count, axis)))
            return result;
    }
    for (int32_t i = 0; i < b.axis_count; ++i)
        if (!test(b.axes[i], get_interval(a_in_b, a.count, b.axes[i]), b.spans[i]))
            return result;
    if (b.count == 2 && !test_both(b.vertices[1] - b.vertices[0]))
        return result;
    if (a.count == 2 && !test_both(apply(x, a.vertices[1] - a.vertices[0])))
        return result;

    MtdResult mtd = choice.result();
    if (!mtd.found || !std::isfinite(mtd.time))
        return result; // only zero axes: a degenerate pair, not a contact
    Vec3 n = mtd.normal;
    if (dot_xy(n, offset) < 0.0f)
        n = n * -1.0f;
    result.hit = true;
    result.normal = apply(rb, n);
    result.time = mtd.time;
    return result;
}
