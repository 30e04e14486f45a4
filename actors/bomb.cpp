/*
 * Gives a thrown body a fuse and turns it into world effects when the fuse burns out. update burns
 * the fuse each step, calls explode at zero and still steps the body in that same update; the next
 * update only sets finished. explode queues new particle emitters to the world, then queues the
 * blast.
 */
#include "actors/bomb.h"

#include <cmath>

#include "actors/particle_emitter.h"
#include "actors/world_context.h"

namespace {
constexpr float EFFECT_INTERVAL = 0.02f;
constexpr float EFFECT_LIFE = 0.4f;
constexpr int32_t GLOW_BURST = 2;
constexpr int32_t GLOW_BURSTS = 3;
constexpr int32_t RAY_BURST = 15;
constexpr int32_t RAY_BURSTS = 20;
// A tenth of the game's full turn (6.303185) between rays.
constexpr float RAY_STEP = 0.6303185f;
constexpr float RAY_SHARE = 0.05f;
} // namespace

Bomb_c::Bomb_c(const Vec3& position, float size) : ThrownBody_c(position, size, BOMB_VERTICES) {
    is_bomb = true;
    texture = BOMB_TEXTURE;
    // Size 0.5 gives a blast strength of 5.
    blast_strength = size * BOMB_STRENGTH_PER_SIZE;
}

Bomb_c::~Bomb_c() = default;

void add_explosion_needs(std::vector<SlotNeed>& needs, std::size_t count) {
    add_emitter_needs(needs, sizeof(ParticleEmitter_c), GLOW_BURST, GLOW_BURSTS, count);
    add_emitter_needs(needs, sizeof(ParticleEmitter_c), RAY_BURST, RAY_BURSTS,
                      count * static_cast<std::size_t>(BOMB_RAYS));
}

void Bomb_c::update(float dt) {
    // Checked before the fuse, so an exploded bomb stops stepping and explodes only once.
    if (exploded) {
        finished = true;
        return;
    }
    fuse -= dt;
    if (fuse <= 0.0f)
        explode();
    RigidBody_c::update(dt);
}

void Bomb_c::catch_blast() {
    if (fuse > BOMB_BLAST_FUSE)
        fuse = BOMB_BLAST_FUSE;
}

void Bomb_c::explode() {
    exploded = true;
    // A bomb outside any world has nowhere to put its effects; it just goes.
    if (!world)
        return;
    auto hand_over = [this](ParticleEmitter_c* effect) {
        effect->attach_to(world);
        world->queue_static_object(effect);
    };

    auto* glow = new ParticleEmitter_c();
    glow->init(position, Vec3(), EFFECT_INTERVAL, GLOW_BURST, GLOW_BURSTS, EFFECT_LIFE,
               blast_strength, PARTICLE_TEXTURE, BOMB_GLOW_COLOUR);
    hand_over(glow);

    for (int32_t k = 1; k <= BOMB_RAYS; ++k) {
        // The first ray lies one step past the body's own angle.
        float a = angle + static_cast<float>(k) * RAY_STEP;
        // Strength 5 gives each ray a direction of length 0.25.
        Vec3 direction = Vec3(std::cos(a), std::sin(a), 0.0f) * (blast_strength * RAY_SHARE);
        auto* ray = new ParticleEmitter_c();
        ray->init(position, direction, EFFECT_INTERVAL, RAY_BURST, RAY_BURSTS, EFFECT_LIFE,
                  blast_strength * RAY_SHARE, PARTICLE_TEXTURE, BOMB_SPARK_COLOUR);
        hand_over(ray);
    }

    world->queue_blast(BlastRecord{position.x, position.y, position.z, blast_strength});
}
