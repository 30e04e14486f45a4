/*
 * Builds a square rigid body of THROWN_DENSITY with the given corner count.
 */
#include "actors/thrown_body.h"

ThrownBody_c::ThrownBody_c(const Vec3& position, float size, int32_t vertex_count)
    : RigidBody_c(position, THROWN_DENSITY, size, size, vertex_count, true) {}

ThrownBody_c::~ThrownBody_c() = default;
