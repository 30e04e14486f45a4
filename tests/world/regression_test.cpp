// Level texts that must never hurt the game, run through the fuzz target's own
// entry (fuzz/level_input.cpp: objective, hero room, layout, every room built,
// steps and pairs): the inputs the fuzzer once broke it with, kept under
// tests/regressions/level/, and the hostile files a player could hand to "-l".
// Each is copied into a buffer of exactly its size, so a read past the end is
// an address sanitizer report, and passes when it runs through.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_inputs.h"
#include "regressions/regression_files.h"

namespace {

void run_exactly(const std::vector<uint8_t>& bytes) {
    auto copy = std::make_unique<uint8_t[]>(bytes.size());
    if (!bytes.empty()) {
        std::memcpy(copy.get(), bytes.data(), bytes.size());
    }
    run_level_input(copy.get(), bytes.size());
}

std::vector<uint8_t> bytes_of(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

TEST(LevelRegression, EveryKeptInputRunsThrough) {
    for (const RegressionInput& input : regression_inputs("level")) {
        SCOPED_TRACE(input.name);
        run_exactly(input.bytes);
    }
}

struct HostileLevel {
    const char* name;
    std::vector<uint8_t> bytes;
};

std::vector<HostileLevel> hostile_levels() {
    const std::string header = "4 2\r\n0:Hello\r\n";
    std::string wide = header + std::string(100000, 'X') + "\r\n" + std::string(100000, 'G') + "\n";
    wide[header.size() + 50] = 'H';
    std::string garbage;
    for (int i = 0; i < 4096; ++i) {
        garbage.push_back(static_cast<char>((i * 2654435761u) >> 24));
    }
    std::string nul_grid = header + "XXXXHXXX\r\nGG";
    nul_grid += std::string(1, '\0') + "GG\r\nXXXXXXXX\r\n";
    // 20 MB of ground with guards, a hero far down.
    std::string huge = "2 2\r\n";
    const std::string row = "X G X G X C X A X T X - X . X ' X E X 1\r\n";
    while (huge.size() < 20u * 1024u * 1024u) {
        huge += row;
    }
    huge.insert(huge.size() / 2, "H\r\n");
    return {
        {"empty file", {}},
        {"one byte", bytes_of("6")},
        {"binary garbage", bytes_of(garbage)},
        {"NUL bytes inside the grid", bytes_of(nul_grid)},
        {"room size 0 0", bytes_of("0 0\r\nXXXX\r\nXHXX\r\n")},
        {"room size 200 1", bytes_of("200 1\r\n" + std::string(300, 'X') + "\r\nH\r\n")},
        {"every header key and no grid",
         bytes_of(
             "6 3\r\n0:zero\r\n1:one\\nline\r\n9:nine\r\nK:4\r\nS:30\r\nC:20\r\nD:\r\nN:\r\n")},
        {"grid 100,000 columns wide", bytes_of(wide)},
        {"grid without any line feed", bytes_of("6 3\r\nXXXXXXHXXXXXXGGGG")},
        {"lone carriage returns", bytes_of("6 3\r0:a\rXXXXXX\rHXGG\rXXXXXX\r")},
        {"no hero", bytes_of(header + "XXXXXXXX\r\nGGCC  AA\r\nXXXXXXXX\r\n")},
        {"two heroes", bytes_of(header + "H      H\r\nXXXXXXXX\r\n")},
        {"a 20 MB file", bytes_of(huge)},
    };
}

TEST(LevelRegression, HostileLevelFilesRunThrough) {
    for (const HostileLevel& level : hostile_levels()) {
        SCOPED_TRACE(level.name);
        run_exactly(level.bytes);
    }
}

} // namespace
