// What a fight makes lives in the pooled memory: thrown bodies, bombs and
// effects take a slot when they are made and give it back when the room
// deletes them through its base pointer, and an effect's particles take
// theirs at `init`.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "actors/hit_sparks.h"
#include "actors/particle_emitter.h"
#include "actors/thrown_body.h"
#include "actors/thrown_objects.h"
#include "core/pooled_memory.h"

TEST(PooledObjects, MadeInASlotAndGivenBackThroughTheBase) {
    struct Case {
        const char* name;
        size_t size;
        std::function<std::unique_ptr<Object_c>()> make;
    } cases[] = {
        {"rock", sizeof(ThrownBody_c), [] { return make_thrown(0, Vec3(1, 1), 0.1f, 1); }},
        {"shuriken", sizeof(ThrownBody_c), [] { return make_thrown(1, Vec3(1, 1), 0.1f, 1); }},
        {"bomb", sizeof(Bomb_c), [] { return make_thrown(2, Vec3(1, 1), 0.1f, 1); }},
        {"hit sparks", sizeof(HitSparks_c),
         [] { return std::unique_ptr<Object_c>(new HitSparks_c()); }},
        {"explosion ray", sizeof(ParticleEmitter_c),
         [] { return std::unique_ptr<Object_c>(new ParticleEmitter_c()); }},
    };
    for (const Case& c : cases) {
        const SlotPool_c* pool = pooled_memory().pool_for(c.size);
        ASSERT_NE(pool, nullptr) << c.name;
        const size_t before = pool->in_use();
        std::unique_ptr<Object_c> object = c.make();
        EXPECT_EQ(pool->in_use(), before + 1) << c.name;
        object.reset();
        EXPECT_EQ(pool->in_use(), before) << c.name;
    }
}

TEST(PooledObjects, AnEffectsParticlesTakeOneSlotForItsWholeLife) {
    const size_t bytes = lifetime_particles(15, 20) * sizeof(Particle);
    const SlotPool_c* pool = pooled_memory().pool_for(bytes);
    ASSERT_NE(pool, nullptr);
    const size_t before = pool->in_use();
    {
        ParticleEmitter_c ray;
        ray.init(Vec3(1, 1), Vec3(0.1f, 0), 0.02f, 15, 20, 0.4f, 0.2f, PARTICLE_TEXTURE,
                 0xffffffffu);
        EXPECT_EQ(pool->in_use(), before + 1);
        while (!ray.is_finished())
            ray.update(1.0f / 60.0f);
        EXPECT_EQ(pool->in_use(), before + 1);
    }
    EXPECT_EQ(pool->in_use(), before);
}
