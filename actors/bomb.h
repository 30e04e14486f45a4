// A thrown bomb: a small six-sided rigid body with a fuse. When the fuse runs
// out it explodes once: an orange glow and ten rays of yellow sparks go to the
// world as static effects, and a blast record asks the world to push, kill
// and set off what is in reach. One update later the bomb is finished.
//
// Threads: updated in its room's task on a worker; the explosion only queues
// (queue_static_object, queue_blast), it never touches another room. A blast
// reaching the bomb (the world's blast pass on the main thread between
// phases) shortens its fuse with `catch_blast`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "actors/thrown_body.h"
#include "core/pooled_memory.h"

constexpr float BOMB_FUSE = 3.0f;
// The fuse left to a bomb that another blast reaches.
constexpr float BOMB_BLAST_FUSE = 0.2f;
constexpr float BOMB_STRENGTH_PER_SIZE = 10.0f;
constexpr int32_t BOMB_VERTICES = 6;
constexpr int32_t BOMB_TEXTURE = 28;
constexpr int32_t BOMB_RAYS = 10;
constexpr uint32_t BOMB_GLOW_COLOUR = 0x303f65ffu;  // orange, alpha 48
constexpr uint32_t BOMB_SPARK_COLOUR = 0x1000ffffu; // yellow, alpha 16

class Bomb_c : public ThrownBody_c {
  public:
    // A thrown body of density 1, size x size, with a full fuse and a blast
    // of size x 10 units; marked as a bomb for the blast pass.
    Bomb_c(const Vec3& position, float size);
    ~Bomb_c() override;

    // Burns the fuse and explodes when it reaches 0, then steps as a body;
    // the update after the explosion only sets `finished`.
    void update(float dt) override;

    // Another blast reached the bomb: a fuse longer than 0.2 s becomes 0.2 s.
    // Main thread, between phases.
    void catch_blast();

    float fuse = BOMB_FUSE;
    float blast_strength = 0.0f; // radius of the blast, world units
    bool exploded = false;

  private:
    void explode();
};

// What `count` explosions under way at once hold of the pooled memory: each
// a glow and ten rays with their particles (a ray's 311 particles take 39 KiB).
void add_explosion_needs(std::vector<SlotNeed>& needs, std::size_t count);
