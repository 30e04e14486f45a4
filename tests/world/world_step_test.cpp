// The pair phase's list and batches: what the world step hands to the workers
// decides whether a threaded step is the inline one. A batch never holds a
// moving object twice (two tasks would write it at once), each object meets
// its partners in list order (so every thread count gives the inline
// result), and actors touching across a room edge meet as they do within a
// room.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>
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
const ColourFloats GREY = {0.7f, 0.7f, 0.7f, 1.0f};
const ColourFloats NONE = {0.0f, 0.0f, 0.0f, 0.0f};

RoomHandle active_room(int32_t index, FakeWorld_c& world) {
    auto room = std::make_shared<Room_c>(index, false, LevelText{}, &world);
    room->set_view(room->bounds().min, room->bounds().max); // visible, so active
    return room;
}

// Figures and crates heaped on one floor block: many pairs share objects.
std::vector<RoomHandle> heap(FakeWorld_c& world) {
    std::vector<RoomHandle> rooms{active_room(0, world)};
    Room_c& room = *rooms.front();
    room.add_static(std::make_unique<Block_c>(0.0f, 8.0f, 16.0f, 2.0f));
    for (int i = 0; i < 8; ++i)
        room.receive_actor(std::make_unique<Character_c>(5.0f + 0.4f * i, 8.0f, 1.0f, GREY, NONE));
    for (int i = 0; i < 8; ++i)
        room.receive_actor(std::make_unique<Crate_c>(Vec3(5.0f + 0.4f * i, 7.0f - 0.3f * i), 0.5f));
    return rooms;
}

TEST(WorldStep, NoMovingObjectTwiceInABatchAndEachMeetsItsPartnersInListOrder) {
    FakeWorld_c world;
    std::vector<RoomHandle> rooms = heap(world);
    TaskManager_c tasks(0, 1 << 12);
    WorldStep_c step(tasks);
    for (int i = 0; i < 20; ++i)
        step.move(rooms, DT);
    step.build_pairs(rooms);
    const auto& pairs = step.pairs();
    const auto& batches = step.pair_batches();
    ASSERT_GT(pairs.size(), 20u);
    ASSERT_GT(step.batch_count(), 1);

    std::set<const Object_c*> statics;
    for (const auto& object : rooms.front()->statics())
        statics.insert(object.get());
    std::map<std::pair<int32_t, const Object_c*>, int> in_batch;
    std::map<const Object_c*, int32_t> last_batch;
    for (size_t i = 0; i < pairs.size(); ++i) {
        for (const Object_c* object : {pairs[i].first, pairs[i].second}) {
            if (statics.count(object) != 0)
                continue;
            const int times = ++in_batch[std::make_pair(batches[i], object)];
            EXPECT_EQ(times, 1) << "pair " << i;
            auto last = last_batch.find(object);
            if (last != last_batch.end())
                EXPECT_GT(batches[i], last->second) << "pair " << i << " out of list order";
            last_batch[object] = batches[i];
        }
    }
}

// Every position and last position of the rooms' actors, bit for bit.
uint64_t actors_hash(const std::vector<RoomHandle>& rooms) {
    uint64_t hash = 0xCBF29CE484222325ull;
    auto add = [&hash](float value) {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        hash = (hash ^ bits) * 0x100000001B3ull;
    };
    for (const RoomHandle& room : rooms)
        for (const auto& actor : room->actors())
            for (int32_t i = 0; i < point_count_of(*actor); ++i) {
                add(points_of(*actor)[i].position.x);
                add(points_of(*actor)[i].position.y);
                add(points_of(*actor)[i].previous_position.x);
                add(points_of(*actor)[i].previous_position.y);
            }
    return hash;
}

