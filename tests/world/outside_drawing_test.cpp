// Around the built rooms the screen shows sky (one room-sized tile for every
// place no visible room covers, above the grid too) and, below the top,
// ground beyond the grid's sides and under it: nothing is left unpainted.
// Within a room, trees stand behind figures and signs.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "actors/level_bodies.h"
#include "actors/tree.h"
#include "render/null_backend.h"
#include "render/renderer.h"
#include "support/level_fixtures.h"
#include "world/outside_drawing.h"
#include "world/room.h"

namespace {

const float CLOUDS[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};

// The triangles a drawing batched.
template <typename Draw> int32_t primitives(Draw draw) {
    NullBackend_c backend;
    Renderer_c renderer(backend, false);
    draw(renderer);
    return renderer.poly_count;
}

} // namespace

TEST(OutsideDrawing, SkyFillsEveryRoomPlaceNoVisibleRoomCovers) {
    // Columns -1 ... 2 and rows -1 ... 2: sixteen room places, one of them
    // above-left of the grid's corner.
    const Vec3 view_min(-8.0f, -5.0f), view_max(40.0f, 25.0f);
    auto sky = [&](const std::vector<RoomHandle>& rooms) {
        return primitives(
            [&](Renderer_c& r) { draw_open_sky(r, rooms, view_min, view_max, CLOUDS); });
    };
    const int32_t open = sky({});
    ASSERT_GT(open, 0);
    ASSERT_EQ(open % 16, 0);
    const int32_t per_tile = open / 16;

    auto shown = std::make_shared<Room_c>(0, false, LevelText{}, nullptr);
    shown->set_view(shown->bounds().min, shown->bounds().max);
    auto hidden = std::make_shared<Room_c>(1, false, LevelText{}, nullptr);
    hidden->set_view(Vec3(500.0f, 500.0f), Vec3(516.0f, 510.0f)); // out of view
    EXPECT_EQ(sky({shown}), 15 * per_tile) << "a visible room paints its own place";
    EXPECT_EQ(sky({shown, hidden}), 15 * per_tile) << "a room not in view paints nothing";

    // A camera gone astray paints nothing rather than millions of tiles.
    const float nan = std::nanf("");
    for (const auto& view : {std::pair{Vec3(-1e9f, 0.0f), Vec3(1e9f, 10.0f)},
                             std::pair{Vec3(nan, nan), Vec3(nan, nan)}}) {
        EXPECT_EQ(primitives([&](Renderer_c& r) {
                      draw_open_sky(r, {}, view.first, view.second, CLOUDS);
                  }),
                  0);
    }
}

TEST(OutsideDrawing, GroundLiesBeyondTheSidesAndUnderTheGridButNotAboveIt) {
    // 12 x 3 cells of 16/6 x 10/3 units: a grid 32 wide and 10 tall.
    const TestLevel level("6 3", {}, {"            ", "X  H       X", "XXXXXXXXXXXX"});
    const LevelEdges_c edges(level.text());
    ASSERT_TRUE(edges.known());
    const struct {
        const char* name;
        Vec3 min, max;
        bool ground;
    } cases[] = {
        {"inside the grid", {2, 2}, {30, 8}, false},
        {"above the top, past both sides", {-20, -30}, {60, -1}, false},
        {"past the right side, below the top", {28, 2}, {40, 8}, true},
        {"past the left side, below the top", {-6, 2}, {4, 8}, true},
        {"under the bottom", {10, 8}, {20, 14}, true},
    };
    for (const auto& c : cases) {
        int32_t drawn =
            primitives([&](Renderer_c& r) { draw_outer_ground(r, edges, c.min, c.max); });
        EXPECT_EQ(drawn > 0, c.ground) << c.name << ": " << drawn;
    }
}

// A tree kept among the statics is drawn with the plants, behind the
// figures and the signs: in front, it hid guards and sign texts.
TEST(RoomDrawing, EveryTreeIsDrawnBehindTheFiguresAndSigns) {
    auto room_with = [](bool tree_among_statics) {
        auto room = std::make_shared<Room_c>(0, false, LevelText{}, nullptr);
        room->set_view(room->bounds().min, room->bounds().max);
        if (tree_among_statics)
            room->add_static(std::make_unique<Tree_c>(4.0f, 2.0f, 2.0f, 3.0f, 2));
        room->add_static(std::make_unique<Block_c>(0.0f, 8.0f, 16.0f, 2.0f));
        return room;
    };
    const auto with_tree = room_with(true);
    const auto without = room_with(false);
    auto statics = [](const Room_c& room) {
        return primitives([&](Renderer_c& r) { room.draw_statics(r); });
    };
    auto plants = [](const Room_c& room) {
        return primitives([&](Renderer_c& r) { room.draw_plants(r); });
    };
    EXPECT_EQ(statics(*with_tree), statics(*without)) << "the statics pass leaves the tree out";
    EXPECT_GT(plants(*with_tree), plants(*without)) << "the plants pass draws it";
}
