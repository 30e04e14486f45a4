// After the first steps of a level, a step allocates nothing: per-step
// scratch is kept and reused, and what a fight makes (thrown bodies, sparks,
// explosions) comes from memory set aside when the level started. This
// program counts the main thread's allocations and plays levels through the
// real game object with inline tasks, so every room and pair task runs on
// the main thread and is counted. Room builds run on the job thread and are
// not part of a step.
#include "actors/body_object.h"
#include "actors/bomb.h"
#include "actors/character.h"
#include "actors/hit_sparks.h"
#include "actors/particle_emitter.h"
#include "app/headless/headless_game.h"
#include "bots/drive_bot.h"
#include "support/allocation_counter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>

namespace {

// A level played frame by frame through the game object, with only the
// game's update counted.
class CountedPlay : public ::testing::Test {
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

    // The play bot sets the keys and the mouse first, uncounted: it is the
    // player, not the game.
    long played_frame() {
        drive_bot(SimBot::Play, *game, headless->devices, frame_number++, bot);
        return frame();
    }

    std::unique_ptr<HeadlessGame_c> headless;
    Game_c* game = nullptr;
    PlayBot_c bot;
    int frame_number = 0;
};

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

class StepAllocations : public CountedPlay, public ::testing::WithParamInterface<StillLevel> {
  protected:
    SceneCount active_scene() const {
        SceneCount count;
        for (const RoomHandle& room : game->session().rooms().rooms()) {
            if (!room->active())
                continue;
            for (const auto& object : room->actors()) {
                count.guards += object->kind_code() == KIND_CHARACTER ? 1 : 0;
                count.crates += object->kind_code() == KIND_MOVABLE_BODY ? 1 : 0;
            }
            for (const auto& object : room->statics())
                count.blocks += object->kind_code() == KIND_STATIC_BODY ? 1 : 0;
        }
        return count;
    }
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

// What a fight made, told by the objects that turn up in the rooms: an
// object not there in the frame before is new. A slot given back and taken
// again within one frame looks like the old object, so these are the least
// the fight made.
struct FightCount {
    int hero_throws = 0;
    int sparks = 0;
    int explosions = 0;
};

class FightCensus {
  public:
    void look(const Game_c& game, FightCount& count) {
        now.clear();
        for (const RoomHandle& room : game.session().rooms().rooms()) {
            for (const auto& object : room->actors()) {
                const auto* body = dynamic_cast<const RigidBody_c*>(object.get());
                if (body != nullptr && body->thrown_by_hero)
                    count.hero_throws += is_new(body);
                // Known by its fuse, so that a bomb's explosion does not
                // pass for the bomb itself, seen since its throw.
                const auto* bomb = dynamic_cast<const Bomb_c*>(object.get());
                if (bomb != nullptr && bomb->exploded)
                    count.explosions += is_new(&bomb->fuse);
            }
            for (const auto& object : room->statics())
                if (dynamic_cast<const HitSparks_c*>(object.get()) != nullptr)
                    count.sparks += is_new(object.get());
        }
        std::swap(before, now);
    }

  private:
    int is_new(const void* thing) {
        now.insert(thing);
        return before.count(thing) == 0 ? 1 : 0;
    }
    std::set<const void*> before;
    std::set<const void*> now;
};

// The play bot on kill level 4: it hunts the guards, throws rocks,
// shurikens and bombs at them and strikes when they come close; they throw
// back. From the hero's arrival on, ten seconds of that fight allocate
// nothing.
class FightAllocations : public CountedPlay {};

TEST_F(FightAllocations, TenSecondsOfAFightAllocateNothing) {
    const int level = 4;
    start_level(level);
    FightCensus census;
    FightCount warm_up;
    for (int i = 0; i < 120; ++i) {
        played_frame();
        census.look(*game, warm_up);
    }
    ASSERT_EQ(game->state(), GameState::Play);
    ASSERT_NE(game->session().hero_character(), nullptr);

    // The bot holds slow motion while guards are near: fewer steps a frame.
    FightCount fight;
    long total = 0;
    int steps = 0;
    for (int i = 0; i < 1800 && steps < 600; ++i) {
        total += played_frame();
        steps += game->session().step_clock().steps_run;
        census.look(*game, fight);
    }
    EXPECT_GE(steps, 600);
    EXPECT_GE(fight.hero_throws, 5);
    EXPECT_GE(fight.sparks, 10);
    EXPECT_GE(fight.explosions, 1);
    EXPECT_EQ(total, 0) << total << " allocations in " << steps << " steps of a fight on level "
                        << level;
    std::printf("level %d: %ld allocations in %d steps of a fight: the hero threw %d, %d sparks, "
                "%d explosions, %d kills\n",
                level, total, steps, fight.hero_throws, fight.sparks, fight.explosions,
                game->session().objectives().kill_count());
}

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
        for (int step = 0; step < 600 && !effect.is_finished(); ++step) {
            effect.update(1.0f / 60.0f);
            most = std::max(most, effect.particles.size());
        }
        const long allocations = stop_counting_allocations();
        EXPECT_TRUE(effect.is_finished()) << c.name;
        EXPECT_GT(most, static_cast<size_t>(c.burst)) << c.name;
        EXPECT_EQ(allocations, 0) << c.name;
    }
}

} // namespace
