// The level's edges: the grid's box in world units, and what happens to the
// actors that leave it. Guards and bodies out through a side or the bottom
// are destroyed without a kill; the hero is only reported, and his body held
// still once he is dead; above the top nothing is outside. Its own program:
// it counts allocations.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "actors/character.h"
#include "actors/level_bodies.h"
#include "room_test_world.h"
#include "support/allocation_counter.h"
#include "support/object_access.h"
#include "tasks/background_queue.h"
#include "world/level_edges.h"
#include "world/room_set.h"

namespace {

using namespace std::chrono_literals;

// 12 x 3 cells of 16/6 x 10/3 units: a grid 32 units wide and 10 tall.
const TestLevel OPEN_TOP("6 3", {"K:1"}, {"            ", "X          X", "XXXXXXXXXXXX"});
constexpr float WIDTH = 32.0f;
constexpr float HEIGHT = 10.0f;

std::unique_ptr<Character_c> figure(float feet_x, float feet_y, int32_t kind) {
    auto made = std::make_unique<Character_c>(feet_x, feet_y, 1.0f, ColourFloats{1, 1, 1, 1},
                                              ColourFloats{0, 0, 0, 0});
    set_kind_of(*made, kind);
    return made;
}

// Where the body is as a whole: the links pull its points towards one
// another, so a limp body settles into a new shape where it lies.
Vec3 middle(const Character_c& body) {
    Vec3 sum;
    for (int32_t i = 0; i < point_count_of(body); ++i)
        sum += points_of(body)[i].position;
    return sum * (1.0f / static_cast<float>(point_count_of(body)));
}

// Empties the room's actors the way the game does, one at a time.
void take_every_actor(Room_c& room) {
    while (!room.actors().empty())
        room.take_actor(room.actors().front().get());
}

struct LevelEdgesTest : ::testing::Test {
    TestWorld_c world;
    std::vector<std::shared_ptr<Room_c>> rooms{
        std::make_shared<Room_c>(0, false, LevelText{}, &world)};
    Room_c& room = *rooms.front();
    LevelEdges_c edges{OPEN_TOP.text()};
};

TEST(LevelEdges, MeasuresTheGridInWorldUnits) {
    struct Case {
        const char* name;
        TestLevel level;
        bool known;
        float width;
        float height;
    };
    const Case cases[] = {
        {"open top", OPEN_TOP, true, WIDTH, HEIGHT},
        {"4 x 2 cells a room", TestLevel("4 2", {}, {"XXXXXX", "XXX"}), true, 24.0f, 10.0f},
        {"no rooms across", TestLevel("0 3", {}, {"XXXX"}), false, 0.0f, 0.0f},
        {"no grid", TestLevel("6 3", {"K:1"}, {}), false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const LevelEdges_c edges(c.level.text());
        EXPECT_EQ(edges.known(), c.known) << c.name;
        EXPECT_FLOAT_EQ(edges.width(), c.width) << c.name;
        EXPECT_FLOAT_EQ(edges.height(), c.height) << c.name;
    }
    // Without a grid nothing is ever outside, however far it is.
    int deletions = 0;
    const Probe_c far(Vec3(-1000.0f, 1000.0f), &deletions);
    EXPECT_FALSE(LevelEdges_c(cases[3].level.text()).outside(far));
    EXPECT_FALSE(LevelEdges_c().outside(far));
}

TEST(LevelEdges, TheRoomSetKeepsTheEdgesOfTheLevelItStarted) {
    BackgroundQueue_c jobs{0ms};
    TestWorld_c world;
    RoomSet_c set{jobs, &world};
    EXPECT_FALSE(set.level_edges().known());
    set.start_level(OPEN_TOP.text());
    EXPECT_FLOAT_EQ(set.level_edges().width(), WIDTH);
    const TestLevel narrow("6 3", {}, {"XXX", "XXX", "XXX", "XXX", "XXX", "XXX"});
    set.start_level(narrow.text());
    EXPECT_FLOAT_EQ(set.level_edges().width(), 8.0f);
    EXPECT_FLOAT_EQ(set.level_edges().height(), 20.0f);
}

TEST_F(LevelEdgesTest, ActorsOutThroughASideOrTheBottomAreDestroyedAndNoneAboveTheTop) {
    struct Case {
        const char* name;
        Vec3 anchor;
        bool retired;
    };
    const Case cases[] = {
        {"inside", Vec3(WIDTH / 2.0f, HEIGHT / 2.0f), false},
        {"on the left edge", Vec3(0.0f, HEIGHT / 2.0f), false},
        {"past the left edge", Vec3(-0.01f, HEIGHT / 2.0f), true},
        {"just short of the right edge", Vec3(WIDTH - 0.001f, HEIGHT / 2.0f), false},
        {"on the right edge", Vec3(WIDTH, HEIGHT / 2.0f), true},
        {"just above the bottom edge", Vec3(WIDTH / 2.0f, HEIGHT - 0.001f), false},
        {"on the bottom edge", Vec3(WIDTH / 2.0f, HEIGHT), true},
        {"far above the top", Vec3(WIDTH / 2.0f, -1000.0f), false},
        {"above the top, past the right edge", Vec3(WIDTH + 1.0f, -5.0f), true},
    };
    for (const Case& c : cases) {
        int deletions = 0;
        room.add_moving(std::make_unique<Probe_c>(c.anchor, &deletions));
        EXPECT_FALSE(edges.retire_outside(rooms)) << c.name; // no hero
        EXPECT_EQ(deletions, c.retired ? 1 : 0) << c.name;
        EXPECT_EQ(room.actors().size(), c.retired ? 0u : 1u) << c.name;
        EXPECT_TRUE(room.spawned().size() == room.actors().size()) << c.name;
        take_every_actor(room);
    }
    EXPECT_EQ(world.kills.load(), 0);
}

// A figure's anchor is its head, a body's its centre.
TEST_F(LevelEdgesTest, GuardsAndCratesGoByTheirAnchors) {
    room.receive_actor(figure(WIDTH + 2.0f, HEIGHT / 2.0f, KIND_CHARACTER));
    room.receive_actor(std::make_unique<Crate_c>(Vec3(5.0f, HEIGHT + 0.5f), 1.0f));
    // Feet below the bottom, head still inside.
    room.receive_actor(figure(5.0f, HEIGHT + 0.4f, KIND_CHARACTER));
    room.receive_actor(std::make_unique<Crate_c>(Vec3(5.0f, HEIGHT - 0.6f), 1.0f));
    EXPECT_FALSE(edges.retire_outside(rooms));
    ASSERT_EQ(room.actors().size(), 2u);
    EXPECT_EQ(room.actors()[0]->kind_code(), KIND_CHARACTER);
    EXPECT_EQ(room.actors()[1]->kind_code(), KIND_MOVABLE_BODY);
    EXPECT_EQ(world.kills.load(), 0);
}

TEST_F(LevelEdgesTest, TheHeroIsReportedAndStaysAndHisBodyKeepsStillOnceDead) {
    room.receive_actor(figure(WIDTH + 3.0f, 5.0f, KIND_HERO));
    auto& hero = static_cast<Character_c&>(*room.actors().front());
    room.set_view(room.bounds().min, room.bounds().max);
    // Alive he falls on: the caller decides his fate.
    Vec3 before = middle(hero);
    for (int i = 0; i < 10; ++i) {
        room.step(1.0f / 60.0f);
        EXPECT_TRUE(edges.retire_outside(rooms));
    }
    ASSERT_EQ(room.actors().size(), 1u);
    EXPECT_GT(middle(hero).y, before.y + 0.05f);

    hero.explode_kill();
    before = middle(hero);
    for (int i = 0; i < 60; ++i) {
        room.step(1.0f / 60.0f);
        EXPECT_TRUE(edges.retire_outside(rooms));
    }
    EXPECT_EQ(room.actors().size(), 1u);
    EXPECT_LT(length(middle(hero) - before), 0.001f);

    // Back inside, the report says so.
    for (int32_t i = 0; i < point_count_of(hero); ++i)
        start(points_of(hero)[i], points_of(hero)[i].position - Vec3(10.0f, 0.0f));
    EXPECT_FALSE(edges.retire_outside(rooms));
}

TEST_F(LevelEdgesTest, RetiringAllocatesNothing) {
    int deletions = 0;
    room.receive_actor(figure(WIDTH + 3.0f, 5.0f, KIND_HERO));
    static_cast<Character_c&>(*room.actors().front()).explode_kill();
    for (int i = 0; i < 8; ++i) {
        room.add_moving(std::make_unique<Probe_c>(Vec3(-1.0f, 1.0f), &deletions));
        room.add_moving(std::make_unique<Probe_c>(Vec3(1.0f, 1.0f), &deletions));
    }
    start_counting_allocations();
    const bool hero_outside = edges.retire_outside(rooms);
    EXPECT_EQ(stop_counting_allocations(), 0);
    EXPECT_TRUE(hero_outside);
    EXPECT_EQ(deletions, 8);
    // The probes left count into `deletions`: they go before it does.
    take_every_actor(room);
}

} // namespace
