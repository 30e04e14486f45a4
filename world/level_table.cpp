/*
 * Fills the level table: the embedded levels go to consecutive entries from FIRST_BUILTIN_LEVEL,
 * the file level into FILE_LEVEL, and lookups check the index.
 */
#include "world/level_table.h"

#include "data/builtin_levels.h"

LevelTable make_level_table() {
    LevelTable table;
    // The second bound keeps extra embedded levels from writing past the table.
    for (int32_t i = 0; i < builtin_levels_count && FIRST_BUILTIN_LEVEL + i < LEVEL_COUNT; ++i) {
        LevelText& entry = table.entries[FIRST_BUILTIN_LEVEL + i];
        entry.bytes = builtin_levels[i].bytes;
        entry.count = builtin_levels[i].size;
    }
    return table;
}

void refresh_file_level(LevelTable& table, LevelText file_text) {
    table.entries[FILE_LEVEL] = file_text;
}

LevelText level_text(const LevelTable& table, int32_t index) {
    if (index < 0 || index >= LEVEL_COUNT) {
        return LevelText{};
    }
    return table.entries[index];
}
