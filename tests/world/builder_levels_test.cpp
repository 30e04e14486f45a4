// Every room of every built-in level builds, its ground stays inside the
// room, and the level's hero room holds the one hero.
#include <gtest/gtest.h>

#include "actors/level_bodies.h"
#include "room_test_world.h"
#include "world/level_grid.h"
#include "world/level_parser.h"
#include "world/level_table.h"
#include "world/room.h"
#include "world/room_builder.h"

namespace {

constexpr float EDGE = 1e-3f;

TEST(BuiltinLevelRooms, EveryRoomBuildsAndTheHeroRoomHoldsTheHero) {
    const LevelTable table = make_level_table();
    for (int32_t number = FIRST_BUILTIN_LEVEL; number < LEVEL_COUNT; ++number) {
        SCOPED_TRACE(number);
        const LevelText text = level_text(table, number);
        const LevelLayout layout = read_level_layout(text);
        const RoomSize size = parse_room_size(text);
        const GridSize grid = measure_grid(text);
        ASSERT_GT(size.across, 0);
        ASSERT_GT(size.down, 0);
        TestWorld_c world;
        int heroes = 0;
        int32_t rooms_with_objects = 0;
        // One column and one row past a grid that divides evenly still build.
        for (int32_t row = 0; row <= grid.height / size.down; ++row) {
            for (int32_t column = 0; column <= grid.width / size.across; ++column) {
                Room_c room(room_index(column, row), heroes > 0, layout, &world);
                heroes += room.holds_hero() ? 1 : 0;
                rooms_with_objects += room.object_count() > 0 ? 1 : 0;
                for (const auto& object : room.statics()) {
                    if (object->kind_code() != KIND_STATIC_BODY)
                        continue;
                    ASSERT_GE(object->box().min.x, room.bounds().min.x - EDGE);
                    ASSERT_LE(object->box().max.x, room.bounds().max.x + EDGE);
                    ASSERT_GE(object->box().min.y, room.bounds().min.y - EDGE);
                    ASSERT_LE(object->box().max.y, room.bounds().max.y + EDGE);
                }
            }
        }
        EXPECT_EQ(heroes, 1);
        EXPECT_GT(rooms_with_objects, 0);

        const int32_t hero_room = find_hero_room(text);
        ASSERT_GE(hero_room, 0);
        Room_c room(hero_room, false, text, &world); // the text read afresh
        EXPECT_TRUE(room.holds_hero());
        EXPECT_EQ(room.actors().back()->kind_code(), KIND_HERO); // the hero comes last
    }
}

} // namespace
