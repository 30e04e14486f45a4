/*
 * Feeds small level texts to the parsers and checks what each one reads. parse_room_size reads the
 * first line, find_grid_start skips it and any header lines to reach the grid, parse_level_header
 * gathers messages and objective keys, and read_objective gives the objective with its seconds as
 * a float. Each table row's name goes into the failure message, so a failing case can be found.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/level_fixtures.h"
#include "world/level_parser.h"

namespace {

struct RoomSizeCase {
    const char* name;
    std::string text;
    int32_t across;
    int32_t down;
};

TEST(ParseRoomSize, ReadsTheFirstLine) {
    // Going by these rows, a number that is missing or does not start with a digit reads as 0
    // while the other is still read ("x 3" gives 0 and 3), a minus sign counts as a non-digit, and
    // a number too large saturates: 99999999999 gives INT32_MAX.
    const RoomSizeCase cases[] = {
        {"built-in style", "6 3\r\n0:hi\r\n", 6, 3},
        {"tabs and spaces", "4\t 2\n", 4, 2},
        {"rest of the line ignored", "12 34 extra words\n", 12, 34},
        {"empty text", "", 0, 0},
        {"no second number", "7", 7, 0},
        {"not a number first", "x 3\n", 0, 3},
        {"sign is not a digit", "-4 2\n", 0, 2},
        {"too many digits saturate", "99999999999 1\n", INT32_MAX, 1},
    };
    for (const RoomSizeCase& c : cases) {
        const RoomSize size = parse_room_size(text_of(c.text));
        EXPECT_EQ(size.across, c.across) << c.name;
        EXPECT_EQ(size.down, c.down) << c.name;
    }
}

TEST(FindGridStart, SkipsTheFirstLineAndTheHeader) {
    const std::string no_header = "6 3\r\nXX\r\n";
    const GridStart bare = find_grid_start(text_of(no_header));
    EXPECT_EQ(bare.line, 2);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bare.grid.bytes), bare.grid.count),
              "XX\r\n");

    const std::string header = "6 3\r\n0:hello\r\nK:4\r\nQ:unknown key\r\n X\r\n";
    const GridStart start = find_grid_start(text_of(header));
    EXPECT_EQ(start.line, 5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(start.grid.bytes), start.grid.count),
              " X\r\n");
}

TEST(FindGridStart, TextThatEndsInTheHeaderHasNoGrid) {
    // Texts that stop in the first line or a header line, with or without a final line feed, give
    // an empty grid.
    for (const std::string text : {"6 3", "6 3\r\n", "6 3\r\nK:4", "6 3\r\nK:4\r\n", ""}) {
        EXPECT_EQ(find_grid_start(text_of(text)).grid.count, 0) << text;
    }
}

struct HeaderCase {
    const char* name;
    std::string header; // lines after "6 3\n", before the grid line "XX\n"
    uint32_t flags;
    int32_t seconds;
    int32_t kill_target;
    std::vector<std::string> messages;
};

TEST(ParseLevelHeader, ReadsMessagesAndObjective) {
    // Messages are indexed by their key digit, and gaps are filled with empty strings. Lines with
    // the same key join, and an escaped n or N becomes a line break. Any other escape drops both
    // bytes, and a backslash after a backslash starts the escape again, so a, \, \, n, b gives
    // "a\nb". S and C set their flag and seconds, and the last seconds win.
    const HeaderCase cases[] = {
        {"no header", "", 0, 0, 0, {}},
        {"kill target",
         "0:Kill 4 guards and make your exit\r\nK:4\r\n",
         0,
         0,
         4,
         {"Kill 4 guards and make your exit"}},
        {"key 1 before key 0", "1:second\n", 0, 0, 0, {"", "second"}},
        {"key 0 fills in later", "1:b\n0:a\n", 0, 0, 0, {"a", "b"}},
        {"two lines of one key join", "0:ab\n0:cd\n", 0, 0, 0, {"abcd"}},
        {"line break escape", "3:Press P\\nto pause\n", 0, 0, 0, {"", "", "", "Press P\nto pause"}},
        {"capital N breaks too", "0:a\\Nb\n", 0, 0, 0, {"a\nb"}},
        {"unknown escape drops both", "0:a\\qb\n", 0, 0, 0, {"ab"}},
        {"second backslash renews the escape", "0:a\\\\nb\n", 0, 0, 0, {"a\nb"}},
        {"backslash at the end of the line", "0:ab\\\r\n", 0, 0, 0, {"ab"}},
        {"message ends at a tab", "0:ab\tcd\n", 0, 0, 0, {"ab"}},
        {"empty message", "0:\n", 0, 0, 0, {""}},
        {"digits followed by a letter", "K:12x\n", 0, 0, 12, {}},
        {"kill without digits", "K:\n", 0, 0, 0, {}},
        {"survive alone", "S:\n", LEVEL_FLAG_SURVIVE, 0, 0, {}},
        {"survive", "S:30\n", LEVEL_FLAG_SURVIVE, 30, 0, {}},
        {"chase", "C:60\n", LEVEL_FLAG_CHASE, 60, 0, {}},
        {"demo ignores the rest", "D:whatever 5\n", LEVEL_FLAG_DEMO, 0, 0, {}},
        {"passive guards", "N:\n", LEVEL_FLAG_PASSIVE_GUARDS, 0, 0, {}},
        {"unknown key is skipped", "Z:9\nK:3\n", 0, 0, 3, {}},
        {"flags add up, last seconds win",
         "S:30\nC:10\n",
         LEVEL_FLAG_SURVIVE | LEVEL_FLAG_CHASE,
         10,
         0,
         {}},
    };
    for (const HeaderCase& c : cases) {
        // The "0:" line after the first grid row must not become a message, so the header has to
        // end at the grid.
        const std::string text = "6 3\n" + c.header + "XX\n0:in the grid\nXX\n";
        const LevelInfo info = parse_level_header(text_of(text));
        EXPECT_EQ(info.flags, c.flags) << c.name;
        EXPECT_EQ(info.seconds, c.seconds) << c.name;
        EXPECT_EQ(info.kill_target, c.kill_target) << c.name;
        EXPECT_EQ(info.messages, c.messages) << c.name;
    }
}

TEST(ParseLevelHeader, StopsAtTheEndOfAHeaderOnlyText) {
    // The text ends inside "K:7" with no line feed, and the 7 is still read.
    const LevelInfo info = parse_level_header(text_of("6 3\r\n0:Kill\r\nK:7"));
    EXPECT_EQ(info.kill_target, 7);
    ASSERT_EQ(info.messages.size(), 1u);
    EXPECT_EQ(info.messages[0], "Kill");
}

TEST(ReadObjective, KeepsTheObjectiveAsFloatSeconds) {
    const LevelObjective survive = read_objective(text_of("6 3\r\n0:x\r\nS:30\r\nXX\r\n"));
    EXPECT_EQ(survive.flags, LEVEL_FLAG_SURVIVE);
    EXPECT_FLOAT_EQ(survive.seconds, 30.0f);
    EXPECT_EQ(survive.kill_target, 0);

    // With only a K line, the flags stay 0.
    const LevelObjective kill = read_objective(text_of("5 3\r\nK:37\r\nXX\r\n"));
    EXPECT_EQ(kill.flags, 0u);
    EXPECT_EQ(kill.kill_target, 37);
}

} // namespace
