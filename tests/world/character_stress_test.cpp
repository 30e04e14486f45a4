// Many figures and bodies piled into one another in one room, stepped on
// worker threads by the game's own world step (world/world_step.h): a phase of
// room updates, begin_step on the main thread, then the touching pairs in
// batches that share no moving object; the hero's snapshot and the queues are taken on
// the main thread between steps, as the play update does. Its purpose is
// ThreadSanitizer: run it in a -DFEZZLE_SANITIZE=thread build (scripts or by
// hand: world_tests --gtest_filter='CharacterStress.*'); it must report nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "actors/character.h"
#include "actors/level_bodies.h"
#include "support/fake_world.h"
#include "support/object_access.h"
#include "tasks/task_manager.h"
#include "world/room.h"
#include "world/world_step.h"

namespace {
constexpr float DT = 1.0f / 60.0f;
constexpr int FIGURES = 16;
constexpr int CRATES = 12;
// The pile's middle, well inside room 0 (16 x 10 units from the origin).
constexpr float MID_X = 8.0f;
constexpr float MID_Y = 3.0f;
const ColourFloats BASE = {0.7f, 0.7f, 0.7f, 1.0f};
const ColourFloats VARIATION = {0.2f, 0.2f, 0.2f, 0.0f};

struct Pile {
    FakeWorld_c world;
    std::vector<RoomHandle> rooms;
    Character_c* hero = nullptr;
    int sparks_seen = 0;

    Pile() {
        world.acted = true;
        auto room = std::make_shared<Room_c>(0, false, LevelText{}, &world);
        room->set_view(room->bounds().min, room->bounds().max); // visible, so active
        room->add_static(std::make_unique<Block_c>(MID_X - 10.0f, MID_Y + 5.0f, 20.0f, 2.0f));
        room->add_static(std::make_unique<Block_c>(MID_X - 10.0f, MID_Y - 5.0f, 1.0f, 10.0f));
        room->add_static(std::make_unique<Block_c>(MID_X + 9.0f, MID_Y - 5.0f, 1.0f, 10.0f));
        for (int i = 0; i < FIGURES; ++i) {
            // Close enough that every figure touches its neighbours.
            auto figure = std::make_unique<Character_c>(MID_X - 2.4f + 0.3f * i, MID_Y + 5.0f, 1.0f,
                                                        BASE, VARIATION);
            if (i == FIGURES / 2) {
                figure->become_hero();
                hero = figure.get();
            } else {
                if (i % 3 == 0)
                    figure->make_aggressive();
            }
            room->receive_actor(std::move(figure));
        }
        for (int i = 0; i < CRATES; ++i)
            room->receive_actor(std::make_unique<Crate_c>(
                Vec3(MID_X - 2.0f + 0.35f * i, MID_Y + 2.0f - 0.2f * i), 0.4f));
        rooms.push_back(std::move(room));
    }

    Room_c& room() { return *rooms.front(); }

    // Between steps, on the main thread: what the game does with its queues.
    // The room keeps the newest thrown bodies only, as in play.
    void drain_queues() {
        std::lock_guard<std::mutex> guard(world.lock);
        sparks_seen += static_cast<int>(world.statics.size());
        world.statics.clear();
        world.blasts.clear();
        for (auto& body : world.moving)
            room().add_moving(std::move(body));
        world.moving.clear();
    }

    void step(WorldStep_c& world_step) {
        world.hero_view = hero->snapshot();
        world_step.move(rooms, DT);
        drain_queues();
    }
};
} // namespace

TEST(CharacterStress, FiguresAndBodiesInContactOnWorkers) {
    for (int workers : {2, 4}) {
        Pile pile;
        {
            TaskManager_c tasks(workers, 1 << 16);
            WorldStep_c world_step(tasks);
            for (int i = 0; i < 180; ++i) {
                // The hero keeps throwing, so bodies fly into the pile.
                pile.hero->aim_at(points_of(*pile.hero)[PART_HEAD].position.x + (i % 2 ? 3 : -3),
                                  MID_Y + 3.0f, true);
                pile.step(world_step);
            }
        }
        for (auto& o : pile.room().actors()) {
            auto* c = dynamic_cast<Character_c*>(o.get());
            for (int32_t i = 0; c && i < point_count_of(*c); ++i) {
                ASSERT_TRUE(std::isfinite(points_of(*c)[i].position.x)) << workers;
                ASSERT_TRUE(std::isfinite(points_of(*c)[i].position.y)) << workers;
            }
        }
        EXPECT_GT(pile.room().actors().size(), static_cast<size_t>(FIGURES + CRATES))
            << "throws landed";
        EXPECT_GT(pile.sparks_seen, 0) << "blows were struck";
    }
}
