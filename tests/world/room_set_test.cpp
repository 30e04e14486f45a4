// The game's room collection with a real background queue: builds and repeats, the
// 400-room rule, level changes and disposal, the one hero across rooms, and
// the placing, moving and blasting the play loop asks of it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "actors/level_bodies.h"
#include "room_test_world.h"
#include "support/object_access.h"
#include "tasks/background_queue.h"
#include "world/room_set.h"

namespace {

using namespace std::chrono_literals;

struct RoomSetTest : ::testing::Test {
    // Probes count their deletion here, also when the set goes.
    int deletions = 0;
    // The queue is declared before the set: the set withdraws its jobs before it goes.
    BackgroundQueue_c jobs{0ms};
    TestWorld_c world;
    RoomSet_c set{jobs, &world};

    // Until every queued job has delivered (the running one counts until then).
    void finish_jobs() {
        while (jobs.pending() > 0)
            std::this_thread::yield();
    }
    void build(const std::vector<int32_t>& indices) {
        for (int32_t index : indices)
            set.request_build(index);
        finish_jobs();
        set.take_built_rooms();
    }
    int heroes() const {
        int n = 0;
        for (const RoomHandle& room : set.rooms())
            n += room->holds_hero() ? 1 : 0;
        return n;
    }
};

const TestLevel PLAIN("6 3", {"K:1"}, {"XXXXXXXXXXXX", "            ", "XXXXXXXXXXXX"});
const TestLevel TWO_HEROES("6 3", {"K:1"}, {"H     H     ", "            ", "XXXXXXXXXXXX"});

TEST_F(RoomSetTest, BuildsEachIndexOnceAndNeverANegativeOne) {
    set.set_level(PLAIN.text());
    set.request_build(-1); // a level without "H" asks for room -1
    EXPECT_EQ(jobs.pending(), 0);
    build({1, 1, 0});
    ASSERT_EQ(set.room_count(), 2);
    EXPECT_EQ(set.rooms()[0]->index(), 1); // build order
    EXPECT_EQ(set.rooms()[1]->index(), 0);
    Room_c* first = set.find_room(1);

    // Asked again, and run as a job again without asking: nothing new.
    set.request_build(1);
    set.run_job(RoomJob{false, 1});
    set.run_job(RoomJob{false, -5});
    finish_jobs();
    set.take_built_rooms();
    EXPECT_EQ(set.room_count(), 2);
    EXPECT_EQ(set.find_room(1), first);
    EXPECT_EQ(set.find_room(-5), nullptr);
}

TEST_F(RoomSetTest, NothingIsBuiltWithoutALevelText) {
    build({0});
    EXPECT_EQ(set.room_count(), 0);
}

TEST_F(RoomSetTest, OnlyOneHeroAcrossRoomsBuiltBeforeTheMainThreadLooks) {
    set.set_level(TWO_HEROES.text());
    for (int32_t index : {0, 1})
        set.request_build(index);
    finish_jobs();
    set.take_built_rooms();
    EXPECT_EQ(heroes(), 1);
    EXPECT_EQ(set.find_hero(), set.find_room(0)->find_hero());

    // A new level places its hero again.
    set.start_level(TWO_HEROES.text());
    build({1});
    EXPECT_EQ(heroes(), 1);
    EXPECT_NE(set.find_room(1)->find_hero(), nullptr);
}

struct LimitCase {
    const char* what;
    bool hero_in_oldest;
    bool oldest_visible;
    bool oldest_goes;
};

TEST(RoomSetLimit, The402ndRoomRetiresTheOldestThatNeitherHoldsTheHeroNorIsVisible) {
    const LimitCase cases[] = {
        {"plain oldest room", false, false, true},
        {"oldest holds the hero: the next goes", true, false, false},
        {"oldest is visible: the next goes", false, true, false},
    };
    const TestLevel with_hero("6 3", {"K:1"}, {"H     "});
    const TestLevel without_hero("6 3", {"K:1"}, {"      "});
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.what);
        BackgroundQueue_c jobs(0ms);
        TestWorld_c world;
        RoomSet_c set(jobs, &world);
        set.set_level(c.hero_in_oldest ? with_hero.text() : without_hero.text());
        auto finish = [&] {
            while (jobs.pending() > 0)
                std::this_thread::yield();
            set.take_built_rooms();
        };
        // Rooms outside the grid still exist (empty), so any index will do.
        for (int32_t index = 0; index <= RoomSet_c::ROOM_LIMIT; ++index)
            set.request_build(index);
        finish();
        ASSERT_EQ(set.room_count(), 401);
        EXPECT_EQ(set.retired_count(), 0);
        if (c.oldest_visible)
            set.rooms()[0]->set_view(Vec3(0, 0), Vec3(16, 10));

        set.request_build(401);
        finish();
        EXPECT_EQ(set.retired_count(), 1);
        EXPECT_EQ(set.room_count(), 401);
        EXPECT_EQ(set.find_room(0) == nullptr, c.oldest_goes);
        EXPECT_EQ(set.find_room(1) == nullptr, !c.oldest_goes);
        EXPECT_EQ(set.rooms().back()->index(), 401);
        if (c.oldest_goes) {
            // Retired, so it may be built anew.
            set.request_build(0);
            finish();
            EXPECT_NE(set.find_room(0), nullptr);
        }
    }
}

