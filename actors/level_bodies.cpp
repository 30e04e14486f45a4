#include "actors/level_bodies.h"

#include "physics/shapes.h"

namespace {

// Corners closer than this (squared) count as the same point.
constexpr float CORNER_MATCH = 0.001f;

bool meet(const Vec3& a, const Vec3& b) {
    return length_squared(a - b) < CORNER_MATCH;
}

// Texture coordinate pair k of a body.
const float* coords(const Block_c& block, int k) {
    return &block.tex_coords[2 * k];
}
void add_coords(Block_c& a, int k, const Block_c& b, int plus, int minus) {
    float* grown = &a.tex_coords[2 * k];
    grown[0] += coords(b, plus)[0] - coords(b, minus)[0];
    grown[1] += coords(b, plus)[1] - coords(b, minus)[1];
}

} // namespace

Crate_c::Crate_c(const Vec3& centre, float size) : RigidBody_c(centre, 1.0f, size, size, 4, false) {
    texture = CRATE_TEXTURE;
}
Crate_c::~Crate_c() = default;

Mound_c::Mound_c(const Vec3& centre, float width, float height)
    : RigidBody_c(centre, 0.0f, width, height, 3, false) {
    kind = KIND_STATIC_BODY;
    texture = GROUND_TEXTURE;
    colour = GROUND_COLOUR;
    // Only the shape changes: mass stays 0 and the texture coordinates stay
    // those of the triangle it replaces.
    set_shape(*this, make_mound_triangle(width * 0.5f, height * 0.5f));
    compute_bounds(0.0f);
}
Mound_c::~Mound_c() = default;

Block_c::Block_c(float x, float y, float width, float height)
    : RigidBody_c(Vec3(x + width * 0.5f, y + height * 0.5f), 0.0f, width, height, 4, false) {
    kind = KIND_STATIC_BODY;
    texture = GROUND_TEXTURE;
    colour = GROUND_COLOUR;
    compute_bounds(0.0f);
}
Block_c::~Block_c() = default;

// Vertices of a block: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
bool Block_c::absorb(const Block_c& b) {
    Block_c& a = *this;
    if (a.vertex_count != 4 || b.vertex_count != 4) {
        return false;
    }
    const Vec3* av = a.world_vertices;
    const Vec3* bv = b.world_vertices;
    if (meet(av[1], bv[0]) && meet(bv[3], av[2])) {
        // b adjoins a on the right: a's right side moves out by b's width and
        // its centre by half of it.
        const float e = (b.local_vertices[1].x - b.local_vertices[0].x) * 0.5f;
        a.local_vertices[0].x -= e;
        a.local_vertices[3].x -= e;
        a.local_vertices[1].x += e;
        a.local_vertices[2].x += e;
        a.position.x += e;
        add_coords(a, 1, b, 1, 0);
        add_coords(a, 2, b, 2, 3);
    } else if (meet(av[3], bv[0]) && meet(bv[1], av[2])) {
        // b adjoins a below.
        const float e = (b.local_vertices[3].y - b.local_vertices[0].y) * 0.5f;
        a.local_vertices[0].y -= e;
        a.local_vertices[1].y -= e;
        a.local_vertices[2].y += e;
        a.local_vertices[3].y += e;
        a.position.y += e;
        add_coords(a, 2, b, 2, 1);
        add_coords(a, 3, b, 3, 0);
    } else {
        return false;
    }
    shape_changed(a);
    a.compute_bounds(0.0f);
    return true;
}
