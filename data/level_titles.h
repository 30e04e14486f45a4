// The level selection's titles, indexed like the level table: entry 0 is the
// "-l" file (offered only when one was read), 1 to 20 the built-in levels.
#pragma once

#include <cstdint>

inline constexpr int32_t LEVEL_TITLE_COUNT = 21;

inline constexpr const char* LEVEL_TITLES[LEVEL_TITLE_COUNT] = {
    "00 - Load from file", "01 - Kill n Escape", "02 - Survive",
    "03 - Chase",          "04 - Kill n Escape", "05 - Survive",
    "06 - Chase",          "07 - Kill n Escape", "08 - Survive",
    "09 - Chase",          "10 - Kill n Escape", "11 - Survive",
    "12 - Chase",          "13 - Kill n Escape", "14 - Survive",
    "15 - Chase",          "16 - Kill n Escape", "17 - Survive",
    "18 - Chase",          "19 - Kill n Escape", "20 - Long fall of death",
};
