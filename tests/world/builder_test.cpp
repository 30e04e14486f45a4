// Building a room from the level grid: what each cell makes, the ground's
// edging strips, the level flags on the figures, block merging and the order
// of the lists.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actors/character.h"
#include "actors/level_bodies.h"
#include "actors/sign.h"
#include "actors/strip.h"
#include "room_test_world.h"
#include "support/object_access.h"
#include "world/room.h"

namespace {

// At 6 x 3 cells per room a cell is 16/6 wide and 10/3 high.
constexpr float W = 16.0f / 6.0f;
// With W above, a grid cell spans about 2.667 by 3.333 units, so six cells make a room exactly 16
// wide and the second room column starts at x = 16.
constexpr float H = 10.0f / 3.0f;
// Tolerance for positions built from the fractional cell sizes.
constexpr float NEAR = 1e-4f;

// Builds one room from a level of 6 x 3 cells per room; members initialise in declaration order,
// so world and level exist before room reads the level text and hands the world to every object it
// makes. The default header K:1 makes a kill level, and hero_placed tells the builder a hero
// already exists elsewhere.
struct Built {
    Built(const std::vector<std::string>& grid, int32_t index = 0,
          const std::vector<std::string>& header = {"K:1"}, bool hero_placed = false)
        : level("6 3", header, grid), room(index, hero_placed, level.text(), &world) {}
    TestWorld_c world;
    TestLevel level;
    Room_c room;
};

// Counts the objects whose kind code equals kind; 0 for an empty list.
int count_kind(const ObjectList& list, int32_t kind) {
    int n = 0;
    for (const auto& object : list)
        n += object->kind_code() == kind ? 1 : 0;
    return n;
}

// Collects the room's static objects that are blocks, keeping list order, so a test can take the
// first block as found[0].
std::vector<Block_c*> blocks(const Room_c& room) {
    std::vector<Block_c*> found;
    for (const auto& object : room.statics())
        if (auto* block = dynamic_cast<Block_c*>(object.get()))
            found.push_back(block);
    return found;
}

// Returns the first object of the list that is a T, or nullptr when none is.
template <typename T> T* first_of(const ObjectList& list) {
    for (const auto& object : list)
        if (auto* found = dynamic_cast<T*>(object.get()))
            return found;
    return nullptr;
}

// One merge scenario: the grid, how many blocks it must give, and the geometry of the first block
// found.
struct MergeCase {
    const char* what;
    std::vector<std::string> grid;
    size_t block_count;
    // The first block: top-left corner, size, and texture coordinates of
    // its bottom-right vertex.
    float x, y, width, height, u, v;
};

// Texture coordinates count cells: a block three cells wide and two high gets u = 3, v = 2, so the
// texture repeats once per cell.
TEST(MergeBlocks, RunsAndEqualRowsBecomeOneBlockWithRepeatingTexture) {
    const MergeCase cases[] = {
        {"XXX in the top row", {"XXX   ", "      ", "      "}, 1, 0, 0, 3 * W, H, 3, 1},
        {"XXX in two rows", {"XXX   ", "XXX   ", "      "}, 1, 0, 0, 3 * W, 2 * H, 3, 2},
        {"XX over X stays two blocks", {"XX    ", "X     ", "      "}, 2, 0, 0, 2 * W, H, 2, 1},
        {"a full and a top-half block stay apart", {"X'    "}, 2, 0, 0, W, H, 1, 1},
        {"two top halves merge", {"''    "}, 1, 0, 0, 2 * W, H / 2, 2, 1},
        {"middle halves below each other do not meet",
         {"-     ", "-     "},
         2,
         0,
         H / 4,
         W,
         H / 2,
         1,
         1},
        {"a run of the second room column", {"      XXXX"}, 1, 16, 0, 4 * W, H, 4, 1},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the last case lies in the second room column (x = 6 cells × W = 16), so it is built
        // as room 1; the others use room 0.
        const bool second_column = c.x >= 16.0f;
        Built built(c.grid, second_column ? 1 : 0);
        const std::vector<Block_c*> found = blocks(built.room);
        ASSERT_EQ(found.size(), c.block_count);
        // Vertex 0 is the top-left and vertex 2 the bottom-right corner, so their differences give
        // width and height; for the middle halves y = H/4 centres a half-high block in its cell.
        const Block_c& a = *found[0];
        EXPECT_NEAR(a.world_vertices[0].x, c.x, NEAR);
        EXPECT_NEAR(a.world_vertices[0].y, c.y, NEAR);
        EXPECT_NEAR(a.world_vertices[2].x - a.world_vertices[0].x, c.width, NEAR);
        EXPECT_NEAR(a.world_vertices[2].y - a.world_vertices[0].y, c.height, NEAR);
        EXPECT_NEAR(a.box().max.x, c.x + c.width, NEAR);
        EXPECT_FLOAT_EQ(a.tex_coords[0], 0.0f);
        EXPECT_FLOAT_EQ(a.tex_coords[4], c.u);
        EXPECT_FLOAT_EQ(a.tex_coords[5], c.v);
        // Blocks are static: zero mass.
        EXPECT_FLOAT_EQ(a.mass, 0.0f);
    }
}

struct EdgeCase {
    const char* what;
    char above; // the cell above a full block in the room's second row
    // Strips expected on the block: 2 (shade and grass) or 0.
    int top_strips;
};

TEST(EdgeStrips, TopStripsOnlyUnderOpenCells) {
    const EdgeCase cases[] = {
        {"space", ' ', 2}, {"guard", 'G', 2}, {"crate", 'C', 2},      {"mound", 'A', 0},
        {"tree", 'T', 0},  {"block", 'X', 0}, {"half block", '.', 0},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Solid below, so the block itself gets no bottom strip; a "T" on
        // the top row gets none either (outside the grid above, solid below).
        Built built({std::string(1, c.above) + "     ", "X     ", "X     "});
        // Only the second row's block can get top strips, so the count is 2 when the cell above
        // counts as open (space, guard, crate) and 0 when a mound, tree, block or half block
        // covers it.
        EXPECT_EQ(count_kind(built.room.statics(), KIND_STRIP), c.top_strips);
    }
}

// A lone full block with open cells above and below gets three strips.
TEST(EdgeStrips, ShadeGrassAndBottomShadeGeometry) {
    Built built({"      ", "X     ", "      "});
    std::vector<Strip_c*> strips;
    for (const auto& object : built.room.statics())
        if (auto* strip = dynamic_cast<Strip_c*>(object.get()))
            strips.push_back(strip);
    ASSERT_EQ(strips.size(), 3u);
    // Sorted by kind the strips keep their build order: shade, grass, bottom shade.
    struct Expect {
        float y, height;
        int32_t texture;
        uint32_t colour;
    };
    // Shade and grass hang from the block's top edge at y = H over a tenth of a cell (0.333); the
    // bottom shade fills the cell's last tenth, from 2H − 0.1H ≈ 6.333 to 2H ≈ 6.667.
    const Expect expect[] = {{H + 0.1f * H, -0.1f * H, 23, 0x600000ffu},
                             {H, -0.1f * H, 22, 0xffffffffu},
                             {2 * H - 0.1f * H, 0.1f * H, 23, 0x600000ffu}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Every strip spans the block's cell across, 0 to W ≈ 2.667.
        EXPECT_NEAR(strips[i]->box().min.x, 0.0f, NEAR);
        EXPECT_NEAR(strips[i]->box().max.x, W, NEAR);
        EXPECT_NEAR(strips[i]->box().min.y, expect[i].y, NEAR);
        EXPECT_NEAR(strips[i]->box().max.y - strips[i]->box().min.y, expect[i].height, NEAR);
        EXPECT_EQ(strips[i]->texture, expect[i].texture);
        EXPECT_EQ(strips[i]->colour, expect[i].colour);
        EXPECT_FLOAT_EQ(strips[i]->tex_coords[2][0], 5.0f); // u right
        EXPECT_FLOAT_EQ(strips[i]->tex_coords[1][1], 1.0f); // v bottom
    }
}

TEST(EdgeStrips, NeighboursAreLookedUpInTheWholeGrid) {
    // Room 100's top row lies under room 0's bottom row.
    Built open_above({"      ", "      ", "      ", "X     ", "X     ", "X     "}, 100);
    // Room 0's bottom row is empty, so room 100's first block is open above and gets shade and
    // grass; the blocks under it have ground above.
    EXPECT_EQ(count_kind(open_above.room.statics(), KIND_STRIP), 2);
    Built ground_above({"      ", "      ", "X     ", "X     ", "X     ", "X     "}, 100);
    // Now room 0's bottom row is ground, so no block of room 100 gets a strip.
    EXPECT_EQ(count_kind(ground_above.room.statics(), KIND_STRIP), 0);
    // The grid's top row has nothing above it and the bottom row nothing below.
    Built top_row({"X     "});
    // A single-row grid has nothing above or below its block, so no strips.
    EXPECT_EQ(count_kind(top_row.room.statics(), KIND_STRIP), 0);
}

TEST(BuildCells, TreeMakesAPlantAndABlockWithStrips) {
    Built built({"      ", "  T   ", "XXXXXX"});
    EXPECT_EQ(count_kind(built.room.plants(), KIND_TREE) +
                  count_kind(built.room.statics(), KIND_TREE),
              1);
    const std::vector<Block_c*> found = blocks(built.room);
    // The tree's block absorbs the equally wide cell below it; the row's
    // runs to either side stay apart.
    ASSERT_EQ(found.size(), 3u);
    // found[0] is the tree's block: column 2, from y = H down to 3H, two cells high.
    EXPECT_NEAR(found[0]->world_vertices[0].x, 2 * W, NEAR);
    EXPECT_NEAR(found[0]->world_vertices[0].y, H, NEAR);
    EXPECT_NEAR(found[0]->world_vertices[2].y, 3 * H, NEAR);
    // Shade and grass above the tree's block; the row below gets them where open.
    EXPECT_EQ(count_kind(built.room.statics(), KIND_STRIP), 2 + 2 * 5);
}

TEST(BuildCells, CrateSitsInTheCellsTopLeftCorner) {
    Built built({"      ", "      ", "    C "});
    Crate_c* crate = first_of<Crate_c>(built.room.actors());
    ASSERT_NE(crate, nullptr);
    // The crate is 1.8667 units (0.7 W) wide and its position is its centre: the cell's top-left
    // corner (4W, 2H) plus half its width, 0.9333, on each axis.
    EXPECT_NEAR(crate->local_vertices[1].x - crate->local_vertices[0].x, 1.8667f, 1e-3f);
    EXPECT_NEAR(crate->position.x, 4 * W + 0.9333f, 1e-3f);
    EXPECT_NEAR(crate->position.y, 2 * H + 0.9333f, 1e-3f);
    // Crates are movable bodies, unlike the massless blocks.
    EXPECT_GT(crate->mass, 0.0f);
}

TEST(BuildCells, MoundExitAndSign) {
    // Mound at column 0, exit at 2, sign 0 at 4, sign 5 at 5; the escaped \n in the header becomes
    // a real line break in the sign's text.
    Built built({"A E 05"}, 0, {"0:Hello\\nthere", "K:1"});
    EXPECT_EQ(count_kind(built.room.actors(), KIND_STATIC_BODY), 1); // the mound
    EXPECT_EQ(count_kind(built.room.statics(), KIND_EXIT), 1);
    Sign_c* sign = first_of<Sign_c>(built.room.statics());
    ASSERT_NE(sign, nullptr); // "5" has no message and builds nothing
    EXPECT_EQ(count_kind(built.room.statics(), KIND_SIGN), 1);
    EXPECT_EQ(sign->text, "Hello\nthere");
    // Letters are a fifth of the cell height: 0.2 × 3.333 ≈ 0.667.
    EXPECT_NEAR(sign->character_size, 0.2f * H, NEAR);
}

// A sign's text is a fifth of the cell height, but never smaller than on
// the levels of three rows a room: readable on five rows too.
TEST(BuildCells, SignsKeepAReadableSizeOnSmallCells) {
    // Cell height is 10 divided by the rows per room: 6 3 gives 3.333 and letters 0.667; 7 5 gives
    // 2, whose fifth 0.4 is raised to 0.667; 4 2 gives 5 and letters 1.0.
    const struct {
        const char* room_size;
        float size;
    } cases[] = {{"6 3", 0.2f * 10.0f / 3.0f}, {"7 5", 0.2f * 10.0f / 3.0f}, {"4 2", 0.2f * 5.0f}};
    for (const auto& c : cases) {
        const TestLevel level(c.room_size, {"0:Hello", "K:1"}, {"0      ", "XXXXXXX"});
        // No world is passed here, and the sign still builds.
        Room_c room(0, false, level.text(), nullptr);
        Sign_c* sign = first_of<Sign_c>(room.statics());
        ASSERT_NE(sign, nullptr) << c.room_size;
        EXPECT_NEAR(sign->character_size, c.size, NEAR) << c.room_size;
    }
}

TEST(BuildCells, EveryObjectKnowsItsWorld) {
    // The first two rows hold one cell of every kind the builder makes, with a message so that
    // sign 0 builds.
    Built built({"HGBCAT", "XE'-.0", "XXXXXX"}, 0, {"0:Hi"});
    for (const ObjectList* list :
         {&built.room.plants(), &built.room.actors(), &built.room.statics()})
        for (const auto& object : *list)
            EXPECT_EQ(object->world_context(), &built.world) << "kind " << object->kind_code();
}

TEST(BuildHero, OnlyTheFirstHeroIsBuilt) {
    // The second H, at column 3, is skipped rather than built as a plain character.
    Built twice({"H  H  ", "      ", "XXXXXX"});
    EXPECT_EQ(count_kind(twice.room.actors(), KIND_HERO), 1);
    EXPECT_EQ(count_kind(twice.room.actors(), KIND_CHARACTER), 0);
    Character_c* hero = twice.room.find_hero();
    ASSERT_NE(hero, nullptr);
    // The head stands 0.5 W ≈ 1.333 across, over the middle of column 0.
    EXPECT_NEAR(points_of(*hero)[PART_HEAD].position.x, 0.5f * W, NEAR); // over the cell's middle
    EXPECT_FLOAT_EQ(hero->death_threshold(), 100.0f);
    EXPECT_EQ(hero->part(PART_HEAD).texture, 14);

    // With a hero already placed, the H cell builds nothing and the room reports no hero.
    Built placed({"H     "}, 0, {"K:1"}, true);
    EXPECT_FALSE(placed.room.holds_hero());
    EXPECT_TRUE(placed.room.actors().empty());
}

struct FlagCase {
    const char* header;
    bool hero_can_throw;
    bool hero_limp;
    bool guard_mortal;
    bool guard_aggressive;
    bool guard_limp;
    bool guard_propeller;
};

TEST(BuildHero, LevelFlagsOnHeroAndGuards) {
    // Kill arms the hero and makes guards mortal; survive and chase disarm the hero and make
    // guards immortal, chase also aggressive; D: leaves the hero able to throw but limp and
    // hatless, and makes guards mortal and limp, without stun display or propeller.
    const FlagCase cases[] = {
        {"K:3", true, false, true, false, false, true},
        {"S:30", false, false, false, false, false, true},
        {"C:30", false, false, false, true, false, true},
        {"D:", true, true, true, false, true, false},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.header);
        // Hero, guard and big guard on the top row, over a full floor.
        Built built({"H G B ", "      ", "XXXXXX"}, 0, {c.header});
        Character_c* hero = built.room.find_hero();
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->can_throw(), c.hero_can_throw);
        EXPECT_EQ(hero->limp(), c.hero_limp);
        EXPECT_EQ(hero->hat().shown, !c.hero_limp);
        std::vector<Character_c*> guards;
        // The hero's kind is KIND_HERO, so only the two guards are collected.
        for (const auto& actor : built.room.actors())
            if (actor->kind_code() == KIND_CHARACTER)
                guards.push_back(dynamic_cast<Character_c*>(actor.get()));
        ASSERT_EQ(guards.size(), 2u);
        // "G" comes first in the grid and keeps its place among equal kinds.
        Character_c& guard = *guards[0];
        Character_c& big = *guards[1];
        EXPECT_EQ(guard.mortal(), c.guard_mortal);
        EXPECT_EQ(guard.mind().aggressive(), c.guard_aggressive);
        EXPECT_EQ(guard.limp(), c.guard_limp);
        EXPECT_EQ(guard.body().shows_stun, !c.guard_limp);
        EXPECT_EQ(guard.hat().propeller, c.guard_propeller);
        EXPECT_EQ(guard.hat().texture, 32);
        // The big red guard takes no level flags and shows no hat.
        EXPECT_TRUE(big.mortal());
        EXPECT_FALSE(big.mind().aggressive());
        EXPECT_FALSE(big.limp());
        EXPECT_FALSE(big.hat().shown);
        EXPECT_GT(big.full_height(), guard.full_height());
    }
}

