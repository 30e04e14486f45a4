// The bodies the level grid builds: crates that fall and can be pushed, and
// the static ground pieces (blocks and mounds). They are plain rigid bodies
// with their own look; nothing else about them differs. Built on the job
// thread with the room, then owned by the room like every object.
#pragma once

#include "actors/body_object.h"

constexpr int32_t CRATE_TEXTURE = 19;
constexpr int32_t GROUND_TEXTURE = 21;
constexpr uint32_t GROUND_COLOUR = 0xff4c77ceu;

// A movable box of density 1, size x size around its centre.
class Crate_c : public RigidBody_c {
  public:
    Crate_c(const Vec3& centre, float size);
    ~Crate_c() override;
};

// A static triangle, base at the bottom and apex at the top, filling the
// width x height box around its centre.
class Mound_c : public RigidBody_c {
  public:
    Mound_c(const Vec3& centre, float width, float height);
    ~Mound_c() override;
};

// A static box given by its top-left corner; the level builder merges
// neighbouring blocks into longer ones.
class Block_c : public RigidBody_c {
  public:
    Block_c(float x, float y, float width, float height);
    ~Block_c() override;
    // Grows over `b` when b adjoins it on the right with the same top and
    // bottom, or below with the same left and right: it then covers both, and
    // its texture coordinates grow by b's so the ground texture repeats once
    // per absorbed block. True when b was absorbed (the caller deletes it).
    bool absorb(const Block_c& b);
};
