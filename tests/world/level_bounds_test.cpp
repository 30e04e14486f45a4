// Every reader must stay inside the count it is given: the built-in texts lie
// back to back and the "-l" text has no terminator. Each text is cut at every
// length and copied into a buffer of exactly that size, so a read past the
// end is caught by the address sanitizer and by the checks below.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "data/builtin_levels.h"
#include "world/level_grid.h"
#include "world/level_parser.h"

namespace {

void read_everything(const uint8_t* bytes, int32_t count) {
    const LevelText text{bytes, count};
    const RoomSize rooms = parse_room_size(text);
    EXPECT_GE(rooms.across, 0);
    const GridStart start = find_grid_start(text);
    ASSERT_GE(start.grid.count, 0);
    ASSERT_LE(start.grid.count, count);
    if (start.grid.count > 0) {
        EXPECT_EQ(start.grid.bytes + start.grid.count, bytes + count);
    }
    const LevelInfo info = parse_level_header(text);
    EXPECT_LE(info.messages.size(), 10u);
    read_objective(text);
    EXPECT_GE(find_hero_room(text), -1);

    const GridSize size = measure_grid(text);
    const int32_t feeds = static_cast<int32_t>(std::count(bytes, bytes + count, '\n'));
    EXPECT_LE(size.height, feeds);
    EXPECT_EQ(static_cast<int32_t>(grid_lines(text).size()), size.height);
    // Every cell inside the measured grid exists; the cells around it do not.
    const int32_t last_column = size.width - 1;
    const int32_t last_row = size.height - 1;
    if (size.width > 0 && size.height > 0) {
        for (int32_t row : {0, last_row / 2, last_row}) {
            for (int32_t column : {0, last_column / 2, last_column}) {
                EXPECT_GE(cell_at(start.grid, size.width, size.height, column, row), 0);
            }
        }
    }
    EXPECT_EQ(cell_at(start.grid, size.width, size.height, size.width, 0), -1);
    EXPECT_EQ(cell_at(start.grid, size.width, size.height, 0, size.height), -1);
    // A caller that trusts a larger size than the text holds reads the cut
    // last line up to its end and no further.
    const uint8_t* grid_end = start.grid.bytes + start.grid.count;
    const uint8_t* last_feed = std::find(std::make_reverse_iterator(grid_end),
                                         std::make_reverse_iterator(start.grid.bytes), '\n')
                                   .base();
    const int32_t rest = static_cast<int32_t>(grid_end - last_feed);
    const int32_t rows = static_cast<int32_t>(std::count(start.grid.bytes, grid_end, '\n'));
    for (int32_t column : {0, rest - 1, rest, rest + 1}) {
        for (int32_t row : {rows, rows + 1}) {
            const int32_t cell = cell_at(start.grid, rest + 5, rows + 5, column, row);
            EXPECT_EQ(cell == -1, column < 0 || row > rows || column >= rest)
                << "column " << column << " row " << row;
        }
    }
}

void cut_at_every_length(const std::string& whole) {
    for (size_t length = 0; length <= whole.size(); ++length) {
        SCOPED_TRACE(length);
        std::unique_ptr<uint8_t[]> exact(new uint8_t[length]);
        std::copy(whole.begin(), whole.begin() + length, exact.get());
        read_everything(exact.get(), static_cast<int32_t>(length));
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
    }
}

TEST(LevelBounds, HandWrittenTextsCutAtEveryLength) {
    const std::string texts[] = {
        "6 3\r\n0:Welcome\\nFezzle\r\n1:a\\\\\r\nK:12x\r\nS:\r\nC:9\r\nD:\r\nN:\r\n"
        "XX  X\r\n  H  \r\nXXXXX\r\n",
        "4 2\r\n7:\\",
        "4 2\r\n0:ab\\",
        "12 345\n\n\n:\n:\nH",
        std::string("6 3\r\nX\0H\r\nXXX\r\n", 16),
        "\n\n\n",
        "6",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        cut_at_every_length(text);
    }
}

TEST(LevelBounds, BuiltInLevelsCutAtEveryLength) {
    // The two smallest kinds of map: the tutorial and a survive arena.
    for (int index : {0, 1}) {
        ASSERT_LT(index, builtin_levels_count);
        const EmbeddedFile& file = builtin_levels[index];
        SCOPED_TRACE(file.name);
        cut_at_every_length(
            std::string(reinterpret_cast<const char*>(file.bytes), static_cast<size_t>(file.size)));
    }
}

TEST(LevelBounds, EmptyAndNullTextsReadAsEmpty) {
    for (const LevelText text : {LevelText{}, LevelText{nullptr, 100},
                                 LevelText{reinterpret_cast<const uint8_t*>("6 3\n"), -4}}) {
        EXPECT_EQ(parse_room_size(text).across, 0);
        EXPECT_EQ(find_grid_start(text).grid.count, 0);
        EXPECT_TRUE(parse_level_header(text).messages.empty());
        EXPECT_EQ(measure_grid(text).height, 0);
        EXPECT_EQ(find_hero_room(text), -1);
        EXPECT_TRUE(grid_lines(text).empty());
    }
}

} // namespace