// Actors come out sorted by kind code from high to low (guard, mound, crate) with the hero
// appended after them all; statics never rise in kind code either.
TEST(BuildOrder, ListsRunInDecreasingKindWithTheHeroLast) {
    Built built({"HCGAT0", "EX.XXX", "XXXXXX"}, 0, {"0:Hi"});
    std::vector<int32_t> actor_kinds;
    for (const auto& actor : built.room.actors())
        actor_kinds.push_back(actor->kind_code());
    EXPECT_EQ(actor_kinds, (std::vector<int32_t>{KIND_CHARACTER, KIND_STATIC_BODY,
                                                 KIND_MOVABLE_BODY, KIND_HERO}));
    for (size_t i = 1; i < built.room.statics().size(); ++i)
        EXPECT_GE(built.room.statics()[i - 1]->kind_code(), built.room.statics()[i]->kind_code());
    // Building a room spawns nothing.
    EXPECT_TRUE(built.room.spawned().empty());
}

struct EmptyCase {
    const char* what;
    std::string room_size;
    int32_t index;
};

TEST(BuildRoom, RoomsOutsideTheGridOrWithoutSizesAreEmpty) {
    // The level is a single 6 x 3 room of ground, so only index 0 lies inside it; 200 is two room
    // rows down, since room 100 lies one row below room 0.
    const EmptyCase cases[] = {
        {"negative index", "6 3", -1},
        {"zero cells across", "0 3", 0},
        {"zero cells down", "6 0", 0},
        {"two columns past the grid", "6 3", 2},
        {"one column past a grid that divides evenly", "6 3", 1},
        {"two rows past the grid", "6 3", 200},
    };
    for (const EmptyCase& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld_c world;
        TestLevel level(c.room_size, {"S:9"}, {"XXXXXX", "XXXXXX", "XXXXXX"});
        Room_c room(c.index, false, level.text(), &world);
        EXPECT_EQ(room.object_count(), 0);
    }
    TestWorld_c world;
    // A default LevelText has no header either, so the objective flags stay 0.
    Room_c without_text(0, false, LevelText{}, &world);
    EXPECT_EQ(without_text.object_count(), 0);
    EXPECT_EQ(without_text.objective_flags(), 0u);
}

TEST(BuildRoom, ShortLinesReadAsEmptyCellsAndFlagsComeFromTheHeader) {
    TestWorld_c world;
    // Row 1 is one cell long, so in room 1 (columns 6 to 11) it reads as empty and rows 0 and 2
    // cannot merge across it.
    TestLevel level("6 3", {"S:9"}, {"XXXXXXXXXXXX", "X", "XXXXXXXXXXXX"});
    Room_c room(1, false, level.text(), &world);
    // S:9 in the header sets the survive flag.
    EXPECT_EQ(room.objective_flags(), LEVEL_FLAG_SURVIVE);
    // Rows 0 and 2 of the second column: two separate runs.
    EXPECT_EQ(blocks(room).size(), 2u);
}

} // namespace
