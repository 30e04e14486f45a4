#include "actors/body_object.h"

#include <algorithm>

#include "core/random.h"
#include "physics/collision.h"
#include "physics/shapes.h"
#include "render/renderer.h"

namespace {
// Each vertex's place in the shape's box, 0 ... 1 both ways.
void box_tex_coords(const Vec3* vertices, int32_t count, float* coords) {
    if (count <= 0)
        return;
    float min_x = vertices[0].x, max_x = min_x;
    float min_y = vertices[0].y, max_y = min_y;
    for (int32_t i = 1; i < count; ++i) {
        min_x = std::min(min_x, vertices[i].x);
        max_x = std::max(max_x, vertices[i].x);
        min_y = std::min(min_y, vertices[i].y);
        max_y = std::max(max_y, vertices[i].y);
    }
    // A shape without width or height (a single point) maps to 0, not 0/0.
    float sx = max_x > min_x ? 1.0f / (max_x - min_x) : 0.0f;
    float sy = max_y > min_y ? 1.0f / (max_y - min_y) : 0.0f;
    for (int32_t i = 0; i < count; ++i) {
        coords[2 * i] = (vertices[i].x - min_x) * sx;
        coords[2 * i + 1] = (vertices[i].y - min_y) * sy;
    }
}
} // namespace

RigidBody_c::RigidBody_c(const Vec3& position, float density, float width, float height,
                         int32_t vertex_count, bool projectile)
    : projectile(projectile) {
    kind = KIND_MOVABLE_BODY;
    acts_on_kinds = kind_bit(KIND_MOVABLE_BODY) | kind_bit(KIND_STATIC_BODY);
    meets_own_kind_once = true; // collide() pushes both bodies
    init_body(*this, position, density, make_body_shape(vertex_count, width, height));
    if (takes_start_angle(*this)) {
        float r = static_cast<float>(game_rand()) * (1.0f / 32767.0f);
        set_start_angle(*this, 1.0f + 3.0f * r);
    }
    box_tex_coords(local_vertices, this->vertex_count, tex_coords);
    // Not in the step's order, but a body is placed and paired by its box
    // before its first update, so give it one now (no velocity yet).
    RigidBody_c::compute_bounds(0.0f);
}

RigidBody_c::~RigidBody_c() = default;

void RigidBody_c::update(float dt) {
    if (owner_time > 0.0f) {
        owner_time -= dt;
        if (owner_time <= 0.0f)
            owner = 0;
    }
    if (is_static(*this))
        return; // world vertices and box stay as built
    step_body(*this, dt);
    compute_bounds(dt);
}

void RigidBody_c::interact(Object_c& other, float dt) {
    if (RigidBody_c* body = other.as_body())
        collide(*this, *body, dt);
}

bool RigidBody_c::is_inside(const Box& room_bounds) const {
    return box_contains(room_bounds, position);
}

void RigidBody_c::compute_bounds(float dt) {
    BodyBounds box = swept_bounds(*this, dt);
    bounds_min = box.min;
    bounds_max = box.max;
}

void RigidBody_c::draw(Renderer_c& renderer) {
    bool debug = renderer.in_debug_mode();
    draw_polygon(renderer, colour, texture, world_vertices, tex_coords, vertex_count, debug);
    if (debug) {
        renderer.set_texture(NO_TEXTURE); // a plain white box, not the body's texture
        draw_box_outline(renderer, bounds_min, bounds_max, BODY_WHITE);
    }
}
