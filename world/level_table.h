// The levels the game can start: entry 0 is the text of the "-l" file (empty
// when none was read), entries 1 to 20 the built-in levels. The game copies
// an entry's pointer and count when a level starts. Main thread only; the
// texts the entries point to never change and may be read from any thread.
#pragma once

#include <array>

#include "world/level_text.h"

inline constexpr int32_t LEVEL_COUNT = 21;
inline constexpr int32_t FILE_LEVEL = 0;
inline constexpr int32_t FIRST_BUILTIN_LEVEL = 1;

struct LevelTable {
    std::array<LevelText, LEVEL_COUNT> entries{};
};

// Entries 1 to 20 from the embedded levels, entry 0 empty.
LevelTable make_level_table();

// Entry 0 from the "-l" file's text, copied as it stands (null and 0 when
// there is none). The game calls it whenever a level starts.
void refresh_file_level(LevelTable& table, LevelText file_text);

// The entry for `index`, or an empty text when the index is out of range.
LevelText level_text(const LevelTable& table, int32_t index);
