// After the first steps of a level, a step allocates nothing but the objects
// it creates (thrown bodies, sparks, explosion particles): per-step scratch
// is kept and reused. This program counts the main thread's allocations and
// plays levels with guards, blocks and crates through the real game
// object with inline tasks, so every room and pair task runs on the main
// thread and is counted. Room builds run on the job thread and are not part
// of a step.
#include "actors/body_object.h"
#include "actors/character.h"
#include "actors/particle_emitter.h"
#include "app/headless/headless_game.h"
#include "support/allocation_counter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

struct SceneCount {
    int guards = 0;
    int crates = 0;
    int blocks = 0;
};

// Levels whose opening rooms hold guards, blocks and crates; the guards wait
// for the player's first key, the crates settle on the blocks, the hero
// stands, and nothing is thrown, so the step creates nothing.
struct StillLevel {
    const char* name;
    int level;
};

class StepAllocations : public ::testing::TestWithParam<StillLevel> {
  protected:
    void start_level(int level) {
        headless = std::make_unique<HeadlessGame_c>(level, 0, 1, 1024);
        game = headless->game.get();
    }

    // One frame as the runner plays it; only the update (the steps) counts.
    long frame() {
        start_counting_allocations();
        headless->update();
        long made = stop_counting_allocations();
        headless->finish_frame();
        return made;
    }

    SceneCount active_scene() const {
        SceneCount count;
        for (const RoomHandle& room : game->session().rooms().rooms()) {
            if (!room->active)
                continue;
            for (const auto& object : room->actors) {
                count.guards += object->kind == KIND_CHARACTER ? 1 : 0;
                count.crates += object->kind == KIND_MOVABLE_BODY ? 1 : 0;
            }
            for (const auto& object : room->statics)
                count.blocks += object->kind == KIND_STATIC_BODY ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<HeadlessGame_c> headless;
    Game_c* game = nullptr;
};

TEST_P(StepAllocations, SteadyStepsAllocateNothing) {
    const StillLevel& still = GetParam();
    start_level(still.level);
    for (int i = 0; i < 120; ++i)
        frame();
    ASSERT_EQ(game->state(), GameState::Play);
    ASSERT_NE(game->session().hero_character(), nullptr);
    // Let the piles settle and the lists and scratch reach their sizes.
    for (int i = 0; i < 480; ++i)
        frame();

    SceneCount scene = active_scene();
    EXPECT_GT(scene.guards, 0);
    EXPECT_GT(scene.crates, 0);
    EXPECT_GT(scene.blocks, 0);

    long total = 0;
    int steps = 0;
    for (int i = 0; i < 600; ++i) {
        total += frame();
        steps += game->session().step_clock().steps_run;
    }
    EXPECT_GT(steps, 550);
    EXPECT_EQ(total, 0) << total << " allocations in " << steps << " steps of level "
                        << still.level;
    std::printf("level %d (%s): %ld allocations in %d steps; active rooms hold %d guards, "
                "%d crates, %d blocks\n",
                still.level, still.name, total, steps, scene.guards, scene.crates, scene.blocks);
}

INSTANTIATE_TEST_SUITE_P(Levels, StepAllocations,
                         ::testing::Values(StillLevel{"guards_wait", 2},
                                           StillLevel{"guards_wait", 11},
                                           StillLevel{"guards_wait", 17}),
                         [](const ::testing::TestParamInfo<StillLevel>& info) {
                             return std::string(info.param.name) + "_level_" +
                                    std::to_string(info.param.level);
                         });

// An effect takes its memory when it is made: a bomb's ray (15 particles
// every 50th of a second, a third of a second each) and a hit's sparks emit
// and retire every particle of their lives without another allocation.
TEST(EffectAllocations, AnEffectAllocatesNothingOnceMade) {
    struct Case {
        const char* name;
        int32_t burst;
        int32_t bursts;
        float life;
    } cases[] = {{"bomb ray", 15, 20, 0.4f}, {"hit sparks", 5, 2, 0.7f}, {"bomb glow", 2, 3, 0.4f}};
    for (const Case& c : cases) {
        ParticleEmitter_c effect;
        effect.init(Vec3(1, 1), Vec3(0.1f, 0), 0.02f, c.burst, c.bursts, c.life, 0.2f,
                    PARTICLE_TEXTURE, 0xffffffffu);
        size_t most = 0;
        start_counting_allocations();
        for (int step = 0; step < 600 && !effect.finished; ++step) {
            effect.update(1.0f / 60.0f);
            most = std::max(most, effect.particles.size());
        }
        const long allocations = stop_counting_allocations();
        EXPECT_TRUE(effect.finished) << c.name;
        EXPECT_GT(most, static_cast<size_t>(c.burst)) << c.name;
        EXPECT_EQ(allocations, 0) << c.name;
    }
}

} // namespace
