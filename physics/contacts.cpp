/*
 * Turns a collision normal into contact pairs. find_contacts takes each body's support points, a
 * along the normal and b along its reverse, at the moment of impact when t > 0.
 * support_points_to_contacts then clips the two sets along the normal's tangent into at most two
 * pairs. Nothing is shared between calls.
 */
#include "physics/contacts.h"

#include "physics/rigid_body.h"

SupportPoints find_support_points(const BodyView& body, const Vec3& normal, float t) {
    SupportPoints r;
    if (!body.vertices || body.count <= 0 || body.count > MAX_BODY_VERTICES)
        return r;
    // The normal is turned into the body's frame, so the distances can be taken on the local
    // vertices without transforming each one.
    Vec3 m = apply_transposed(body.rotation, normal);
    float d[MAX_BODY_VERTICES];
    float d_min = 0.0f;
    for (int32_t i = 0; i < body.count; ++i) {
        d[i] = dot_xy(body.vertices[i], m);
        if (i == 0 || d[i] < d_min)
            d_min = d[i];
    }
    // Support points lie on one flat side, so any direction across that side
    // orders them alike; the tangent of the local normal serves.
    Vec3 q(-m.y, m.x);
    float s[2] = {0.0f, 0.0f};
    for (int32_t i = 0; i < body.count; ++i) {
        // Written as a negated less-than, so a NaN distance is also skipped rather than taken as
        // support.
        if (!(d[i] < d_min + SUPPORT_TOLERANCE))
            continue;
        Vec3 p = apply(body.rotation, body.vertices[i]) + body.position;
        if (t > 0.0f)
            p += body.velocity * t;
        float si = dot_xy(p, q);
        if (r.count < 2) {
            r.points[r.count] = p;
            s[r.count] = si;
            ++r.count;
            continue;
        }
        // Past two points, a new point replaces an end only if it lies beyond that end along q. A
        // point between the ends, or equal to one, is dropped.
        int32_t lo = s[0] <= s[1] ? 0 : 1;
        int32_t hi = 1 - lo;
        if (si < s[lo]) {
            r.points[lo] = p;
            s[lo] = si;
        } else if (si > s[hi]) {
            r.points[hi] = p;
            s[hi] = si;
        }
    }
    return r;
}

Vec3 project_point_on_segment(const Vec3& p, const Vec3& a, const Vec3& b) {
    Vec3 ab = b - a;
    float len2 = dot_xy(ab, ab);
    if (!(len2 > 0.0f))
        return a;
    float t = dot_xy(p - a, ab) / len2;
    // Clamping keeps the result on the segment: t = 1.5 returns b.
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return a + ab * t;
}

namespace {
// One support set ordered along the tangent; a single point is both ends.
struct SideSpan {
    Vec3 lo, hi;
    float min = 0.0f, max = 0.0f;
};

SideSpan span_of(const SupportPoints& set, const Vec3& q) {
    SideSpan r;
    // The caller has already ruled out empty sets, so points[0] is always valid here.
    r.lo = r.hi = set.points[0];
    if (set.count > 1) {
        if (dot_xy(set.points[1], q) < dot_xy(set.points[0], q))
            r.lo = set.points[1];
        else
            r.hi = set.points[1];
    }
    r.min = dot_xy(r.lo, q);
    r.max = dot_xy(r.hi, q);
    return r;
}
} // namespace

ContactPairs support_points_to_contacts(const Vec3& normal, const SupportPoints& a,
                                        const SupportPoints& b) {
    ContactPairs r;
    if (a.count == 0 || b.count == 0)
        return r;
    if (a.count == 1 && b.count == 1) {
        r.pairs[0] = ContactPair{a.points[0], b.points[0]};
        r.count = 1;
        return r;
    }
    Vec3 q(-normal.y, normal.x);
    SideSpan sa = span_of(a, q);
    SideSpan sb = span_of(b, q);
    // The spans do not overlap along the side, so nothing is paired.
    if (sa.min > sb.max || sb.min > sa.max)
        return r;

    // Lower end: the inner of the two lower ends, paired with its projection
    // on the other side.
    if (sa.min > sb.min)
        r.pairs[r.count++] = ContactPair{sa.lo, project_point_on_segment(sa.lo, sb.lo, sb.hi)};
    else
        r.pairs[r.count++] = ContactPair{project_point_on_segment(sb.lo, sa.lo, sa.hi), sb.lo};

    // Upper end likewise, only when both sides are real segments.
    if (sa.min != sa.max && sb.min != sb.max) {
        // For example, with sa = [0, 4] and sb = [1, 3], the lower end is sb.lo (1 > 0 fails for
        // a) and the upper end is sb.hi (4 < 3 fails), each projected onto a's segment.
        if (sa.max < sb.max)
            r.pairs[r.count++] = ContactPair{sa.hi, project_point_on_segment(sa.hi, sb.lo, sb.hi)};
        else
            r.pairs[r.count++] = ContactPair{project_point_on_segment(sb.hi, sa.lo, sa.hi), sb.hi};
    }
    return r;
}

ContactPairs find_contacts(const BodyView& a, const BodyView& b, const Vec3& normal, float t) {
    SupportPoints sa = find_support_points(a, normal, t);
    SupportPoints sb = find_support_points(b, normal * -1.0f, t);
    return support_points_to_contacts(normal, sa, sb);
}
