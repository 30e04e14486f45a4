/*
 * Checks how the grid part of a level text is read: its measured width and height, the line it
 * starts on, the room of the first hero, single cells, and which cells count as ground. Most tests
 * are tables of strings passed through text_of and checked against expected numbers. Measured
 * height is also compared with grid_lines, so the two readers must agree on which lines belong to
 * the grid.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/level_fixtures.h"
#include "world/level_grid.h"
#include "world/level_parser.h"

namespace {

struct MeasureCase {
    const char* name;
    std::string grid; // after "6 3\r\nK:1\r\n"
    int32_t width;
    int32_t height;
};

TEST(MeasureGrid, CountsTerminatedLines) {
    const MeasureCase cases[] = {
        {"CR LF lines", "XXX\r\nX X\r\n", 3, 2},
        {"LF lines", "XXXX\nX\n", 4, 2},
        {"last line without a line feed is lost", "XX\r\nXXXXXX", 2, 1},
        {"trailing empty lines count", "XX\r\n\r\n\r\n", 2, 3},
        {"zero byte ends the grid", std::string("XX\nXXXXX\n\0XXXXXXX\nX\n", 21), 5, 2},
        {"widest line wins", "X\nXXXXXXX\nXX\n", 7, 3},
        {"non-printable bytes are not counted", "X\tX\x7fX\n", 3, 1},
        {"no grid", "", 0, 0},
    };
    for (const MeasureCase& c : cases) {
        const std::string text = "6 3\r\nK:1\r\n" + c.grid;
        const GridSize size = measure_grid(text_of(text));
        EXPECT_EQ(size.width, c.width) << c.name;
        EXPECT_EQ(size.height, c.height) << c.name;
        // grid_lines must give one entry per counted line, so an unterminated last line is dropped
        // here too.
        EXPECT_EQ(static_cast<int32_t>(grid_lines(text_of(text)).size()), c.height) << c.name;
    }
}

TEST(MeasureGrid, ANoHeaderGridStartsOnLineTwo) {
    const std::string text = "4 2\r\nXXXX\r\nX  X\r\n";
    EXPECT_EQ(find_grid_start(text_of(text)).line, 2);
    const GridSize size = measure_grid(text_of(text));
    EXPECT_EQ(size.width, 4);
    EXPECT_EQ(size.height, 2);
}

// Every line is 20 bytes wide, with the hero on the last line at the given column; column must lie
// in 0 to 19 to keep that width.
std::string rows_with_hero(int32_t column, int32_t row) {
    std::string grid;
    for (int32_t r = 0; r < row; ++r) {
        grid += std::string(20, ' ') + "\r\n";
    }
    return grid + std::string(column, ' ') + "H" + std::string(19 - column, ' ') + "\r\n";
}

TEST(FindHeroRoom, NamesTheRoomOfTheFirstHero) {
    struct Case {
        const char* name;
        std::string text;
        int32_t room;
    };
    // The room number is room column plus 100 times room row. At 6 cells by 3 rows a room, column
    // 13 and row 4 give 13/6 = 2 and 4/3 = 1, so 102.
    const Case cases[] = {
        {"column 13 row 4 at 6 x 3", "6 3\r\n0:hi\r\nK:2\r\n" + rows_with_hero(13, 4), 102},
        {"top-left room", "6 3\r\n" + rows_with_hero(0, 0), 0},
        {"first hero wins", "4 2\r\n H  \r\n   H\r\n", 0},
        {"room column and row", "4 2\r\n" + rows_with_hero(19, 5), 4 + 100 * 2},
        {"no hero", "6 3\r\nXXXX\r\n", -1},
        {"hero after a zero byte", std::string("6 3\r\nXX\r\n\0H\r\n", 13), -1},
        {"hero on a last line without line feed", "6 3\r\nXX\r\n  H", -1},
        {"hero in the header is not in the grid", "6 3\r\nH:x\r\nXX\r\n", -1},
        {"zero cells per room", "0 3\r\nH\r\n", -1},
        {"zero rows per room", "6 0\r\nH\r\n", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(find_hero_room(text_of(c.text)), c.room) << c.name;
    }
}

TEST(CellAt, ReadsCellsAndRefusesEverythingOutside) {
    // The widest line, CDEF, sets width 4. The cells missing from AB read as spaces, and byte 0xC3
    // must come back as 195 rather than a negative char.
    const std::string text = "4 2\r\nK:1\r\nAB\r\nCDEF\r\nG\xC3HI\r\n";
    const GridStart start = find_grid_start(text_of(text));
    const GridSize size = measure_grid(text_of(text));
    ASSERT_EQ(size.width, 4);
    ASSERT_EQ(size.height, 3);
    struct Case {
        const char* name;
        int32_t column;
        int32_t row;
        int32_t cell;
    };
    const Case cases[] = {
        {"first cell", 0, 0, 'A'},
        {"middle", 2, 1, 'E'},
        {"last cell", 3, 2, 'I'},
        {"byte above 127 stays positive", 1, 2, 0xC3},
        {"past the end of a short line", 2, 0, ' '},
        {"far past a short line", 3, 0, ' '},
        {"negative column", -1, 0, -1},
        {"negative row", 0, -1, -1},
        {"column equal to the width", 4, 0, -1},
        {"row equal to the height", 0, 3, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cell_at(start.grid, size.width, size.height, c.column, c.row), c.cell) << c.name;
    }
}

TEST(CellAt, StaysInsideATextShorterThanTheSizeItIsGiven) {
    // The second line has no line feed and holds one byte, so even with a claimed 10 x 10 size,
    // cell (1,1) and anything past the text read as -1. A short line that is terminated reads as
    // spaces instead.
    const std::string grid = "XX\r\nX";
    EXPECT_EQ(cell_at(text_of(grid), 10, 10, 0, 1), 'X');
    EXPECT_EQ(cell_at(text_of(grid), 10, 10, 1, 1), -1);
    EXPECT_EQ(cell_at(text_of(grid), 10, 10, 0, 5), -1);
    EXPECT_EQ(cell_at(LevelText{}, 10, 10, 0, 0), -1);
}

TEST(IsSolidCell, OnlyBlocksPlantsAndMoundsAreGround) {
    for (char cell : std::string("X'-.TA")) {
        EXPECT_TRUE(is_solid_cell(static_cast<unsigned char>(cell))) << cell;
    }
    for (char cell : std::string(" GBCHEx0123456789a#\r")) {
        EXPECT_FALSE(is_solid_cell(static_cast<unsigned char>(cell))) << cell;
    }
    // -1, the value cell_at returns outside the grid, is never ground.
    EXPECT_FALSE(is_solid_cell(-1));
}

} // namespace
