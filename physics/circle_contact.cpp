/*
 * Answers the contact questions with helpers from segment_test.h: segment casts for a centre
 * outside the body, and nearest_face for a centre inside it. Each result is built from their hits
 * and returned by value.
 */
#include "physics/circle_contact.h"

#include "physics/segment_test.h"

// The hit's t is a fraction of the step: a step from (0,0) to (4,0) with t 0.25 stops at (1,0).
Vec3 stop_at_entry(const BodyView& body, const Vec3& from, const Vec3& to) {
    SegmentHit entered = segment_test(body, from, to, 1.0f);
    if (entered.hit)
        return from + (to - from) * entered.t;
    return to;
}

bool path_passes_within(const Vec3& start, const Vec3& end, const Vec3& point, float radius) {
    Vec3 path = end - start;
    float path2 = length_squared(path);
    // Written as a negated test so that a NaN length also answers false.
    if (!(path2 > 0.0f))
        return false;
    // t is the point's projection as a fraction of the path, and a t outside 0..1 means the point
    // lies beyond an end and does not count. Example: a path from (0,0) to (10,0) with point (5,1)
    // and radius 2 gives t 0.5 and nearest point (5,0); the distance squared is 1, which is below
    // 4, so the path passes.
    float t = dot(point - start, path) / path2;
    if (!(t >= 0.0f && t <= 1.0f))
        return false;
    Vec3 nearest = start + path * t;
    return length_squared(point - nearest) < radius * radius;
}

CircleContact circle_contact(const BodyView& body, const Vec3& centre, float reach,
                             const Vec3& side) {
    CircleContact r;
    SegmentHit toward = segment_test(body, centre, body.position, 1.0f);
    if (toward.hit) {
        const Vec3 n = toward.normal;
        // The second cast runs one normal length straight into the face, so its t times that
        // length is the distance to the face.
        SegmentHit inward = segment_test(body, centre, centre - n, 1.0f);
        if (!inward.hit)
            return r;
        r.distance = inward.t * length(n);
        r.normal = inward.normal;
        r.surface = centre - n * inward.t;
    } else {
        FaceDepth depth = nearest_face(body, centre, side);
        if (!depth.inside)
            return r;
        r.distance = depth.distance;
        r.normal = depth.normal;
        r.surface = centre - r.normal * r.distance;
    }
    // A centre inside has a negative distance, so it touches for any positive reach.
    r.touching = r.distance < reach;
    return r;
}