TEST_F(RoomSetTest, ALevelStartRetiresEverythingAndDisposalDestroysIt) {
    set.set_level(PLAIN.text());
    build({0, 1, 100});
    std::vector<std::weak_ptr<Room_c>> watched;
    for (const RoomHandle& room : set.rooms())
        watched.push_back(room);
    // One more built but not yet taken by the main thread.
    set.request_build(101);
    finish_jobs();

    set.start_level(PLAIN.text());
    EXPECT_EQ(set.room_count(), 0);
    EXPECT_EQ(set.retired_count(), 4);
    set.take_built_rooms();
    EXPECT_EQ(set.room_count(), 0); // the old level's room never arrives

    set.request_dispose(); // one request: the job asks for its own follow-ups
    finish_jobs();
    EXPECT_EQ(set.retired_count(), 0);
    for (const std::weak_ptr<Room_c>& room : watched)
        EXPECT_TRUE(room.expired());

    build({0}); // the new level builds again
    EXPECT_EQ(set.room_count(), 1);
}

TEST_F(RoomSetTest, ASetGoesWhileItsBuildsWaitAndTheQueueServesTheNextSet) {
    {
        TestWorld_c other_world;
        RoomSet_c going(jobs, &other_world);
        going.set_level(PLAIN.text());
        for (int32_t index = 0; index < 20; ++index)
            going.request_build(index);
    } // withdraws its jobs, waiting for a running build
    set.set_level(PLAIN.text());
    build({0, 1});
    EXPECT_EQ(set.room_count(), 2);
}

TEST_F(RoomSetTest, AHandleHeldByThePlayLoopKeepsARetiredRoomAlive) {
    set.set_level(PLAIN.text());
    build({0});
    RoomHandle held = set.rooms()[0];
    set.retire_all_rooms();
    set.request_dispose();
    finish_jobs();
    EXPECT_EQ(set.retired_count(), 0);
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_GT(held->object_count(), 0);
}

TEST_F(RoomSetTest, PlacesNewObjectsInTheFirstRoomThatHoldsThem) {
    set.set_level(PLAIN.text());
    build({0, 1});
    EXPECT_TRUE(set.place_moving_object(std::make_unique<Probe_c>(Vec3(20, 5), &deletions)));
    // On the shared edge: the first room in build order takes it.
    EXPECT_TRUE(set.place_static_object(std::make_unique<Probe_c>(Vec3(16, 5), &deletions)));
    EXPECT_FALSE(set.place_static_object(std::make_unique<Probe_c>(Vec3(500, 5), &deletions)));
    EXPECT_EQ(deletions, 1); // nowhere to live: deleted
    Room_c& room0 = *set.find_room(0);
    Room_c& room1 = *set.find_room(1);
    EXPECT_EQ(room1.spawned().size(), 1u);
    EXPECT_EQ(room1.actors().back()->world_context(), &world);
    EXPECT_EQ(room0.statics().back()->kind_code(), KIND_MOVABLE_BODY); // the probe, last
    EXPECT_TRUE(room0.spawned().empty());
}

TEST_F(RoomSetTest, ActorsThatLeftTheirRoomMoveAndThrownBodiesKeepTheirPlace) {
    set.set_level(PLAIN.text());
    build({0, 1});
    Room_c& room0 = *set.find_room(0);
    Room_c& room1 = *set.find_room(1);
    auto body_owner = std::make_unique<Probe_c>(Vec3(10, 5), &deletions);
    auto guard_owner = std::make_unique<Probe_c>(Vec3(10, 5), &deletions);
    auto stay_owner = std::make_unique<Probe_c>(Vec3(16, 5), &deletions); // on the edge
    auto later_owner = std::make_unique<Probe_c>(Vec3(20, 5), &deletions);
    Probe_c* body = body_owner.get();
    Probe_c* guard = guard_owner.get();
    Probe_c* later = later_owner.get();
    set_kind_of(*guard, KIND_CHARACTER);
    ASSERT_TRUE(set.place_moving_object(std::move(body_owner)));
    ASSERT_TRUE(set.place_moving_object(std::move(later_owner))); // thrown after, into room 1
    room0.receive_actor(std::move(guard_owner));
    room0.receive_actor(std::move(stay_owner));
    const size_t room1_actors = room1.actors().size();
    ASSERT_FALSE(room1.holds_guard()); // only a step or an arrival sets it

    body->anchor = Vec3(20, 5);
    guard->anchor = Vec3(30, 5);
    set.migrate_actors();
    EXPECT_TRUE(room0.spawned().empty());
    EXPECT_EQ(room0.actors().size(), 1u); // the one on the edge stays
    EXPECT_EQ(room1.actors().size(), room1_actors + 2);
    EXPECT_TRUE(room1.holds_guard());
    // The earlier throw goes before the later one: the limit retires it first.
    EXPECT_EQ(room1.spawned(), (std::vector<Object_c*>{body, later}));
    EXPECT_EQ(deletions, 0);
}

TEST_F(RoomSetTest, BlastsReachEveryRoom) {
    set.set_level(PLAIN.text());
    build({0, 1});
    auto crate_owner = std::make_unique<Crate_c>(Vec3(17, 5), 1.0f);
    Crate_c* crate = crate_owner.get();
    ASSERT_TRUE(set.place_moving_object(std::move(crate_owner)));
    set.blast(BlastRecord{16.0f, 5.0f, 0.0f, 3.0f});
    EXPECT_NEAR(crate->force.x, 2000.0f, 0.01f);
}

} // namespace
