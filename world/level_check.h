// The level checker: reads a level text the way the game does (world/
// level_parser.h, world/level_grid.h), builds every room of it, and lists
// what a level author must fix, each problem at its line and column in the
// file. Text flows one way: bytes -> first line and header -> grid -> built
// rooms -> problems sorted by position. Nothing here keeps state between calls,
// so any thread may check a level; building the rooms allocates freely (this
// is a tool, never part of a game step).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "world/level_text.h"

struct LevelProblem {
    int32_t line = 0;   // from 1
    int32_t column = 0; // from 1, in bytes: a grid cell's column is its byte in the line
    std::string message;
};

// Every problem of the level, in order of line and column. Problems that
// repeat on many lines (rows of the wrong length, say) are listed for the
// first lines only, then counted in one closing problem.
std::vector<LevelProblem> check_level(const LevelText& text);

// Exit codes of a check, as the command-line checker returns them.
inline constexpr int LEVEL_CHECK_CLEAN = 0;
inline constexpr int LEVEL_CHECK_PROBLEMS = 1;
inline constexpr int LEVEL_CHECK_USAGE = 2; // bad arguments, or a file that cannot be read

// Reads the file at `path`, checks it and prints each problem to `out` as
// "path:line:column: message" (the form editors jump to), then one summary
// line. A file that cannot be read is reported on `err`. Returns one of the
// LEVEL_CHECK_ codes.
int check_level_file(const char* path, std::FILE* out, std::FILE* err);
