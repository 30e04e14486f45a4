// Many figures and bodies piled into one another, stepped on worker threads
// the way the game steps them: a phase of updates, begin_step and the hero's
// snapshot on the main thread, then one task per touching pair under
// ObjectPairLock. Its purpose is ThreadSanitizer: run it in a
// -DFEZZLE_SANITIZE=thread build (scripts or by hand:
// actors_tests --gtest_filter='CharacterStress.*'); it must report nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "actors/character.h"
#include "actors/level_bodies.h"
#include "fake_world.h"
#include "tasks/task_manager.h"

namespace {
constexpr float DT = 1.0f / 60.0f;
constexpr int FIGURES = 16;
constexpr int CRATES = 12;
constexpr size_t MAX_THROWN = 24;
const ColourFloats BASE = {0.7f, 0.7f, 0.7f, 1.0f};
const ColourFloats VARIATION = {0.2f, 0.2f, 0.2f, 0.0f};

void update_task(uintptr_t object, uintptr_t, uintptr_t, uintptr_t) {
    reinterpret_cast<Object_c*>(object)->update(DT);
}

void pair_task(uintptr_t a, uintptr_t b, uintptr_t, uintptr_t) {
    Object_c& first = *reinterpret_cast<Object_c*>(a);
    Object_c& second = *reinterpret_cast<Object_c*>(b);
    ObjectPairLock lock(first, second);
    first.interact(second, DT);
}

struct Pile {
    FakeWorld_c world;
    std::vector<std::unique_ptr<Object_c>> actors;  // figures, crates, thrown bodies
    std::vector<std::unique_ptr<Object_c>> statics; // the ground
    Character_c* hero = nullptr;
    int sparks_seen = 0;

    Pile() {
        world.acted = true;
        statics.push_back(std::make_unique<Block_c>(-10.0f, 5.0f, 20.0f, 2.0f));
        statics.push_back(std::make_unique<Block_c>(-10.0f, -5.0f, 1.0f, 10.0f));
        statics.push_back(std::make_unique<Block_c>(9.0f, -5.0f, 1.0f, 10.0f));
        for (int i = 0; i < FIGURES; ++i) {
            // Close enough that every figure touches its neighbours.
            auto figure =
                std::make_unique<Character_c>(-2.4f + 0.3f * i, 5.0f, 1.0f, BASE, VARIATION);
            if (i == FIGURES / 2) {
                figure->kind = KIND_HERO;
                figure->death_threshold = HERO_DEATH_THRESHOLD;
                hero = figure.get();
            } else {
                figure->aggressive = i % 3 == 0;
            }
            actors.push_back(std::move(figure));
        }
        for (int i = 0; i < CRATES; ++i)
            actors.push_back(
                std::make_unique<Crate_c>(Vec3(-2.0f + 0.35f * i, 2.0f - 0.2f * i), 0.4f));
        for (auto& o : actors)
            o->world = &world;
        for (auto& o : statics)
            o->world = &world;
    }

    // Between phases, on the main thread: what the game does with its queues.
    void drain_queues() {
        std::lock_guard<std::mutex> guard(world.lock);
        sparks_seen += static_cast<int>(world.statics.size());
        world.statics.clear();
        world.blasts.clear();
        for (auto& body : world.moving)
            if (actors.size() < FIGURES + CRATES + MAX_THROWN)
                actors.push_back(std::move(body));
        world.moving.clear();
    }

    void step(TaskManager_c& tasks) {
        for (auto& o : actors)
            tasks.submit_call(update_task, reinterpret_cast<uintptr_t>(o.get()));
        tasks.drain();

        for (auto& o : actors)
            o->begin_step(DT);
        world.hero_view = hero->snapshot();
        drain_queues();

        for (auto& o : actors) {
            for (auto& p : statics)
                if (o->overlaps(*p))
                    tasks.submit_call(pair_task, reinterpret_cast<uintptr_t>(o.get()),
                                      reinterpret_cast<uintptr_t>(p.get()));
            for (auto& p : actors)
                if (p != o && o->overlaps(*p))
                    tasks.submit_call(pair_task, reinterpret_cast<uintptr_t>(o.get()),
                                      reinterpret_cast<uintptr_t>(p.get()));
        }
        tasks.drain();
    }
};
} // namespace

TEST(CharacterStress, FiguresAndBodiesInContactOnWorkers) {
    for (int workers : {2, 4}) {
        Pile pile;
        {
            TaskManager_c tasks(workers, 1 << 16);
            for (int i = 0; i < 180; ++i) {
                // The hero keeps throwing, so bodies fly into the pile.
                pile.hero->aim_at(pile.hero->points[PART_HEAD].position.x + (i % 2 ? 3 : -3), 3.0f,
                                  true);
                pile.step(tasks);
            }
        }
        for (auto& o : pile.actors) {
            auto* c = dynamic_cast<Character_c*>(o.get());
            for (int32_t i = 0; c && i < c->point_count; ++i) {
                ASSERT_TRUE(std::isfinite(c->points[i].position.x)) << workers;
                ASSERT_TRUE(std::isfinite(c->points[i].position.y)) << workers;
            }
        }
        EXPECT_GT(pile.actors.size(), static_cast<size_t>(FIGURES + CRATES)) << "throws landed";
        EXPECT_GT(pile.sparks_seen, 0) << "blows were struck";
    }
}
