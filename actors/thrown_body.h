// A body that a character throws: a rock, a shuriken or, as Bomb_c, a bomb.
// It behaves exactly like any movable rigid body; it is its own class because
// it is made in the middle of a step (the thrower's room task), so its memory
// comes from the pooled slots that a level start sets aside, not the heap.
//
// Threads: made in any room task; deleted by the room that holds it (its
// task, or the job thread when the room goes).
#pragma once

#include <cstdint>

#include "actors/body_object.h"
#include "core/pooled_object.h"

constexpr float THROWN_DENSITY = 1.0f;

class ThrownBody_c : public RigidBody_c, public PooledObject_c {
  public:
    // A projectile of density 1, size x size, with `vertex_count` corners.
    ThrownBody_c(const Vec3& position, float size, int32_t vertex_count);
    ~ThrownBody_c() override;
};
