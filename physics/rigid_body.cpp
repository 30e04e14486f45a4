#include "physics/rigid_body.h"

#include <algorithm>
#include <cmath>

#include "physics/shapes.h"

namespace {
void find_edge_axes(RigidBody& body) {
    body.axis_count = 0;
    const int32_t n = body.vertex_count;
    for (int32_t i = 0; i < n; ++i) {
        const Vec3 e = body.local_vertices[i] - body.local_vertices[i == 0 ? n - 1 : i - 1];
        const Vec3 axis(-e.y, e.x);
        bool known = axis.x == 0.0f && axis.y == 0.0f;
        for (int32_t k = 0; k < body.axis_count && !known; ++k)
            known = body.edge_axes[k].x == -axis.x && body.edge_axes[k].y == -axis.y;
        if (known)
            continue;
        body.edge_axes[body.axis_count] = axis;
        body.axis_spans[body.axis_count] = get_interval(body.local_vertices, n, axis);
        ++body.axis_count;
    }
}
} // namespace

void init_body(RigidBody& body, const Vec3& position, float density, const BodyShape& shape) {
    body.force = Vec3();
    body.velocity = Vec3();
    body.position = position;
    body.density = density;
    body.angular_velocity = 0.0f;
    body.angle = 0.0f;
    body.rotation = Mat2();
    body.torque = 0.0f;
    set_shape(body, shape);
}

void set_shape(RigidBody& body, const BodyShape& shape) {
    const int32_t count = shape.count < 0 || shape.count > MAX_BODY_VERTICES ? 0 : shape.count;
    for (int32_t i = 0; i < count; ++i)
        body.local_vertices[i] = shape.vertices[i];
    body.vertex_count = count;
    shape_changed(body);
}

void shape_changed(RigidBody& body) {
    find_edge_axes(body);
    set_density(body, body.density);
    update_world_vertices(body);
}

bool takes_start_angle(const RigidBody& body) {
    return body.mass >= STATIC_MASS_LIMIT && body.vertex_count != 4;
}

void set_start_angle(RigidBody& body, float angle) {
    set_angle(body, angle);
    body.torque = body.angle;
    update_world_vertices(body);
}

void set_density(RigidBody& body, float density) {
    body.density = density;
    body.mass = body.inertia = body.inv_mass = body.inv_inertia = 0.0f;
    if (density > 0.0f && body.vertex_count >= 1) {
        body.mass = polygon_mass(body.local_vertices, body.vertex_count, density);
        body.inertia = polygon_inertia(body.local_vertices, body.vertex_count, body.mass);
        body.inv_mass = body.mass > 0.0f ? 1.0f / body.mass : 0.0f;
        body.inv_inertia = body.inertia > 0.0f ? 1.0f / body.inertia : 0.0f;
    }
}

void set_angle(RigidBody& body, float a) {
    body.angle = a;
    float c = std::cos(a), s = std::sin(a);
    body.rotation = Mat2{c, s, -s, c};
}

void update_world_vertices(RigidBody& body) {
    for (int32_t i = 0; i < body.vertex_count; ++i)
        body.world_vertices[i] = apply(body.rotation, body.local_vertices[i]) + body.position;
}

void add_force(RigidBody& body, const Vec3& f) {
    if (body.mass >= STATIC_MASS_LIMIT)
        body.force += f;
}

// A positive angle turns the body anticlockwise on screen (y points down),
// while perp_dot(r, f) is positive for a clockwise push, so the torque takes
// the opposite sign: a push turns the body the way it pushes.
void add_force_at(RigidBody& body, const Vec3& f, const Vec3& point) {
    if (body.mass >= STATIC_MASS_LIMIT) {
        body.force += f;
        body.torque -= perp_dot(point - body.position, f);
    }
}

// Explicit Euler: positions move with the velocities from before the step and
// the velocities change afterwards. No damping and no sleeping: a body resting
// on the ground is pulled down every step and held up by the collision response.
void step_body(RigidBody& body, float dt) {
    if (body.mass < STATIC_MASS_LIMIT)
        return;
    body.force += Vec3(0.0f, BODY_GRAVITY * body.mass, 0.0f);
    body.position += body.velocity * dt;
    body.angle += body.angular_velocity * dt;
    if (body.angle < -FULL_TURN)
        body.angle += 2.0f * FULL_TURN;
    else if (body.angle > FULL_TURN)
        body.angle -= 2.0f * FULL_TURN;
    set_angle(body, body.angle);
    body.velocity += body.force * (dt * body.inv_mass);
    body.angular_velocity += dt * body.inv_inertia * body.torque;
    body.force = Vec3();
    body.torque = 0.0f;
    update_world_vertices(body);
}

// Vertex 0 sets the start (with a hair of extent so a point body is not an
// empty box) and enters no further: only vertices 1 on are swept.
BodyBounds swept_bounds(const RigidBody& body, float dt) {
    BodyBounds r;
    if (body.vertex_count <= 0) {
        r.min = body.position;
        r.max = body.position + Vec3(0.01f, 0.1f, 0.0f);
        return r;
    }
    r.min = body.world_vertices[0];
    r.max = body.world_vertices[0] + Vec3(0.01f, 0.1f, 0.0f);
    Vec3 m = body.velocity * dt;
    auto widen = [&r](const Vec3& v) {
        r.min.x = std::min(r.min.x, v.x);
        r.min.y = std::min(r.min.y, v.y);
        r.max.x = std::max(r.max.x, v.x);
        r.max.y = std::max(r.max.y, v.y);
    };
    for (int32_t i = 1; i < body.vertex_count; ++i) {
        const Vec3& v = body.world_vertices[i];
        widen(v);
        widen(v + m);
        widen(v - m);
    }
    return r;
}
