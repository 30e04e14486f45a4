#include "physics/rigid_body.h"

#include <algorithm>
#include <cmath>

#include "core/mat2.h"
#include "core/random.h"
#include "physics/body_drawing.h"
#include "physics/collision.h"
#include "physics/shapes.h"
#include "render/renderer.h"

RigidBody_c::RigidBody_c(const Vec3& position, float density, float width, float height,
                         int32_t vertex_count, bool projectile)
    : projectile(projectile) {
    kind = KIND_MOVABLE_BODY;
    std::unique_ptr<Vec3[]> shape = vertex_count == 4
                                        ? make_box(width, height)
                                        : make_regular_polygon(vertex_count, width, height);
    init_body(position, density, std::move(shape), vertex_count);
}

RigidBody_c::~RigidBody_c() = default;

void RigidBody_c::init_body(const Vec3& position_, float density_, std::unique_ptr<Vec3[]> shape,
                            int32_t count) {
    if (!shape || count < 0)
        count = 0;
    force = Vec3();
    velocity = Vec3();
    position = position_;
    local_vertices = std::move(shape);
    vertex_count = count;
    world_vertices = count > 0 ? std::make_unique<Vec3[]>(count) : nullptr;
    owner = 0;
    owner_time = 0.0f;

    set_density(density_);

    angular_velocity = 0.0f;
    if (mass >= STATIC_MASS_LIMIT && count != 4) {
        float r = static_cast<float>(game_rand()) * (1.0f / 32767.0f);
        set_angle(1.0f + 3.0f * r);
    } else {
        angle = 0.0f;
        rotation = Mat2();
    }
    // The accumulator starts with the start angle's value: a body that starts
    // turned is also spun by that much in its first step.
    torque = angle;

    tex_coords = count > 0 ? std::make_unique<float[]>(2 * count) : nullptr;
    if (count > 0) {
        float min_x = local_vertices[0].x, max_x = min_x;
        float min_y = local_vertices[0].y, max_y = min_y;
        for (int32_t i = 1; i < count; ++i) {
            min_x = std::min(min_x, local_vertices[i].x);
            max_x = std::max(max_x, local_vertices[i].x);
            min_y = std::min(min_y, local_vertices[i].y);
            max_y = std::max(max_y, local_vertices[i].y);
        }
        // A shape without width or height (a single point) maps to 0, not 0/0.
        float sx = max_x > min_x ? 1.0f / (max_x - min_x) : 0.0f;
        float sy = max_y > min_y ? 1.0f / (max_y - min_y) : 0.0f;
        for (int32_t i = 0; i < count; ++i) {
            tex_coords[2 * i] = (local_vertices[i].x - min_x) * sx;
            tex_coords[2 * i + 1] = (local_vertices[i].y - min_y) * sy;
        }
    }
    is_bomb = false;
    update_world_vertices();
    // Not in the step's order, but a body is placed and paired by its box
    // before its first update, so give it one now (no velocity yet).
    RigidBody_c::compute_bounds(0.0f);
}

void RigidBody_c::set_density(float density_) {
    density = density_;
    mass = inertia = inv_mass = inv_inertia = 0.0f;
    if (density_ > 0.0f && local_vertices && vertex_count >= 1) {
        mass = polygon_mass(local_vertices.get(), vertex_count, density_);
        inertia = polygon_inertia(local_vertices.get(), vertex_count, mass);
        inv_mass = mass > 0.0f ? 1.0f / mass : 0.0f;
        inv_inertia = inertia > 0.0f ? 1.0f / inertia : 0.0f;
    }
}

void RigidBody_c::set_angle(float a) {
    angle = a;
    float c = std::cos(a), s = std::sin(a);
    rotation = Mat2{c, s, -s, c};
}

void RigidBody_c::update_world_vertices() {
    for (int32_t i = 0; i < vertex_count; ++i)
        world_vertices[i] = apply(rotation, local_vertices[i]) + position;
}

void RigidBody_c::add_force(const Vec3& f) {
    if (mass >= STATIC_MASS_LIMIT)
        force += f;
}

// A positive angle turns the body anticlockwise on screen (y points down),
// while perp_dot(r, f) is positive for a clockwise push, so the torque takes
// the opposite sign: a push turns the body the way it pushes.
void RigidBody_c::add_force_at(const Vec3& f, const Vec3& point) {
    if (mass >= STATIC_MASS_LIMIT) {
        force += f;
        torque -= perp_dot(point - position, f);
    }
}

// Explicit Euler: positions move with the velocities from before the step and
// the velocities change afterwards. No damping and no sleeping: a body resting
// on the ground is pulled down every step and held up by the collision response.
void RigidBody_c::update(float dt) {
    if (owner_time > 0.0f) {
        owner_time -= dt;
        if (owner_time <= 0.0f)
            owner = 0;
    }
    if (mass < STATIC_MASS_LIMIT)
        return; // static: world vertices and box stay as built

    force += Vec3(0.0f, BODY_GRAVITY * mass, 0.0f);
    position += velocity * dt;
    angle += angular_velocity * dt;
    if (angle < -FULL_TURN)
        angle += 2.0f * FULL_TURN;
    else if (angle > FULL_TURN)
        angle -= 2.0f * FULL_TURN;
    set_angle(angle);
    velocity += force * (dt * inv_mass);
    angular_velocity += dt * inv_inertia * torque;
    force = Vec3();
    torque = 0.0f;
    update_world_vertices();
    compute_bounds(dt);
}

void RigidBody_c::interact(Object_c& other, float dt) {
    if (other.kind != KIND_MOVABLE_BODY && other.kind != KIND_STATIC_BODY)
        return;
    // Kinds 2 and 4 are always bodies; the cast guards a mislabelled object.
    if (auto* body = dynamic_cast<RigidBody_c*>(&other))
        collide(*this, *body, dt);
}

bool RigidBody_c::is_inside(const Box& room_bounds) const {
    return box_contains(room_bounds, position);
}

// Vertex 0 sets the start (with a hair of extent so a point body is not an
// empty box) and enters no further: only vertices 1 on are swept.
void RigidBody_c::compute_bounds(float dt) {
    if (vertex_count <= 0) {
        bounds_min = position;
        bounds_max = position + Vec3(0.01f, 0.1f, 0.0f);
        return;
    }
    bounds_min = world_vertices[0];
    bounds_max = world_vertices[0] + Vec3(0.01f, 0.1f, 0.0f);
    Vec3 m = velocity * dt;
    auto widen = [this](const Vec3& v) {
        bounds_min.x = std::min(bounds_min.x, v.x);
        bounds_min.y = std::min(bounds_min.y, v.y);
        bounds_max.x = std::max(bounds_max.x, v.x);
        bounds_max.y = std::max(bounds_max.y, v.y);
    };
    for (int32_t i = 1; i < vertex_count; ++i) {
        const Vec3& v = world_vertices[i];
        widen(v);
        widen(v + m);
        widen(v - m);
    }
}

void RigidBody_c::draw(Renderer_c& renderer) {
    bool debug = debug_view();
    draw_polygon(renderer, colour, texture, world_vertices.get(), tex_coords.get(), vertex_count,
                 debug);
    if (debug) {
        renderer.set_texture(NO_TEXTURE); // a plain white box, not the body's texture
        draw_box_outline(renderer, bounds_min, bounds_max, BODY_WHITE);
    }
}
