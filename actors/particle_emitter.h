// Short-lived particle effects: the sparks of a hit and the fire of an
// explosion. An emitter sends bursts of particles at a fixed interval: its
// full bursts first, then bursts of half, a quarter ... of the size, and it
// finishes at the first burst time after its last particle has died. Each
// particle is a point mass drawn as a spinning sprite that fades out during
// its last 0.2 s. Emitters never collide: their box stays all zero.
//
// The emitter owns its particles in one array, reserved at `init` for every
// particle it will ever emit, so a burst never allocates; a particle that
// moves within the array (when the dead are dropped) points its sprite at
// its own point and colour again. Emitters are made in the middle of a step,
// so the emitter and its array both come from the pooled memory
// (core/pooled_memory.h) that a level start fills, not from the heap.
//
// Threads: created on worker threads (hits, explosions) and handed to the
// world's queue_static_object; `update` runs in its room's task and touches
// only the emitter's own data (plus the atomic game_rand); `draw` is for the
// main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <vector>

#include "actors/body_part.h"
#include "actors/object.h"
#include "actors/point_mass.h"
#include "core/pooled_memory.h"
#include "core/pooled_object.h"

// The particle texture every current effect uses.
constexpr int32_t PARTICLE_TEXTURE = 12;
// During its last FADE_TIME seconds a particle's alpha falls to 0.
constexpr float PARTICLE_FADE_TIME = 0.2f;

struct Particle {
    Particle();
    Particle(const Particle&) = delete;
    Particle& operator=(const Particle&) = delete;
    // The fields move; the sprite keeps pointing into its own particle.
    Particle(Particle&& other) noexcept;
    Particle& operator=(Particle&& other) noexcept;

    float life = 0.0f; // seconds left; removed at 0 or below
    PointMass point;
    BodyPart sprite;     // points at `point` and `colour` above
    uint32_t colour = 0; // the emitter's colour, alpha fading at the end
    float alpha_scale = 1.0f;
};

// Every particle an emitter of these figures emits in its life: its full
// bursts, then halves of the burst down to nothing.
std::size_t lifetime_particles(int32_t burst_size, int32_t bursts);

// What `count` emitters of these figures, objects of `object_size` bytes,
// hold of the pooled memory at once: the objects and their particle arrays.
void add_emitter_needs(std::vector<SlotNeed>& needs, std::size_t object_size, int32_t burst_size,
                       int32_t bursts, std::size_t count);

class ParticleEmitter_c : public Object_c, public PooledObject_c {
  public:
    // Kind 0 until init.
    ParticleEmitter_c() = default;
    ~ParticleEmitter_c() override;

    // Sets every field and kind 30; the first burst comes at the next update.
    // `direction` is the particles' start velocity per step, reversed: they
    // move by -direction each step, spread a little sideways.
    void init(const Vec3& position, const Vec3& direction, float interval, int32_t burst_size,
              int32_t bursts, float particle_life, float particle_size, int32_t texture,
              uint32_t colour);

    // Drops dead particles, emits the bursts that are due, moves and ages the rest.
    void update(float dt) override;
    // Every particle as a sprite, in list order.
    void draw(Renderer_c& renderer) override;
    // The emitter's position lies in the room, inclusive.
    bool is_inside(const Box& room_bounds) const override;
    // Living and not yet removed particles (the overlay's particle count).
    // Main thread, between phases.
    int32_t particle_count() const override { return static_cast<int32_t>(particles.size()); }

    Vec3 position;
    Vec3 direction;
    float timer = 0.0f; // seconds to the next burst
    float interval = 0.0f;
    int32_t burst_size = 0;
    int32_t bursts_left = 0; // full bursts before the size starts halving
    float particle_life = 0.0f;
    float particle_size = 0.0f;
    int32_t texture = PARTICLE_TEXTURE;
    uint32_t colour = 0;
    std::pmr::vector<Particle> particles{&pooled_memory()};

  private:
    void emit_particle();
};
