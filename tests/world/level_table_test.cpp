/*
 * Checks the level table: the FILE_LEVEL entry stays empty until refresh_file_level sets it, and
 * the other entries point at the built-in level texts. level_text gives an empty text for any
 * index outside the table.
 */
#include <gtest/gtest.h>

#include "data/builtin_levels.h"
#include "world/level_table.h"

namespace {

TEST(LevelTable, HoldsTheBuiltInLevelsAfterAnEmptyFileEntry) {
    const LevelTable table = make_level_table();
    EXPECT_EQ(table.entries[FILE_LEVEL].bytes, nullptr);
    EXPECT_EQ(table.entries[FILE_LEVEL].count, 0);
    // One slot goes to the file entry, so table index i maps to builtin_levels[i - 1].
    ASSERT_EQ(builtin_levels_count, LEVEL_COUNT - 1);
    for (int32_t index = FIRST_BUILTIN_LEVEL; index < LEVEL_COUNT; ++index) {
        EXPECT_EQ(table.entries[index].bytes, builtin_levels[index - 1].bytes);
        EXPECT_EQ(table.entries[index].count, builtin_levels[index - 1].size);
        EXPECT_GT(table.entries[index].count, 0);
    }
}

TEST(LevelTable, FileEntryFollowsTheOptions) {
    LevelTable table = make_level_table();
    static const uint8_t file[] = {'4', ' ', '2', '\n', 'H', '\n'};
    refresh_file_level(table, LevelText{file, sizeof file});
    // The entry holds the file's own address, not a copy of its bytes.
    EXPECT_EQ(level_text(table, FILE_LEVEL).bytes, file);
    EXPECT_EQ(level_text(table, FILE_LEVEL).count, 6);

    // An empty text sets the entry back to null and 0.
    refresh_file_level(table, LevelText{});
    EXPECT_EQ(level_text(table, FILE_LEVEL).bytes, nullptr);
    EXPECT_EQ(level_text(table, FILE_LEVEL).count, 0);
}

TEST(LevelTable, IndexOutsideTheTableGivesAnEmptyText) {
    const LevelTable table = make_level_table();
    // Below the table, one past its end, and far past it.
    for (int32_t index : {-1, LEVEL_COUNT, 1000}) {
        EXPECT_EQ(level_text(table, index).bytes, nullptr);
        EXPECT_EQ(level_text(table, index).count, 0);
    }
}

} // namespace