// The game's own thresholds keep small batches on the main thread; here every
// room and every pair goes to a task of its own, so the workers really share
// the batches, and the heap still lands where the inline step puts it.
TEST(WorldStep, TheSmallestTasksOnAnyWorkerCountGiveTheInlineStep) {
    uint64_t inline_hash = 0;
    for (int workers : {0, 1, 2, 4}) {
        FakeWorld_c world;
        std::vector<RoomHandle> rooms = heap(world);
        rooms.push_back(active_room(1, world));
        rooms.back()->add_static(std::make_unique<Block_c>(16.0f, 8.0f, 16.0f, 2.0f));
        for (int i = 0; i < 6; ++i)
            rooms.back()->receive_actor(
                std::make_unique<Character_c>(16.2f + 0.4f * i, 8.0f, 1.0f, GREY, NONE));
        TaskManager_c tasks(workers, 1 << 14);
        WorldStep_c step(tasks);
        step.set_task_sizes(0, 1);
        for (int i = 0; i < 120; ++i) {
            step.move(rooms, DT);
            tasks.drain();
            world.clear_queues();
        }
        const uint64_t hash = actors_hash(rooms);
        if (workers == 0)
            inline_hash = hash;
        else
            EXPECT_EQ(hash, inline_hash) << workers << " workers";
    }
}

// The floor block is every crate's fixed partner: reading it from many tasks
// at once is safe, so it must not spread the crates over many batches.
TEST(WorldStep, CratesOnOneBlockMeetItInOneBatch) {
    FakeWorld_c world;
    std::vector<RoomHandle> rooms{active_room(0, world)};
    rooms.front()->add_static(std::make_unique<Block_c>(0.0f, 8.0f, 16.0f, 2.0f));
    for (int i = 0; i < 6; ++i)
        rooms.front()->receive_actor(std::make_unique<Crate_c>(Vec3(1.0f + 2.0f * i, 7.8f), 0.5f));
    TaskManager_c tasks(0, 1 << 12);
    WorldStep_c step(tasks);
    step.build_pairs(rooms);
    ASSERT_EQ(step.pairs().size(), 6u);
    EXPECT_EQ(step.batch_count(), 1);
}

// An actor in room 0 against the right edge and one in room 1 leaning over
// it: the pair is listed just as it would be within one room, whichever box
// crosses the edge. A figure acts on a crate and on another figure, a crate
// only on crates, and two crates collide once for both.
TEST(WorldStep, ActorsOfNeighbouringRoomsMeetAsInOneRoom) {
    struct Case {
        const char* name;
        bool left_is_figure, right_is_figure;
        int left_first, right_first; // listings of each order when touching
    } cases[] = {
        {"crate and figure", false, true, 0, 1},
        {"figure and crate", true, false, 1, 0},
        {"two figures", true, true, 1, 1},
        {"two crates", false, false, 1, 0},
    };
    auto make = [](bool figure, float x) -> std::unique_ptr<Object_c> {
        if (figure)
            return std::make_unique<Character_c>(x, 6.0f, 1.0f, GREY, NONE);
        return std::make_unique<Crate_c>(Vec3(x, 5.6f), 0.5f);
    };
    for (const Case& c : cases) {
        for (float right_x : {16.2f, 16.9f}) {
            FakeWorld_c world;
            std::vector<RoomHandle> rooms{active_room(0, world), active_room(1, world)};
            auto left = make(c.left_is_figure, 15.75f);
            auto right = make(c.right_is_figure, right_x);
            const Object_c* left_seen = left.get();
            const Object_c* right_seen = right.get();
            rooms[0]->receive_actor(std::move(left));
            rooms[1]->receive_actor(std::move(right));
            TaskManager_c tasks(0, 1 << 12);
            WorldStep_c step(tasks);
            step.build_pairs(rooms);
            const bool touching = left_seen->overlaps(*right_seen);
            int left_first = 0, right_first = 0;
            for (const auto& [a, b] : step.pairs()) {
                left_first += a == left_seen && b == right_seen;
                right_first += a == right_seen && b == left_seen;
            }
            EXPECT_EQ(left_first, touching ? c.left_first : 0) << c.name << " at " << right_x;
            EXPECT_EQ(right_first, touching ? c.right_first : 0) << c.name << " at " << right_x;
            EXPECT_TRUE(touching || right_x > 16.5f) << c.name << ": the fixture no longer touches";
        }
    }
}

} // namespace
