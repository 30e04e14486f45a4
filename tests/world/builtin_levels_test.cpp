// The twenty built-in levels against the table they were made to:
// titles, objectives, room sizes, grid sizes, header lines word for word, and
// the rules every map keeps (CR LF lines of one length, one hero standing on
// ground, the exit rule, enough guards, nobody's head inside a block, the
// exit reachable through open cells).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/builtin_levels.h"
#include "data/level_titles.h"
#include "world/level_grid.h"
#include "world/level_parser.h"
#include "world/level_table.h"

namespace {

// A level's objective; it picks the header form and which checks apply.
enum class Kind { Kill, Survive, Chase, Fall };

// One row of the table each built-in level must match.
struct Expected {
    int number;
    const char* title;
    Kind kind;
    int32_t value; // kill target or seconds
    // Cells per room across and down.
    int32_t across, down;
    // Size of the whole grid in cells.
    int32_t width, height;
    // Number of sign messages in the header.
    size_t messages;
};

// Level n sits at index n − 1; value is the kill target for Kill, seconds for Survive and Chase,
// and 0 for the fall.
const Expected LEVELS[] = {
    {1, "01 - Kill n Escape", Kind::Kill, 2, 6, 3, 233, 11, 8},
    {2, "02 - Survive", Kind::Survive, 30, 6, 3, 39, 13, 2},
    {3, "03 - Chase", Kind::Chase, 60, 6, 3, 233, 13, 1},
    {4, "04 - Kill n Escape", Kind::Kill, 4, 7, 5, 184, 12, 1},
    {5, "05 - Survive", Kind::Survive, 30, 7, 4, 39, 14, 2},
    {6, "06 - Chase", Kind::Chase, 30, 6, 3, 233, 13, 1},
    {7, "07 - Kill n Escape", Kind::Kill, 6, 7, 5, 184, 12, 1},
    {8, "08 - Survive", Kind::Survive, 30, 4, 2, 39, 14, 2},
    {9, "09 - Chase", Kind::Chase, 10, 6, 3, 343, 12, 1},
    {10, "10 - Kill n Escape", Kind::Kill, 6, 5, 3, 184, 29, 1},
    {11, "11 - Survive", Kind::Survive, 60, 6, 3, 39, 14, 2},
    {12, "12 - Chase", Kind::Chase, 20, 6, 3, 343, 13, 1},
    {13, "13 - Kill n Escape", Kind::Kill, 15, 5, 3, 184, 30, 1},
    {14, "14 - Survive", Kind::Survive, 60, 7, 4, 39, 16, 2},
    {15, "15 - Chase", Kind::Chase, 40, 6, 3, 343, 14, 1},
    {16, "16 - Kill n Escape", Kind::Kill, 36, 5, 3, 184, 30, 1},
    {17, "17 - Survive", Kind::Survive, 60, 7, 4, 39, 15, 2},
    {18, "18 - Chase", Kind::Chase, 40, 6, 3, 343, 13, 1},
    {19, "19 - Kill n Escape", Kind::Kill, 37, 5, 3, 184, 30, 1},
    {20, "20 - Long fall of death", Kind::Fall, 0, 4, 2, 28, 5306, 1},
};

// Rebuilds the header lines as they stand in the text, with \n still a two-character escape; a
// Kill level with value 4 gives "0:Kill 4 guards and make your exit" and "K:4". Level 1 has its
// own eight tutorial messages.
std::vector<std::string> expected_header(const Expected& level) {
    const std::string n = std::to_string(level.value);
    switch (level.kind) {
    case Kind::Kill:
        if (level.number == 1) {
            return {"0:Welcome Fezzle Fighter!",
                    "1:Move with  W\\n         A S D",
                    "2:Hold Shift to move faster",
                    "3:Press P\\nto pause",
                    "4:Hold Control to slow time down\\nand gain the edge in combat",
                    "5:Repel with your hands and feet\\nProtect your Fezzle at all cost!",
                    "6:Use the mouse to aim\\nand throw rocks or shurikens",
                    "7:Now kill 2 guards\\nand make your exit",
                    "K:2"};
        }
        return {"0:Kill " + n + " guards and make your exit", "K:" + n};
    case Kind::Survive:
        return {"0:Use slow-mo to survive for\\n" + n + " seconds!",
                "1:You can't kill anyone,\\njust try not to die...", "S:" + n};
    case Kind::Chase:
        return {"0:This is a chase!\\nReach the end in " + n + " seconds", "C:" + n};
    case Kind::Fall:
        return {"0:Non interactive fall of death", "D:"};
    }
    return {};
}

// Builds a fresh level table on each call and returns the text of level.number.
LevelText level_of(const Expected& level) {
    return level_text(make_level_table(), level.number);
}

// Views the text's count bytes as characters.
std::string_view bytes_of(const LevelText& text) {
    return std::string_view(reinterpret_cast<const char*>(text.bytes),
                            static_cast<size_t>(text.count));
}

// The grid as rows of cells (carriage returns taken off).
std::vector<std::string_view> rows_of(const LevelText& text) {
    // A carriage return left at a row's end is dropped, so a row's length equals the grid width.
    std::vector<std::string_view> rows = grid_lines(text);
    for (std::string_view& row : rows) {
        if (!row.empty() && row.back() == '\r') {
            row.remove_suffix(1);
        }
    }
    return rows;
}

// Read-only view of a grid for cell lookups, searches and reachability.
struct Map {
    std::vector<std::string_view> rows;
    // Cells outside the grid, including past the end of a shorter row, read as '\0'.
    char at(int32_t x, int32_t y) const {
        if (y < 0 || y >= static_cast<int32_t>(rows.size()) || x < 0 ||
            x >= static_cast<int32_t>(rows[y].size())) {
            return '\0';
        }
        return rows[y][x];
    }
    // Solidity comes from is_solid_cell on the cell byte, cast to unsigned char.
    bool solid(int32_t x, int32_t y) const {
        return is_solid_cell(static_cast<unsigned char>(at(x, y)));
    }
    // Positions of every cell equal to cell, as (x, y), scanned row by row from the top, so the
    // first entry is the topmost, leftmost match.
    std::vector<std::pair<int32_t, int32_t>> find(char cell) const {
        std::vector<std::pair<int32_t, int32_t>> found;
        for (int32_t y = 0; y < static_cast<int32_t>(rows.size()); ++y) {
            for (int32_t x = 0; x < static_cast<int32_t>(rows[y].size()); ++x) {
                if (rows[y][x] == cell) {
                    found.emplace_back(x, y);
                }
            }
        }
        return found;
    }
    // Cells reachable from (x, y) through cells that are not ground, in the
    // four directions: the hero walks, and flies by moving up.
    std::vector<std::vector<bool>> reachable_from(int32_t x0, int32_t y0) const {
        // Depth-first flood fill on an explicit stack; (x0, y0) must lie inside the grid and is
        // marked seen even when solid.
        std::vector<std::vector<bool>> seen(rows.size());
        for (size_t y = 0; y < rows.size(); ++y) {
            seen[y].assign(rows[y].size(), false);
        }
        std::vector<std::pair<int32_t, int32_t>> todo = {{x0, y0}};
        seen[y0][x0] = true;
        while (!todo.empty()) {
            const auto [x, y] = todo.back();
            todo.pop_back();
            const std::pair<int32_t, int32_t> next[] = {
                {x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
            for (const auto& [nx, ny] : next) {
                // The '\0' test stops the fill at the grid's edge and at short rows, which also
                // keeps the seen lookup in range.
                if (at(nx, ny) != '\0' && !solid(nx, ny) && !seen[ny][nx]) {
                    seen[ny][nx] = true;
                    todo.emplace_back(nx, ny);
                }
            }
        }
        return seen;
    }
};

TEST(BuiltinLevels, AreEmbeddedInOrder) {
    ASSERT_EQ(builtin_levels_count, 20);
    for (const Expected& level : LEVELS) {
        char name[16];
        // level%02d.txt gives names such as level07.txt, which fit the 16-byte buffer.
        std::snprintf(name, sizeof name, "level%02d.txt", level.number);
        EXPECT_STREQ(builtin_levels[level.number - 1].name, name);
    }
}

TEST(BuiltinLevels, TitlesMatchTheLevelSelection) {
    // Index 0 is the load-from-file entry, so level n's title sits at index n.
    EXPECT_STREQ(LEVEL_TITLES[0], "00 - Load from file");
    for (const Expected& level : LEVELS) {
        EXPECT_STREQ(LEVEL_TITLES[level.number], level.title);
    }
}

TEST(BuiltinLevels, HeadersAndSizesFollowTheTable) {
    for (const Expected& level : LEVELS) {
        SCOPED_TRACE(level.title);
        const LevelText text = level_of(level);
        const RoomSize rooms = parse_room_size(text);
        EXPECT_EQ(rooms.across, level.across);
        EXPECT_EQ(rooms.down, level.down);
        const GridSize grid = measure_grid(text);
        EXPECT_EQ(grid.width, level.width);
        EXPECT_EQ(grid.height, level.height);

        const std::vector<std::string> header = expected_header(level);
        const GridStart start = find_grid_start(text);
        EXPECT_EQ(start.line, static_cast<int32_t>(header.size()) + 2);
        std::vector<std::string> lines;
        // Everything before the grid: the room size line and the header lines.
        std::string_view rest = bytes_of(text).substr(0, text.count - start.grid.count);
        while (!rest.empty()) {
            const size_t end = rest.find("\r\n");
            lines.emplace_back(rest.substr(0, end));
            // Skips past the CR LF; a last piece without one ends the loop, and text ending in CR
            // LF leaves no empty trailing line.
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 2);
        }
        ASSERT_FALSE(lines.empty());
        lines.erase(lines.begin()); // the room size line
        EXPECT_EQ(lines, header);

        const LevelInfo info = parse_level_header(text);
        // parse_level_header turns the numbered lines into messages, none of which may be empty.
        EXPECT_EQ(info.messages.size(), level.messages);
        for (const std::string& message : info.messages) {
            EXPECT_FALSE(message.empty());
        }
        switch (level.kind) {
        case Kind::Kill:
            // Kill levels set no objective flag; their target comes from K:.
            EXPECT_EQ(info.flags, 0u);
            EXPECT_EQ(info.kill_target, level.value);
            break;
        case Kind::Survive:
            EXPECT_EQ(info.flags, LEVEL_FLAG_SURVIVE);
            EXPECT_EQ(info.seconds, level.value);
            break;
        case Kind::Chase:
            EXPECT_EQ(info.flags, LEVEL_FLAG_CHASE);
            EXPECT_EQ(info.seconds, level.value);
            break;
        case Kind::Fall:
            EXPECT_EQ(info.flags, LEVEL_FLAG_DEMO);
            break;
        }
    }
}

TEST(BuiltinLevels, TextsUseCrLfAndRectangularGrids) {
    for (const Expected& level : LEVELS) {
        SCOPED_TRACE(level.title);
        const std::string_view bytes = bytes_of(level_of(level));
        ASSERT_GE(bytes.size(), 2u);
        // The text ends with CR LF.
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
        // Every LF follows a CR, every CR precedes an LF, and every other byte is printable ASCII,
        // 0x20 to 0x7E.
        for (size_t i = 0; i < bytes.size(); ++i) {
            const unsigned char byte = static_cast<unsigned char>(bytes[i]);
            if (byte == '\n') {
                ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare line feed at " << i;
            } else if (byte == '\r') {
                ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "lone CR at " << i;
            } else {
                ASSERT_TRUE(byte >= 0x20 && byte <= 0x7E) << "byte " << int(byte) << " at " << i;
            }
        }
        // Each row, with its CR removed, is exactly the table's width, so the grid is a rectangle.
        for (std::string_view row : rows_of(level_of(level))) {
            ASSERT_EQ(static_cast<int32_t>(row.size()), level.width);
        }
    }
}

TEST(BuiltinLevels, CastFollowsTheObjective) {
    // Cell characters from all levels, for the final check that each cell kind appears somewhere.
    std::set<char> used;
    for (const Expected& level : LEVELS) {
        SCOPED_TRACE(level.title);
        const LevelText text = level_of(level);
        const Map map{rows_of(text)};
        for (std::string_view row : map.rows) {
            used.insert(row.begin(), row.end());
        }
        const auto heroes = map.find('H');
        ASSERT_EQ(heroes.size(), 1u);
        const auto [hx, hy] = heroes[0];
        // Every playable level stands the hero on ground; the non-interactive
        // fall starts him over the open shaft.
        EXPECT_EQ(map.solid(hx, hy + 1), level.kind != Kind::Fall) << "ground under the hero";
        // The hero's room is his room column plus ROOM_INDEX_STRIDE per room row: on a 6 x 3 level
        // a hero at (14, 7) is in room 2 + 2 × stride.
        EXPECT_EQ(find_hero_room(text), hx / level.across + ROOM_INDEX_STRIDE * (hy / level.down));

        const auto exits = map.find('E');
        // Only kill and chase levels have exits; survive levels and the fall must have none.
        const bool needs_exit = level.kind == Kind::Kill || level.kind == Kind::Chase;
        EXPECT_EQ(!exits.empty(), needs_exit);
        if (level.kind == Kind::Chase) {
            // At the far end, but for the ten- and twenty-second runs, whose
            // exits stand where a good run gets in time.
            const bool short_run = level.number == 9 || level.number == 12;
            for (const auto& [x, y] : exits) {
                // On a 343-wide map this asks x ≥ 228 for levels 9 and 12 and x ≥ 333 for the
                // others.
                EXPECT_GE(x, short_run ? level.width * 2 / 3 : level.width - 10)
                    << "a chase ends far to the right";
            }
        }

        // Plain and big guards count together.
        const int guards = static_cast<int>(map.find('G').size() + map.find('B').size());
        if (level.kind == Kind::Kill) {
            // Three guards beyond the target: level 4 with target 4 needs at least 7.
            EXPECT_GE(guards, level.value + 3);
            // Spread over the map: every third of its width holds guards
            // (but the tutorial, whose first third teaches moving about).
            int thirds[3] = {0, 0, 0};
            for (char kind : {'G', 'B'}) {
                for (const auto& [x, y] : map.find(kind)) {
                    // The third is x × 3 / width, clamped to 2: on a 184-wide map x = 61 is third
                    // 0 and x = 62 third 1.
                    ++thirds[std::min(2, x * 3 / level.width)];
                }
            }
            // The tutorial starts at third 1.
            for (int third = level.number == 1 ? 1 : 0; third < 3; ++third) {
                EXPECT_GT(thirds[third], 0) << "third " << third;
            }
        }
        if (level.kind == Kind::Survive) {
            EXPECT_GE(guards, 8) << "survive arenas are full of guards";
        }

        // Signs only for messages that exist.
        for (char digit = '0'; digit <= '9'; ++digit) {
            // Sign digit d exists exactly when d < messages: level 1 with 8 messages has signs 0
            // to 7 and none for 8 or 9.
            const bool has_message = static_cast<size_t>(digit - '0') < level.messages;
            EXPECT_EQ(!map.find(digit).empty(), has_message) << "sign " << digit;
        }
    }
    // Each listed cell kind is used by at least one level.
    for (char cell : std::string("X'-.TACBGHE01234567")) {
        EXPECT_TRUE(used.count(cell)) << "no level uses '" << cell << "'";
    }
}

TEST(BuiltinLevels, AreCheaplyPlayable) {
    for (const Expected& level : LEVELS) {
        SCOPED_TRACE(level.title);
        const Map map{rows_of(level_of(level))};
        // A guard's head reaches into the cell above its own; a big red
        // guard's body fills it.
        for (char kind : {'G', 'B'}) {
            for (const auto& [x, y] : map.find(kind)) {
                EXPECT_FALSE(map.solid(x, y - 1)) << kind << " at " << x << "," << y;
            }
        }
        const auto [hx, hy] = map.find('H')[0];
        // Flood fill from the hero through open cells in all four directions.
        const auto seen = map.reachable_from(hx, hy);
        for (const auto& [x, y] : map.find('E')) {
            EXPECT_TRUE(seen[y][x]) << "exit at " << x << "," << y << " out of reach";
        }
        // Guards, crates and signs must be reachable too.
        for (char kind : std::string("GBC0123456789")) {
            for (const auto& [x, y] : map.find(kind)) {
                EXPECT_TRUE(seen[y][x]) << kind << " at " << x << "," << y << " walled in";
            }
        }
        if (level.kind == Kind::Fall) {
            // Lowest row holding any reached cell.
            int32_t deepest = 0;
            for (size_t y = 0; y < seen.size(); ++y) {
                if (std::find(seen[y].begin(), seen[y].end(), true) != seen[y].end()) {
                    deepest = static_cast<int32_t>(y);
                }
            }
            // The fall's 5306 rows must be reached to within 10 of the bottom, row 5296 or deeper.
            EXPECT_GE(deepest, level.height - 10) << "the fall reaches the bottom";
        }
    }
}

// A player reads the goal before the first guard reaches him: every sign of a
// level but the tutorial's (whose signs line its path) stands whole on the
// first screen. That screen is 32 x 20 units around the hero once the opening
// zoom-out has settled, in a 16:10 window. A sign's letters are a fifth of a
// cell high (no less than on three rows a room) and half as wide as high, and
// its lines stand centred over its cell.
TEST(BuiltinLevels, SignsStandWholeOnTheFirstScreen) {
    // Half the 32 x 20 first screen, measured from the hero.
    constexpr float HALF_SCREEN_ACROSS = 16.0f, HALF_SCREEN_DOWN = 10.0f;
    for (const Expected& level : LEVELS) {
        // The tutorial and the fall are exempt.
        if (level.number == 1 || level.kind == Kind::Fall) {
            continue;
        }
        const Map map{rows_of(level_of(level))};
        const RoomSize rooms{level.across, level.down};
        // Letter height: a fifth of the cell height, never below 0.2 × 10/3 ≈ 0.667.
        const float letter = std::max(0.2f * cell_height(rooms), 0.2f * 10.0f / 3.0f);
        const LevelInfo info = parse_level_header(level_of(level));
        const auto hero = map.find('H');
        ASSERT_EQ(hero.size(), 1u) << level.title;
        for (size_t digit = 0; digit < info.messages.size(); ++digit) {
            const auto signs = map.find(static_cast<char>('0' + digit));
            ASSERT_EQ(signs.size(), 1u) << level.title << " sign " << digit;
            size_t longest = 0, lines = 0;
            // Splits the message at line breaks, counting lines and the longest line's letters:
            // "Hello\nthere" gives 2 lines, longest 5; an empty message counts as one line of 0
            // letters.
            for (size_t begin = 0; begin <= info.messages[digit].size(); ++lines) {
                const size_t end =
                    std::min(info.messages[digit].find('\n', begin), info.messages[digit].size());
                longest = std::max(longest, end - begin);
                begin = end + 1;
            }
            // Offset from hero to sign in units: cell offset times cell size.
            const float across =
                static_cast<float>(signs[0].first - hero[0].first) * cell_width(rooms);
            const float down =
                static_cast<float>(signs[0].second - hero[0].second) * cell_height(rooms);
            // Letters are half as wide as high and lines are centred, so half a line's width is
            // 0.25 × letter × longest; with 0.667 letters a 30-letter line reaches 5 units to each
            // side of the sign.
            EXPECT_LE(std::abs(across) + 0.25f * letter * static_cast<float>(longest),
                      HALF_SCREEN_ACROSS)
                << level.title << ": sign " << digit << " stands " << across << " units across";
            // Down the screen the whole text height, letter × lines, is added to the distance.
            EXPECT_LE(std::abs(down) + letter * static_cast<float>(lines), HALF_SCREEN_DOWN)
                << level.title << ": sign " << digit << " stands " << down << " units down";
        }
    }
}

TEST(BuiltinLevels, TutorialSignsComeInOrder) {
    // Level 1's signs 0 to 7, one each, must stand left to right with strictly growing x.
    const Map map{rows_of(level_of(LEVELS[0]))};
    int32_t last_x = -1;
    for (char digit = '0'; digit <= '7'; ++digit) {
        const auto signs = map.find(digit);
        ASSERT_EQ(signs.size(), 1u) << digit;
        EXPECT_GT(signs[0].first, last_x) << "sign " << digit << " out of order";
        last_x = signs[0].first;
    }
    const LevelInfo info = parse_level_header(level_of(LEVELS[0]));
    // The escaped line break in the header reads as a real newline in the parsed message.
    EXPECT_EQ(info.messages.front(), "Welcome Fezzle Fighter!");
    EXPECT_EQ(info.messages.back(), "Now kill 2 guards\nand make your exit");
}

} // namespace
