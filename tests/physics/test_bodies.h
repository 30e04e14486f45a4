// The bodies the physics tests use, built as plain records the way the game
// builds its crates, ground blocks, mounds and thrown bodies.
#pragma once

#include "physics/rigid_body.h"
#include "physics/shapes.h"

// A box (4 vertices) or regular polygon in a width x height box around `centre`.
inline RigidBody polygon_body(const Vec3& centre, float density, float width, float height,
                              int vertex_count) {
    RigidBody body;
    init_body(body, centre, density, make_body_shape(vertex_count, width, height));
    return body;
}

// A movable box of density 1, size x size around its centre.
inline RigidBody crate_body(const Vec3& centre, float size) {
    return polygon_body(centre, 1.0f, size, size, 4);
}

// A static box given by its top-left corner.
inline RigidBody block_body(float x, float y, float width, float height) {
    return polygon_body(Vec3(x + width * 0.5f, y + height * 0.5f), 0.0f, width, height, 4);
}

// A static triangle, apex on top, filling the width x height box around `centre`.
inline RigidBody mound_body(const Vec3& centre, float width, float height) {
    RigidBody body;
    init_body(body, centre, 0.0f, make_mound_triangle(width * 0.5f, height * 0.5f));
    return body;
}
