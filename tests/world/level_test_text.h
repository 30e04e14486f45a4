// Level texts for the tests: a LevelText over a string's bytes (the count
// leaves out the string's terminating zero, as the parsers must).
#pragma once

#include <string>

#include "world/level_text.h"

inline LevelText text_of(const std::string& bytes) {
    return LevelText{reinterpret_cast<const uint8_t*>(bytes.data()),
                     static_cast<int32_t>(bytes.size())};
}
