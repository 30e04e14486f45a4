#include "physics/separating_axis.h"

#include <cmath>
#include <cstdio>

#include "core/mat2.h"
#include "physics/rigid_body.h"

BodyView body_view(const RigidBody& body) {
    return BodyView{body.local_vertices.get(), body.vertex_count, body.position, body.velocity,
                    body.rotation};
}

Interval get_interval(const Vec3* vertices, int32_t count, const Vec3& axis) {
    Interval r;
    r.min = r.max = dot(vertices[0], axis);
    for (int32_t i = 1; i < count; ++i) {
        float d = dot(vertices[i], axis);
        if (d < r.min)
            r.min = d;
        else if (d > r.max)
            r.max = d;
    }
    return r;
}

std::optional<float> interval_intersect(const Vec3* a_vertices, int32_t a_count,
                                        const Vec3* b_vertices, int32_t b_count, const Vec3& axis,
                                        const Vec3& offset, const Vec3& rel_velocity,
                                        const Mat2& rel_rotation, float t_max) {
    Interval a = get_interval(a_vertices, a_count, apply_transposed(rel_rotation, axis));
    Interval b = get_interval(b_vertices, b_count, axis);
    float h = dot(offset, axis);
    a.min += h;
    a.max += h;
    float d0 = a.min - b.max;
    float d1 = b.min - a.max;
    if (!(d0 > 0.0f) && !(d1 > 0.0f))
        return d0 > d1 ? d0 : d1; // overlapping or touching

    float v = dot(rel_velocity, axis);
    if (std::fabs(v) < SWEEP_MIN_SPEED)
        return std::nullopt;
    float t0 = -d0 / v;
    float t1 = d1 / v;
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

MtdResult find_mtd(Vec3* axes, float* values, int32_t count) {
    MtdResult r;
    for (int32_t i = 0; i < count; ++i) {
        if (values[i] > r.time) {
            r.found = true;
            r.normal = normalized(axes[i]);
            r.time = values[i];
        }
    }
    if (r.found)
        return r;
    if (count <= 0) {
        std::fputs("Error\n", stdout);
        return r;
    }
    for (int32_t i = 0; i < count; ++i) {
        float len = length(axes[i]);
        axes[i] = axes[i] * (1.0f / len);
        values[i] /= len;
        if (i == 0 || values[i] > r.time) {
            r.normal = axes[i];
            r.time = values[i];
        }
    }
    r.found = true;
    return r;
}

namespace {
// The axes of one test, with their values, on the stack.
struct AxisList {
    Vec3 axes[MAX_TEST_AXES];
    float values[MAX_TEST_AXES];
    int32_t count = 0;
};

// Edge normal (-E.y, E.x) of the edge from the previous vertex to vertex i.
Vec3 edge_normal(const Vec3* v, int32_t n, int32_t i) {
    Vec3 e = v[i] - v[i == 0 ? n - 1 : i - 1];
    return Vec3(-e.y, e.x);
}
} // namespace

SweepResult find_collision(const BodyView& a, const BodyView& b, float t_max) {
    SweepResult result;
    if (!a.vertices || !b.vertices || a.count <= 0 || b.count <= 0)
        return result;
    if (a.count < 2 && b.count < 2)
        return result;
    // The relative axis, both edge sets and the two segment axes must fit.
    int32_t needed = 1 + a.count + b.count + (a.count == 2) + (b.count == 2);
    if (a.count > MAX_BODY_VERTICES || b.count > MAX_BODY_VERTICES || needed > MAX_TEST_AXES)
        return result;

    const Mat2& ra = a.rotation;
    const Mat2& rb = b.rotation;
    Mat2 x{ra.m00 * rb.m00 + ra.m01 * rb.m01, ra.m00 * rb.m10 + ra.m01 * rb.m11,
           ra.m10 * rb.m00 + ra.m11 * rb.m01, ra.m10 * rb.m10 + ra.m11 * rb.m11};
    Vec3 offset = apply_transposed(rb, a.position - b.position);
    Vec3 rel_velocity = apply_transposed(rb, a.velocity - b.velocity);

    AxisList list;
    // Tests one axis; false when it separates the bodies. A zero axis (an
    // edge of zero length) can neither separate nor give a direction, so it
    // is left out rather than turned into NaN by find_mtd.
    auto test = [&](const Vec3& axis) {
        if (dot(axis, axis) == 0.0f)
            return true;
        std::optional<float> value = interval_intersect(a.vertices, a.count, b.vertices, b.count,
                                                        axis, offset, rel_velocity, x, t_max);
        if (!value)
            return false;
        list.axes[list.count] = axis;
        list.values[list.count] = *value;
        ++list.count;
        return true;
    };

    if (dot(rel_velocity, rel_velocity) > RELATIVE_AXIS_MIN_SPEED2 &&
        !test(Vec3(-rel_velocity.y, rel_velocity.x)))
        return result;
    for (int32_t i = 0; i < a.count; ++i)
        if (!test(apply(x, edge_normal(a.vertices, a.count, i))))
            return result;
    for (int32_t i = 0; i < b.count; ++i)
        if (!test(edge_normal(b.vertices, b.count, i)))
            return result;
    if (b.count == 2 && !test(b.vertices[1] - b.vertices[0]))
        return result;
    if (a.count == 2 && !test(apply(x, a.vertices[1] - a.vertices[0])))
        return result;

    if (list.count == 0)
        return result; // only zero axes: a degenerate pair, not a contact
    MtdResult mtd = find_mtd(list.axes, list.values, list.count);
    if (!mtd.found || !std::isfinite(mtd.time))
        return result;
    Vec3 n = mtd.normal;
    if (dot(n, offset) < 0.0f)
        n = n * -1.0f;
    result.hit = true;
    result.normal = apply(rb, n);
    result.time = mtd.time;
    return result;
}
