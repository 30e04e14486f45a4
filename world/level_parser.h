// Readers of a level's first line and header lines (see world/level_text.h
// for the format's types). Pure functions: any thread may call them.
#pragma once

#include "world/level_text.h"

// A and D from the first line: A from the text's first byte, D after the first
// white space. A number that is missing or not made of digits reads as 0.
RoomSize parse_room_size(const LevelText& text);

// Skips the first line and the header lines (lines whose second byte is ":").
GridStart find_grid_start(const LevelText& text);

// Reads the header lines: messages with their escapes, kill target, seconds
// and flags. Stops at the first line that is not a header line.
LevelInfo parse_level_header(const LevelText& text);

// The header's objective, the messages left out; read when a level starts.
LevelObjective read_objective(const LevelText& text);
