#include "physics/segment_test.h"

#include <cmath>

#include "physics/rigid_body.h"

SegmentHit segment_test(const BodyView& body, const Vec3& start, const Vec3& end, float t_max) {
    SegmentHit r;
    if (!body.vertices || body.count <= 2)
        return r;
    Vec3 s = apply_transposed(body.rotation, start - body.position);
    Vec3 d = apply_transposed(body.rotation, end - start);
    float t_near = 0.0f;
    float t_far = t_max;
    bool entered = false;
    Vec3 entry_normal;
    for (int32_t i = 0; i < body.count; ++i) {
        const Vec3& previous = body.vertices[i == 0 ? body.count - 1 : i - 1];
        Vec3 e = body.vertices[i] - previous;
        Vec3 q(e.y, -e.x); // outward for the game's vertex order
        float num = dot(previous - s, q);
        float den = dot(d, q);
        if (std::fabs(den) < SEGMENT_MIN_DENOMINATOR) {
            if (num < 0.0f)
                return r; // parallel to the edge, on its outside
            continue;
        }
        float tc = num / den;
        if (den < 0.0f) {
            if (tc > t_far)
                return r;
            // The first entry may lie at 0 itself: a start on the edge.
            if (tc > t_near || (!entered && tc == t_near)) {
                t_near = tc;
                entry_normal = q;
                entered = true;
            }
        } else {
            if (tc < t_near)
                return r;
            if (tc < t_far)
                t_far = tc;
        }
    }
    // Without an entering edge the start lies inside (or the segment never
    // meets the polygon): no entry normal exists, so no hit.
    if (!entered || !(t_near < t_max))
        return r;
    r.hit = true;
    r.normal = apply(body.rotation, normalized(entry_normal));
    r.t = t_near;
    return r;
}

SegmentHit segment_test(const RigidBody& body, const Vec3& start, const Vec3& end, float t_max) {
    return segment_test(body_view(body), start, end, t_max);
}

bool contains_point(const BodyView& body, const Vec3& point) {
    return nearest_face(body, point, point).inside;
}

bool contains_point(const RigidBody& body, const Vec3& point) {
    return contains_point(body_view(body), point);
}

FaceDepth nearest_face(const BodyView& body, const Vec3& point, const Vec3& side) {
    FaceDepth r;
    if (!body.vertices || body.count <= 2)
        return r;
    Vec3 s = apply_transposed(body.rotation, point - body.position);
    Vec3 w = apply_transposed(body.rotation, side - body.position);
    // The least deep edge of all, and the least deep of those facing `side`.
    bool found_any = false, found_facing = false;
    float best_any = 0.0f, best_facing = 0.0f;
    Vec3 normal_any, normal_facing;
    for (int32_t i = 0; i < body.count; ++i) {
        const Vec3& previous = body.vertices[i == 0 ? body.count - 1 : i - 1];
        Vec3 e = body.vertices[i] - previous;
        float len = length(e);
        // A zero-length edge has no line to measure against.
        if (!(len > 0.0f))
            continue;
        Vec3 q(e.y / len, -e.x / len); // outward, unit
        float distance = dot(s - previous, q);
        if (distance > 0.0f)
            return r; // outside this edge, so outside the polygon
        if (!found_any || distance > best_any) {
            found_any = true;
            best_any = distance;
            normal_any = q;
        }
        if (dot(w - previous, q) > 0.0f && (!found_facing || distance > best_facing)) {
            found_facing = true;
            best_facing = distance;
            normal_facing = q;
        }
    }
    if (!found_any)
        return r;
    r.inside = true;
    r.normal = apply(body.rotation, found_facing ? normal_facing : normal_any);
    r.distance = found_facing ? best_facing : best_any;
    return r;
}

FaceDepth nearest_face(const RigidBody& body, const Vec3& point, const Vec3& side) {
    return nearest_face(body_view(body), point, side);
}
