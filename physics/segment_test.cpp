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

SegmentHit segment_test(const RigidBody_c& body, const Vec3& start, const Vec3& end, float t_max) {
    return segment_test(body_view(body), start, end, t_max);
}
