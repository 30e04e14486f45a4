// The hero stays in the world he plays in: the survive levels are arenas
// closed all round, so whatever the guards do to him he ends inside the grid,
// and a hero who flew out of every room's bounds goes on being simulated.
#include "actors/character.h"
#include "app/headless/headless_runner.h"
#include "support/fake_world.h"
#include "support/object_access.h"
#include "world/level_grid.h"
#include "world/level_parser.h"
#include "world/level_table.h"
#include "world/room.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct GridBox {
    float width = 0.0f;
    float height = 0.0f;
};

GridBox grid_box(int32_t level) {
    LevelTable table = make_level_table();
    LevelText text = level_text(table, level);
    RoomSize rooms = parse_room_size(text);
    GridSize grid = measure_grid(text);
    return {static_cast<float>(grid.width) * cell_width(rooms),
            static_cast<float>(grid.height) * cell_height(rooms)};
}

} // namespace

// Before walls held, a guard's blow slid the stunned hero through the arena's
// wall within a few seconds, and he fell for ever.
TEST(HeroInWorld, SurviveArenasKeepTheHeroInside) {
    const int32_t levels[] = {2, 5, 8, 11, 14, 17};
    const SimBot bots[] = {SimBot::Right, SimBot::Fight};
    for (int32_t level : levels) {
        GridBox box = grid_box(level);
        ASSERT_GT(box.width, 0.0f) << level;
        for (SimBot bot : bots) {
            SimOptions options;
            options.level = level;
            options.steps = 1200;
            options.bot = bot;
            SimReport report = run_simulation(options);
            SCOPED_TRACE(::testing::Message()
                         << "level " << level << ", bot " << sim_bot_name(bot));
            ASSERT_TRUE(report.hero_found);
            EXPECT_GT(report.hero_x, 0.0f);
            EXPECT_LT(report.hero_x, box.width);
            EXPECT_GT(report.hero_y, 0.0f);
            EXPECT_LT(report.hero_y, box.height);
        }
    }
}

// Rooms exist only from the top row and the left column on, so a hero above
// the top of an open level stays in his last room. That room keeps stepping
// him when the view has left it, or he would hang in the air.
TEST(HeroInWorld, TheHerosRoomRunsOutOfView) {
    struct Case {
        int32_t kind;
        bool active_out_of_view;
    };
    const Case cases[] = {{KIND_HERO, true}, {KIND_CHARACTER, false}};
    for (const Case& c : cases) {
        FakeWorld_c world;
        Room_c room(0, false, LevelText{}, &world);
        auto figure = std::make_unique<Character_c>(5.0f, -25.0f, 1.0f, ColourFloats{1, 1, 1, 1},
                                                    ColourFloats{0, 0, 0, 0});
        set_kind_of(*figure, c.kind);
        room.receive_actor(std::move(figure));
        room.set_view(Vec3(0.0f, -50.0f), Vec3(16.0f, -40.0f));
        EXPECT_FALSE(room.visible()) << c.kind;
        EXPECT_EQ(room.active(), c.active_out_of_view) << c.kind;
        if (!c.active_out_of_view)
            continue;
        float before = room.actors().back()->box().min.y;
        for (int i = 0; i < 30; ++i)
            room.step(1.0f / 60.0f);
        EXPECT_GT(room.actors().back()->box().min.y, before + 0.5f) << "falls";
    }
}
