// A room's own behaviour: bounds and backdrop, the step with its limit on
// thrown bodies, activity far from the view, blasts, the list changes of
// migration, and the backdrop's drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "actors/bomb.h"
#include "actors/character.h"
#include "actors/level_bodies.h"
#include "actors/particle_emitter.h"
#include "render/recording_backend.h"
#include "render/renderer.h"
#include "room_test_world.h"
#include "support/object_access.h"
#include "world/room.h"

namespace {

// An empty room that can be seen: it has no level text, and its view is set to its own bounds, so
// it is visible and active from the start.
struct EmptyRoom {
    explicit EmptyRoom(int32_t index = 0) : room(index, false, LevelText{}, &world) {
        room.set_view(room.bounds().min, room.bounds().max);
    }
    // The world is declared before the room, so it is built first and destroyed last, and the
    // room's pointer to it stays valid for the room's whole life.
    TestWorld_c world;
    Room_c room;
};

// Checks that every pointer in spawned() is also owned by actors(). It searches linearly and gives
// true when nothing is spawned.
bool spawned_are_actors(const Room_c& room) {
    for (const Object_c* body : room.spawned()) {
        auto owned = std::find_if(room.actors().begin(), room.actors().end(),
                                  [body](const auto& actor) { return actor.get() == body; });
        if (owned == room.actors().end())
            return false;
    }
    return true;
}

TEST(RoomGeometry, BoundsAndBackdropByRow) {
    struct Case {
        int32_t index;
        float x0, y0;
        uint32_t top, bottom;
    };
    // Bounds follow the index as 16 units per column (index % 100) and 10 per row (index / 100):
    // 205 gives x 80, y 20, and 305 gives x 80, y 30.
    const Case cases[] = {
        {0, 0, 0, ROOM_BLUE, ROOM_PALE},
        {205, 80, 20, 0xffffb49bu, 0xffeeffe5u}, // row 2: blue at the top
        {305, 80, 30, ROOM_PALE, ROOM_BLUE},     // row 3 fades back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        TestWorld_c world;
        Room_c room(c.index, false, LevelText{}, &world);
        EXPECT_EQ(room.index(), c.index);
        EXPECT_FLOAT_EQ(room.bounds().min.x, c.x0);
        EXPECT_FLOAT_EQ(room.bounds().min.y, c.y0);
        EXPECT_FLOAT_EQ(room.bounds().max.x, c.x0 + 16.0f);
        EXPECT_FLOAT_EQ(room.bounds().max.y, c.y0 + 10.0f);
        EXPECT_EQ(room.top_colour(), c.top);
        EXPECT_EQ(room.bottom_colour(), c.bottom);
        // A room whose view was never set is neither visible nor active.
        EXPECT_FALSE(room.visible());
        EXPECT_FALSE(room.active());
    }
}

// The overlay's particle count asks every object of every list, so an
// effect counts wherever it was placed, and other objects count none.
TEST(RoomStats, ParticlesAreCountedFromEveryEffect) {
    EmptyRoom r;
    int32_t alive = 0;
    for (int32_t burst_size : {3, 4}) {
        std::unique_ptr<ParticleEmitter_c> effect(new ParticleEmitter_c());
        effect->init(Vec3(2, 3), Vec3(0, 0, 0), 0.001f, burst_size, 1, 1.0f, 0.1f, 12, 0xffffffffu);
        // One update of 1/60 s lets the effect emit, and the count is read before the effect is
        // handed over, because the move leaves the pointer empty.
        effect->update(1.0f / 60.0f);
        alive += static_cast<int32_t>(effect->particles.size());
        r.room.add_moving(std::move(effect));
    }
    // A block has no particles, so the room's total must equal the two effects' sum.
    r.room.add_moving(std::make_unique<Block_c>(0.0f, 0.0f, 1.0f, 1.0f));
    ASSERT_GT(alive, 0);
    EXPECT_EQ(r.room.particle_count(), alive);
}

// The overlay's record: what the room holds and whether it is seen.
TEST(RoomStats, TheRecordSaysWhatTheRoomHolds) {
    int deletions = 0; // outlives the room, whose probes count into it
    EmptyRoom r(205);
    r.room.add_static(std::make_unique<Probe_c>(Vec3(81, 21), &deletions));
    r.room.receive_actor(std::make_unique<Probe_c>(Vec3(82, 21), &deletions));
    RoomStats seen = r.room.stats();
    EXPECT_EQ(seen.index, 205);
    // The static probe and the received actor both count: 2.
    EXPECT_EQ(seen.objects, 2);
    EXPECT_EQ(seen.particles, 0);
    EXPECT_TRUE(seen.visible);
    EXPECT_FALSE(seen.holds_hero);

    auto hero = std::make_unique<Character_c>(84.0f, 25.0f, 1.0f, ColourFloats{1, 1, 1, 1},
                                              ColourFloats{0, 0, 0, 0});
    // Only the kind marks it as the hero, and that is what holds_hero reports.
    set_kind_of(*hero, KIND_HERO);
    r.room.receive_actor(std::move(hero));
    // Moving the view far away turns visible off, while the counts stay the same.
    r.room.set_view(Vec3(500, 500), Vec3(516, 510));
    seen = r.room.stats();
    EXPECT_EQ(seen.objects, 3);
    EXPECT_FALSE(seen.visible);
    EXPECT_TRUE(seen.holds_hero);
}

// A build's hand-over: every object joins its list behind what is there,
// attached to the room's world, and none of them counts as thrown.
TEST(RoomLists, TakenContentsJoinBehindAndLiveInTheRoomsWorld) {
    int deletions = 0; // outlives the room, whose probes count into it
    EmptyRoom r;
    r.room.receive_actor(std::make_unique<Probe_c>(Vec3(1, 1), &deletions));
    RoomContents contents;
    auto actor = std::make_unique<Probe_c>(Vec3(2, 1), &deletions);
    auto plant = std::make_unique<Probe_c>(Vec3(3, 1), &deletions);
    auto fixed = std::make_unique<Probe_c>(Vec3(4, 1), &deletions);
    // Raw pointers are kept before the moves, because the moved unique_ptrs are empty afterwards.
    const Object_c* taken[] = {actor.get(), plant.get(), fixed.get()};
    contents.actors.push_back(std::move(actor));
    contents.plants.push_back(std::move(plant));
    contents.statics.push_back(std::move(fixed));
    contents.objective_flags = LEVEL_FLAG_SURVIVE;
    // The objective flags travel with the contents, so the room reports SURVIVE afterwards.
    r.room.take_contents(std::move(contents));

    ASSERT_EQ(r.room.actors().size(), 2u);
    EXPECT_EQ(r.room.actors()[1].get(), taken[0]) << "behind the one already there";
    ASSERT_EQ(r.room.plants().size(), 1u);
    EXPECT_EQ(r.room.plants()[0].get(), taken[1]);
    ASSERT_EQ(r.room.statics().size(), 1u);
    EXPECT_EQ(r.room.statics()[0].get(), taken[2]);
    for (const Object_c* object : taken)
        EXPECT_EQ(object->world_context(), &r.world);
    EXPECT_TRUE(r.room.spawned().empty());
    EXPECT_EQ(r.room.objective_flags(), LEVEL_FLAG_SURVIVE);
}

// Indices point into the test's probes vector: 0 to 19 are the first twenty throws and 20 is the
// newcomer.
struct SpawnCase {
    const char* what;
    int leave_room;     // probe that migrates away before the 21st body, or -1
    int finish;         // probe that finishes by itself before it, or -1
    bool older_arrives; // the 21st is an earlier throw arriving from another room
    int first_deleted;  // 21 is the newcomer
    int deletions;
};

TEST(RoomStep, TheTwentyFirstBodyRetiresTheOldestThrow) {
    const SpawnCase cases[] = {
        {"21 thrown: the oldest goes", -1, -1, false, 0, 1},
        {"one left the room: nothing retired", 3, -1, false, -1, 0},
        {"one finished: only it goes", -1, 5, false, 5, 1},
        {"an older throw moving in is the oldest: it goes", -1, -1, true, 21, 1},
    };
    for (const SpawnCase& c : cases) {
        SCOPED_TRACE(c.what);
        int deletions = 0; // outlives the room, whose probes count into it
        EmptyRoom r;
        // Kept as base pointers, taken while each probe lives: converting a
        // deleted probe's pointer to its base would be undefined.
        std::vector<Object_c*> probes;
        // Throw ranks 10 to 29 fill the spawned list to its limit of 20, in throw order.
        for (int i = 0; i < 20; ++i) {
            auto probe = std::make_unique<Probe_c>(Vec3(8, 5), &deletions);
            probe->set_throw_rank(10 + static_cast<uint64_t>(i));
            probes.push_back(probe.get());
            r.room.add_moving(std::move(probe));
        }
        std::unique_ptr<Object_c> migrant;
        // Taking the probe out removes it from both lists, so the 21st body fits and nothing is
        // deleted.
        if (c.leave_room >= 0)
            migrant = r.room.take_actor(probes[c.leave_room]);
        // A finished probe is deleted in the step and frees its place, so the oldest throw
        // survives.
        if (c.finish >= 0)
            probes[c.finish]->retire();
        auto last = std::make_unique<Probe_c>(Vec3(8, 5), &deletions);
        probes.push_back(last.get());
        if (c.older_arrives) {
            // Rank 9 is below every rank from 10 to 29, so the arriving body is the oldest and is
            // the one retired.
            last->set_throw_rank(9);
            r.room.receive_actor(std::move(last));
        } else {
            r.room.add_moving(std::move(last));
        }
        // Retired at once, wherever the room is: even out of view it never
        // counts more than 20.
        EXPECT_LE(r.room.spawned().size(), 20u);
        // The list stays sorted by throw rank, even when an arrival with a lower rank goes to its
        // front.
        EXPECT_TRUE(std::is_sorted(r.room.spawned().begin(), r.room.spawned().end(),
                                   [](const Object_c* a, const Object_c* b) {
                                       return a->throw_rank() < b->throw_rank();
                                   }));

        // The address is taken before the step because that object may be deleted; it is then only
        // compared, never read.
        const Object_c* first_deleted = c.first_deleted >= 0 ? probes[c.first_deleted] : nullptr;
        r.room.step(1.0f / 60.0f);
        EXPECT_EQ(deletions, c.deletions);
        EXPECT_LE(r.room.spawned().size(), 20u);
        EXPECT_TRUE(spawned_are_actors(r.room));
        if (c.first_deleted >= 0) {
            // When one of 21 bodies is deleted, 20 actors remain.
            EXPECT_EQ(r.room.actors().size(), 20u);
            EXPECT_EQ(std::count(r.room.spawned().begin(), r.room.spawned().end(), first_deleted),
                      0);
        }
        // A second step retires nothing more.
        r.room.step(1.0f / 60.0f);
        EXPECT_EQ(deletions, c.deletions);
    }
}

TEST(RoomStep, FinishedObjectsAreDeletedOthersUpdatedInactiveRoomsRest) {
    int deletions = 0;
    EmptyRoom r;
    auto plant = std::make_unique<Probe_c>(Vec3(1, 1), &deletions);
    auto fixed = std::make_unique<Probe_c>(Vec3(1, 1), &deletions);
    Probe_c* kept = plant.get();
    // Retired before the hand-over: the first step deletes it, and statics() ends up empty.
    fixed->retire();
    RoomContents contents;
    contents.plants.push_back(std::move(plant));
    contents.statics.push_back(std::move(fixed));
    r.room.take_contents(std::move(contents));
    r.room.step(0.1f);
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(kept->updates, 1);
    EXPECT_TRUE(r.room.statics().empty());

    // Once the view is far away the room is inactive, and a step updates nothing, so the plant's
    // count stays at 1.
    r.room.set_view(Vec3(500, 500), Vec3(516, 510));
    EXPECT_FALSE(r.room.active());
    r.room.step(0.1f);
    EXPECT_EQ(kept->updates, 1);
}

TEST(RoomActivity, AGuardsRoomStaysActiveFarAwayOnSurviveAndChaseLevels) {
    struct Case {
        const char* header;
        bool active_far_away;
    };
    // A guard keeps its room active out of view only on survive and chase levels; on a kill level
    // the room rests.
    const Case cases[] = {{"S:30", true}, {"C:30", true}, {"K:2", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        TestWorld_c world;
        TestLevel level("6 3", {c.header}, {"  G   ", "      ", "XXXXXX"});
        Room_c room(0, false, level.text(), &world);
        room.set_view(Vec3(0, 0), Vec3(16, 10));
        EXPECT_TRUE(room.active());
        // The guard mark is checked after one step on the visible room.
        room.step(1.0f / 60.0f);
        EXPECT_TRUE(room.holds_guard());
        room.set_view(Vec3(1000, 1000), Vec3(1016, 1010));
        EXPECT_FALSE(room.visible());
        EXPECT_EQ(room.active(), c.active_far_away);
    }
}

TEST(RoomActivity, AGuardMovingInMarksTheRoom) {
    TestWorld_c world;
    TestLevel level("6 3", {"S:30"}, {"      "});
    Room_c room(0, false, level.text(), &world);
    auto guard = std::make_unique<Character_c>(5.0f, 5.0f, 1.0f, ColourFloats{1, 1, 1, 1},
                                               ColourFloats{0, 0, 0, 0});
    // An arrival marks the guard at once, without a step, and attaches it to the room's world.
    room.receive_actor(std::move(guard));
    EXPECT_TRUE(room.holds_guard());
    EXPECT_EQ(room.actors().back()->world_context(), &world);
    EXPECT_TRUE(room.spawned().empty()); // a guard was never thrown
    room.set_view(Vec3(1000, 1000), Vec3(1016, 1010));
    EXPECT_TRUE(room.active());
}

TEST(RoomBlast, PushesBodiesAndShortensFuses) {
    EmptyRoom r;
    auto crate_owner = std::make_unique<Crate_c>(Vec3(6, 5), 1.0f);
    auto far_crate_owner = std::make_unique<Crate_c>(Vec3(5, 9), 1.0f);
    auto block_owner = std::make_unique<Block_c>(4.5f, 4.5f, 1.0f, 1.0f);
    Crate_c* crate = crate_owner.get();
    Crate_c* far_crate = far_crate_owner.get();
    r.room.receive_actor(std::move(crate_owner));
    r.room.receive_actor(std::move(far_crate_owner));
    r.room.receive_actor(std::move(block_owner));
    struct FuseCase {
        float fuse, after;
    };
    // A fuse longer than 0.2 drops to 0.2; one already shorter keeps its value.
    const FuseCase fuses[] = {{2.5f, 0.2f}, {0.1f, 0.1f}};
    std::vector<Bomb_c*> bombs;
    for (const FuseCase& f : fuses) {
        // Bombs stand at (5, 3), 2 units from the blast, so they are inside its radius of 3.
        auto bomb = std::make_unique<Bomb_c>(Vec3(5, 3), 0.2f);
        bomb->fuse = f.fuse;
        bombs.push_back(bomb.get());
        r.room.receive_actor(std::move(bomb));
    }
    ASSERT_FLOAT_EQ(crate->mass, 1.0f);

    r.room.blast(5.0f, 5.0f, 3.0f);
    EXPECT_NEAR(crate->force.x, 2000.0f, 0.01f); // (3 - 1) x mass 1 x 1000, away from the blast
    EXPECT_NEAR(crate->force.y, 0.0f, 1e-4f);
    EXPECT_EQ(far_crate->force.x, 0.0f); // 4 units away: out of reach
    EXPECT_EQ(far_crate->force.y, 0.0f);
    for (size_t i = 0; i < bombs.size(); ++i) {
        EXPECT_FLOAT_EQ(bombs[i]->fuse, fuses[i].after);
        EXPECT_EQ(bombs[i]->force.y, 0.0f); // bombs are not pushed
    }
    // Crates, blocks and bombs count no kills.
    EXPECT_EQ(r.world.kills.load(), 0);
}

// Blast centre and radius that reach exactly four parts of a figure of size 1
// standing at (5, 8).
constexpr float FIGURE_X = 5.0f;
constexpr float FIGURE_Y = 8.0f;
// One unit right of the figure's anchor and 0.35 above it.
const Vec3 BLAST_CENTRE(FIGURE_X + 1.0f, FIGURE_Y - 0.35f);
constexpr float BLAST_RADIUS = 1.03f;

// Compares squared distances, so no square root is needed; a part exactly on the radius is not
// counted.
int parts_in_reach(const Character_c& figure) {
    int n = 0;
    for (const BodyPart& part : figure.body().parts)
        n += length_squared(part.point->position - BLAST_CENTRE) < BLAST_RADIUS * BLAST_RADIUS;
    return n;
}

TEST(RoomBlast, KillsAndCountsCharacters) {
    struct Case {
        const char* what;
        int32_t kind;
        bool mortal;
        int kills;
        bool alive_after;
    };
    // An immortal guard counts one kill for each reached part, four in all. A mortal guard dies at
    // its first part and counts one. The hero dies and counts none.
    const Case cases[] = {
        {"a guard that cannot die counts each part", KIND_CHARACTER, false, 4, true},
        {"a guard on a kill level dies at its first part", KIND_CHARACTER, true, 1, false},
        {"the hero dies and counts nothing", KIND_HERO, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EmptyRoom r;
        auto owner = std::make_unique<Character_c>(
            FIGURE_X, FIGURE_Y, 1.0f, ColourFloats{1, 1, 1, 1}, ColourFloats{0, 0, 0, 0});
        Character_c& figure = *owner;
        set_kind_of(figure, c.kind);
        if (!c.mortal)
            figure.make_immortal();
        figure.attach_to(&r.world);
        r.room.receive_actor(std::move(owner));
        // Guards the setup: if the figure's shape changes, the expected counts no longer hold.
        ASSERT_EQ(parts_in_reach(figure), 4);

        r.room.blast(BLAST_CENTRE.x, BLAST_CENTRE.y, BLAST_RADIUS);
        EXPECT_EQ(r.world.kills.load(), c.kills);
        EXPECT_EQ(figure.alive(), c.alive_after);
        int pushed = 0;
        // Checks all parts: reached parts must carry an impulse pointing away from the centre
        // (positive dot with d), and the rest carry none.
        for (int32_t part = 0; part < CHARACTER_PART_COUNT; ++part) {
            const Vec3 d = figure.part(part).point->position - BLAST_CENTRE;
            const bool reached = length_squared(d) < BLAST_RADIUS * BLAST_RADIUS;
            pushed += reached ? 1 : 0;
            // Pushed away from the centre, or not at all.
            if (reached)
                EXPECT_GT(dot(figure.body().impulses[part], d), 0.0f) << part;
            else
                EXPECT_EQ(length_squared(figure.body().impulses[part]), 0.0f) << part;
        }
        EXPECT_EQ(pushed, 4);
    }
}

TEST(RoomLists, MigrationCarriesTheBodyFromOneSpawnedListToTheOther) {
    int deletions = 0;
    EmptyRoom from(0);
    EmptyRoom to(1);
    auto probe = std::make_unique<Probe_c>(Vec3(15, 5), &deletions);
    Probe_c* body = probe.get();
    from.room.add_moving(std::move(probe));
    EXPECT_EQ(body->world_context(), &from.world);
    // take_actor hands over ownership, and receive_actor puts the body back among the spawned and
    // attaches it to the new room's world.
    to.room.receive_actor(from.room.take_actor(body));
    EXPECT_TRUE(from.room.spawned().empty());
    EXPECT_TRUE(from.room.actors().empty());
    EXPECT_EQ(to.room.actors().size(), 1u);
    ASSERT_EQ(to.room.spawned().size(), 1u);
    EXPECT_EQ(to.room.spawned().front(), body);
    EXPECT_FALSE(to.room.holds_guard());
    EXPECT_EQ(body->world_context(), &to.world);
    // The second take finds nothing, so it gives null rather than failing.
    EXPECT_EQ(from.room.take_actor(body), nullptr); // not one of its actors any more
    EXPECT_EQ(deletions, 0);
}

// What play adds to a room's lists (effects, thrown bodies, actors moving
// in) finds room there without growing them in a step: a built room has it,
// and between steps a list with less than half of it left gets all of it
// again.
TEST(RoomLists, KeepRoomForWhatPlayAdds) {
    struct Case {
        const char* name;
        size_t room;
        std::function<void(Room_c&, int*)> add;
        std::function<const std::vector<std::unique_ptr<Object_c>>&(const Room_c&)> list;
    } cases[] = {
        {"effects", ROOM_EFFECT_ROOM,
         [](Room_c& room, int* deletions) {
             room.add_static(std::make_unique<Probe_c>(Vec3(1, 1), deletions));
         },
         [](const Room_c& room) -> const ObjectList& { return room.statics(); }},
        {"thrown bodies", ROOM_ACTOR_ROOM,
         [](Room_c& room, int* deletions) {
             room.add_moving(std::make_unique<Probe_c>(Vec3(1, 1), deletions));
         },
         [](const Room_c& room) -> const ObjectList& { return room.actors(); }},
    };
    for (const Case& c : cases) {
        int deletions = 0;
        EmptyRoom built;
        const ObjectList& list = c.list(built.room);
        // A freshly built room already has at least the full reserve free.
        EXPECT_GE(list.capacity() - list.size(), c.room) << c.name;
        const size_t first = list.capacity();
        // Adds objects until half the reserve or less is left, without going below half.
        while (list.capacity() - list.size() > c.room / 2)
            c.add(built.room, &deletions);
        // Exactly at half, nothing is reallocated, so the capacity is unchanged.
        built.room.keep_room_for_play();
        EXPECT_EQ(list.capacity(), first) << c.name << ": half the room left is enough";
        // One more add leaves less than half, so the next call restores at least the full reserve.
        c.add(built.room, &deletions);
        built.room.keep_room_for_play();
        EXPECT_GE(list.capacity() - list.size(), c.room) << c.name;
    }
}

TEST(RoomDrawing, BackdropGradientAndCloudsOnlyWhenVisible) {
    RecordingBackend_c backend;
    Renderer_c renderer(backend, false);
    TestWorld_c world;
    Room_c room(205, false, LevelText{}, &world);
    const float clouds[4][2] = {{0.5f, 0}, {0.5f, 1}, {1.5f, 0}, {1.5f, 1}};

    // No view has been set, so the room is invisible and draws nothing.
    room.draw_backdrop(renderer, clouds);
    EXPECT_TRUE(renderer.vertices().empty());

    // This view covers the room's bounds, from (80, 20) to (96, 30).
    room.set_view(Vec3(0, 0), Vec3(200, 200));
    room.draw_backdrop(renderer, clouds);
    std::vector<RenderVertex> v(renderer.vertices().begin(), renderer.vertices().end());
    // Two strips, maybe joined: take the first four and the last four.
    ASSERT_GE(v.size(), 8u);
    const RenderVertex* gradient = &v[0];
    const RenderVertex* cloud = &v[v.size() - 4];
    // The corners run top-left, top-right, bottom-left, bottom-right.
    const float xs[4] = {80, 96, 80, 96};
    const float ys[4] = {20, 20, 30, 30};
    const uint32_t colours[4] = {ROOM_BLUE, ROOM_BLUE, ROOM_PALE, ROOM_PALE};
    // Top-left takes the first pair, top-right the third, bottom-left the
    // second, bottom-right the fourth.
    const int pair[4] = {0, 2, 1, 3};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gradient[i].x, xs[i]);
        EXPECT_EQ(gradient[i].y, ys[i]);
        EXPECT_EQ(gradient[i].colour, colours[i]);
        EXPECT_EQ(cloud[i].x, xs[i]);
        EXPECT_EQ(cloud[i].y, ys[i]);
        EXPECT_EQ(cloud[i].colour, 0xffffffffu);
        EXPECT_EQ(cloud[i].s, clouds[pair[i]][0]);
        EXPECT_EQ(cloud[i].t, clouds[pair[i]][1]);
    }
    ASSERT_GE(renderer.binds().size(), 2u);
    EXPECT_EQ(renderer.binds()[renderer.binds().size() - 2].number, -1);
    EXPECT_EQ(renderer.binds().back().number, 20);
}

} // namespace
