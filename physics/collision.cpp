#include "physics/collision.h"

#include "physics/rigid_body.h"
#include "physics/separating_axis.h"

bool collide(RigidBody& a, RigidBody& b, float dt) {
    if (&a == &b)
        return false;
    if (a.mass < STATIC_MASS_LIMIT && b.mass < STATIC_MASS_LIMIT)
        return false;
    BodyView va = body_view(a);
    BodyView vb = body_view(b);
    SweepResult hit = find_collision(va, vb, dt);
    if (!hit.hit)
        return false;

    ContactPairs found = find_contacts(va, vb, hit.normal, hit.time);
    Contact contact;
    contact.a = &a;
    contact.b = &b;
    contact.count = found.count;
    for (int32_t i = 0; i < found.count; ++i)
        contact.pairs[i] = found.pairs[i];
    contact.normal = hit.normal;
    contact.time = hit.time;

    if (contact.time < 0.0f)
        for (int32_t i = 0; i < contact.count; ++i)
            resolve_overlap(a, b, contact.pairs[i]);
    Vec3 n = contact.normal * -1.0f;
    for (int32_t i = 0; i < contact.count; ++i)
        resolve_collision(n, contact.time, BODY_FRICTION, BODY_RESTITUTION, b,
                          contact.pairs[i].on_b, a, contact.pairs[i].on_a);
    return true;
}

void resolve_overlap(RigidBody& a, RigidBody& b, const ContactPair& pair) {
    Vec3 d = (pair.on_b - pair.on_a) * OVERLAP_SHARE;
    float m = a.inv_mass + b.inv_mass;
    if (!(m > 0.0f))
        return;
    if (a.inv_mass > 0.0f)
        a.position += d * (a.inv_mass / m);
    if (b.inv_mass > 0.0f)
        b.position += d * (-b.inv_mass / m);
}

namespace {
void apply_impulse(const Vec3& n, float t, float friction, float restitution, RigidBody& body0,
                   const Vec3& contact0, RigidBody& body1, const Vec3& contact1,
                   bool allow_static_friction) {
    // The contact points are already where the bodies meet; move the centres
    // there too.
    float tc = t > 0.0f ? t : 0.0f;
    Vec3 r0 = contact0 - (body0.position + body0.velocity * tc);
    Vec3 r1 = contact1 - (body1.position + body1.velocity * tc);

    // With the body rotation a positive angular velocity moves a point by
    // -w (-R.y, R.x).
    Vec3 t0(-r0.y, r0.x);
    Vec3 t1(-r1.y, r1.x);
    Vec3 vp0 = body0.velocity - t0 * body0.angular_velocity;
    Vec3 vp1 = body1.velocity - t1 * body1.angular_velocity;
    Vec3 vc = vp0 - vp1;
    float vn = dot_xy(vc, n);
    Vec3 vt_vector = vc - n * vn;
    if (vn > 0.0f)
        return; // already separating

    float vt = length(vt_vector);
    Vec3 u = vt > 0.0f ? vt_vector * (1.0f / vt) : vt_vector; // normalized, one root
    float rn0 = perp_dot(r0, n);
    float rn1 = perp_dot(r1, n);
    float m0 = body0.inv_mass, m1 = body1.inv_mass;
    float i0 = body0.inv_inertia, i1 = body1.inv_inertia;
    float k = (m0 + m1) + rn1 * rn1 * i1 + rn0 * rn0 * i0;
    if (!(k > 0.0f))
        return; // neither body can move
    float j = vn / k;
    Vec3 impulse = n * (-(1.0f + restitution) * j) + u * (j * friction);

    // Whether a body turns is decided by its inverse mass, not its inverse inertia.
    if (m0 > 0.0f)
        body0.velocity += impulse * m0;
    if (m1 > 0.0f)
        body1.velocity += impulse * -m1;
    if (m0 > 0.0f)
        body0.angular_velocity += -perp_dot(r0, impulse) * i0;
    if (m1 > 0.0f)
        body1.angular_velocity += perp_dot(r1, impulse) * i1;

    // Static friction: sliding slow against the approach is turned round to
    // half its size by one more impulse along the tangent (no friction, so it
    // does not recurse further).
    if (allow_static_friction && vn < 0.0f && friction > 0.0f && vt / -vn < friction)
        apply_impulse(u * -1.0f, 0.0f, 0.0f, STATIC_FRICTION_RESTITUTION, body0, contact0, body1,
                      contact1, false);
}
} // namespace

void resolve_collision(const Vec3& n, float t, float friction, float restitution, RigidBody& body0,
                       const Vec3& contact0, RigidBody& body1, const Vec3& contact1) {
    apply_impulse(n, t, friction, restitution, body0, contact0, body1, contact1, true);
}
