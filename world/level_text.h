// Levels are plain texts: a first line with the room scale ("6 3"), header
// lines that carry the messages and the objective ("0:Kill 4 guards...",
// "K:4"), then a character grid that draws the map. No parsed form of a level
// is kept: the game reads the objective when a level starts, and every room
// build reads the text again. The texts come from the embedded data (levels 1
// to 20) or from the "-l" file (level 0); none of them is zero-terminated, so
// every reader here is bounded by the text's count.
//
// The parsers are pure functions of the bytes they are given: any thread may
// call them (the main thread when a level starts, the job thread when it
// builds rooms), and the texts they read never change while the game runs.
#pragma once

#include "actors/level_flags.h"

#include <cstdint>
#include <string>
#include <vector>

// A level's bytes and their count. The bytes are not terminated and may lie
// right before another level's bytes.
struct LevelText {
    const uint8_t* bytes = nullptr;
    int32_t count = 0;
};

// What a level's header says: its objective and its messages (0 to 9, shown by
// the signs of the digit cells; a message may hold line feeds).
struct LevelInfo {
    uint32_t flags = 0;
    int32_t seconds = 0;
    int32_t kill_target = 0;
    std::vector<std::string> messages;
};

// The objective alone, as the game keeps it while a level runs.
struct LevelObjective {
    uint32_t flags = 0;
    float seconds = 0.0f;
    int32_t kill_target = 0;
};

// The first line's two numbers: grid cells per room across (A) and down (D).
struct RoomSize {
    int32_t across = 0;
    int32_t down = 0;
};

// Where the grid begins: `grid` runs from the grid's first byte to the end of
// the text (count 0 when the text ends before any grid), `line` is the grid's
// first line counted from 1.
struct GridStart {
    LevelText grid;
    int32_t line = 0;
};

// The grid's width (longest line in printable bytes) and height (line feeds).
struct GridSize {
    int32_t width = 0;
    int32_t height = 0;
};

// Room geometry. A room is ROOM_WIDTH x ROOM_HEIGHT world units (y grows
// downward, as the text's lines do) and covers A x D grid cells. Rooms are
// named column + ROOM_INDEX_STRIDE x row, so a level is at most 100 rooms wide.
inline constexpr float ROOM_WIDTH = 16.0f;
inline constexpr float ROOM_HEIGHT = 10.0f;
inline constexpr int32_t ROOM_INDEX_STRIDE = 100;

constexpr int32_t room_index(int32_t column, int32_t row) {
    return column + ROOM_INDEX_STRIDE * row;
}
constexpr int32_t room_column(int32_t index) {
    return index % ROOM_INDEX_STRIDE;
}
constexpr int32_t room_row(int32_t index) {
    return index / ROOM_INDEX_STRIDE;
}

// One grid cell's size in world units for a level's room size (A, D > 0).
inline float cell_width(RoomSize size) {
    return ROOM_WIDTH / static_cast<float>(size.across);
}
inline float cell_height(RoomSize size) {
    return ROOM_HEIGHT / static_cast<float>(size.down);
}
