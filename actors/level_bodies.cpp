#include "actors/level_bodies.h"

#include "physics/shapes.h"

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
