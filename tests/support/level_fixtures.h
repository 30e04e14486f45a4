// Level texts for the tests, the benchmarks and the fuzz runs: a LevelText
// over a string's bytes, a level text built from its lines, and the level
// files kept in tests/data/levels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "world/level_text.h"

// The count leaves out the string's terminating zero, as the parsers must.
inline LevelText text_of(const std::string& bytes) {
    return LevelText{reinterpret_cast<const uint8_t*>(bytes.data()),
                     static_cast<int32_t>(bytes.size())};
}

// A level text that owns its bytes: the first line, header lines and grid
// lines, each ended by CR LF as in the built-in levels.
struct TestLevel {
    TestLevel(const std::string& room_size, const std::vector<std::string>& header,
              const std::vector<std::string>& grid);
    LevelText text() const { return text_of(bytes); }
    std::string bytes;
};

// tests/data/levels, and the path of `name` in it.
std::string level_fixture_dir();
std::string level_fixture_path(const std::string& name);
// A whole file's bytes; empty when it cannot be read.
std::string read_file(const std::string& path);
