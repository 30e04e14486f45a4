/*
 * Checks Object_c's box overlap, bounds, point clamping and undo, then next_object_id across a
 * fresh process and several threads. Plain_c is the subject: it fixes a box and carries no points
 * until a test allocates them. The moved helper gives each point a last step, from one position to
 * another, which hold_between and undo_last_move then act on. The edge cases show that boxes which
 * only touch do not overlap, while a sliver 0.00005 wide does.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "actors/object.h"
#include "actors/object_id.h"
#include "support/object_access.h"

namespace {
// Only the bounds are set, so overlap tests exercise the box logic alone, with no points behind
// it.
class Plain_c : public Object_c {
  public:
    Plain_c(float x0, float y0, float x1, float y1) {
        bounds_min = Vec3(x0, y0);
        bounds_max = Vec3(x1, y1);
    }
    void draw(Renderer_c&) override {}
};
} // namespace

TEST(Object, BoxesOverlapOnTheTenThousandthGrid) {
    struct Case {
        const char* name;
        float x0, y0, x1, y1;
        bool overlaps;
    } cases[] = {
        {"touching on the right edge", 1, 0, 2, 1, false},
        {"a twenty-thousandth inside", 0.99995f, 0, 2, 1, true},
        {"touching on the bottom edge", 0, 1, 1, 2, false},
        {"corner to corner", 1, 1, 2, 2, false},
        {"inside", 0.25f, 0.25f, 0.5f, 0.5f, true},
        {"far away", 5, 5, 6, 6, false},
        {"left of it", -2, 0, -0.0001f, 1, false},
        {"a line inside, no width", 0.5f, 0.25f, 0.5f, 0.75f, false},
        {"half a cell wide inside", 0.5f, 0.25f, 0.50005f, 0.75f, true},
        {"two cells wide inside", 0.5f, 0.25f, 0.5002f, 0.75f, true},
    };
    Plain_c unit(0, 0, 1, 1);
    for (const Case& c : cases) {
        Plain_c other(c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(unit.overlaps(other), c.overlaps) << c.name;
        EXPECT_EQ(other.overlaps(unit), c.overlaps) << c.name;
        // The same box passed as a room Box must give the same answer as the object-to-object
        // test, case by case.
        EXPECT_EQ(unit.overlaps_room(Box{other.box().min, other.box().max}), c.overlaps) << c.name;
    }
}

TEST(Object, NonFiniteBoxesStayDefined) {
    Plain_c unit(0, 0, 1, 1);
    Plain_c huge(-1e30f, -1e30f, 1e30f, 1e30f);
    EXPECT_TRUE(unit.overlaps(huge));
    Plain_c nan_box(NAN, NAN, NAN, NAN);
    EXPECT_FALSE(unit.overlaps(nan_box));
}

TEST(Object, BaseOperationsDoNothingAndBoundsFollowThePoints) {
    Plain_c o(0, 0, 0, 0);
    EXPECT_EQ(o.kind_code(), KIND_NONE);
    EXPECT_FALSE(o.is_finished());
    EXPECT_FALSE(o.is_inside(Box{Vec3(-10, -10), Vec3(10, 10)}));
    o.update(0.1f);
    o.begin_step(0.1f);
    o.interact(o, 0.1f);

    // Bounds come from the three points: x spans -1 to 3 and y spans 0 to 5, but z stays 7 from
    // the first point even though the other two points sit at 9.
    o.allocate_points(3);
    start(points_of(o)[0], Vec3(1, 2, 7));
    start(points_of(o)[1], Vec3(-1, 5, 9));
    start(points_of(o)[2], Vec3(3, 0, 9));
    o.compute_bounds(0);
    EXPECT_EQ(o.box().min.x, -1.0f);
    EXPECT_EQ(o.box().min.y, 0.0f);
    EXPECT_EQ(o.box().max.x, 3.0f);
    EXPECT_EQ(o.box().max.y, 5.0f);
    EXPECT_EQ(o.box().min.z, 7.0f); // z stays the first point's
    EXPECT_EQ(o.box().max.z, 7.0f);
}

// Each point moved from `from` to `to` in its last step.
void moved(Object_c& o, const std::vector<std::pair<Vec3, Vec3>>& from_to) {
    o.allocate_points(static_cast<int32_t>(from_to.size()));
    for (size_t i = 0; i < from_to.size(); ++i) {
        start(points_of(o)[i], from_to[i].first);
        points_of(o)[i].position = from_to[i].second;
        // A non-default previous_dt lets the undo test see it reset to POINT_START_DT.
        points_of(o)[i].previous_dt = 0.01f;
    }
}

TEST(Object, HoldBetweenStopsOnlyThePointsItMoves) {
    struct Case {
        const char* name;
        Vec3 from, to;
        // For "past the right side", x is clamped to 10 in both position and previous, while y
        // still goes from 1 to 3. The sideways motion is removed but the vertical motion survives.
        Vec3 position, previous; // after hold_between(0, 10)
    } cases[] = {
        {"inside keeps its motion", Vec3(4, 1), Vec3(5, 2), Vec3(5, 2), Vec3(4, 1)},
        {"past the right side", Vec3(9, 1), Vec3(11, 3), Vec3(10, 3), Vec3(10, 1)},
        {"past the left side", Vec3(1, 1), Vec3(-2, 0), Vec3(0, 0), Vec3(0, 1)},
        {"on the side stays", Vec3(9, 1), Vec3(10, 1), Vec3(10, 1), Vec3(9, 1)},
    };
    Plain_c o(0, 0, 0, 0);
    std::vector<std::pair<Vec3, Vec3>> from_to;
    for (const Case& c : cases)
        from_to.emplace_back(c.from, c.to);
    moved(o, from_to);
    // All four points are clamped in one call, so each case must leave the other three untouched.
    o.hold_between(0.0f, 10.0f);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const PointMass& p = o.point_masses()[i];
        EXPECT_EQ(p.position.x, c.position.x) << c.name;
        EXPECT_EQ(p.position.y, c.position.y) << c.name;
        EXPECT_EQ(p.previous_position.x, c.previous.x) << c.name;
        EXPECT_EQ(p.previous_position.y, c.previous.y) << c.name;
    }
}

TEST(Object, UndoLastMoveLeavesEveryPointAtRestWhereItWas) {
    Plain_c o(0, 0, 0, 0);
    moved(o, {{Vec3(1, 2), Vec3(3, 5)}, {Vec3(-4, 0), Vec3(-4, 9)}});
    // Every point returns to its from position with previous equal to position, so the next
    // integration starts at rest.
    o.undo_last_move();
    const Vec3 were[] = {Vec3(1, 2), Vec3(-4, 0)};
    for (size_t i = 0; i < 2; ++i) {
        const PointMass& p = o.point_masses()[i];
        EXPECT_EQ(p.position.x, were[i].x);
        EXPECT_EQ(p.position.y, were[i].y);
        EXPECT_EQ(p.previous_position.x, were[i].x) << "no motion left";
        EXPECT_EQ(p.previous_position.y, were[i].y) << "no motion left";
        EXPECT_EQ(p.previous_dt, POINT_START_DT);
    }
}

TEST(Object, RoomEdgesAreInsideBothRooms) {
    Box room{Vec3(16, 0), Vec3(32, 10)};
    // Both corners count as inside, so a point on a shared room edge belongs to both neighbouring
    // rooms.
    EXPECT_TRUE(box_contains(room, Vec3(32, 10)));
    EXPECT_TRUE(box_contains(room, Vec3(16, 0)));
    EXPECT_FALSE(box_contains(room, Vec3(15.999f, 5)));
    EXPECT_FALSE(box_contains(room, Vec3(20, 10.001f)));
}

TEST(ObjectId, FirstIdOfTheRunIsOne) {
    // A fresh process, so ids taken by other tests do not count.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(next_object_id() == 1 && next_object_id() == 2 ? 0 : 1),
                ::testing::ExitedWithCode(0), "");
}

TEST(ObjectId, IdsFromManyThreadsAreDistinctAndContiguous) {
    constexpr int THREADS = 4, EACH = 1000;
    std::vector<std::vector<int32_t>> taken(THREADS);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < EACH; ++i)
                taken[t].push_back(next_object_id());
        });
    for (std::thread& t : threads)
        t.join();
    std::set<int32_t> all;
    for (const auto& list : taken)
        all.insert(list.begin(), list.end());
    ASSERT_EQ(all.size(), static_cast<size_t>(THREADS * EACH));
    // With 4000 distinct ids, a span of 3999 between the smallest and largest means the run has no
    // gaps.
    EXPECT_EQ(*all.rbegin() - *all.begin(), THREADS * EACH - 1);
}
