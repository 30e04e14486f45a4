// The sparks of a hit on a character part: a small particle emitter in the
// character's colour, thrown the way the part was moving. It is its own class
// only so that it can be told apart; it behaves exactly like its base.
//
// Threads: made where the hit happens (a pair task on a worker, or a blast on
// the main thread) and handed to the world's queue_static_object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "actors/body_part.h"
#include "actors/particle_emitter.h"

class HitSparks_c : public ParticleEmitter_c {
  public:
    HitSparks_c() = default;
    ~HitSparks_c() override;

    // Five particles, then 2, 1, 0 ..., every 0.02 s, living about 0.7 s,
    // starting at the part's point and moving against a tenth of its last
    // step. `height` and `colour` are the character's. A part without a
    // point mass starts the sparks at the origin, at rest.
    void init_from_part(const BodyPart& part, float height, uint32_t colour);
};

// What `count` sparks alive at once hold of the pooled memory.
void add_hit_sparks_needs(std::vector<SlotNeed>& needs, std::size_t count);
