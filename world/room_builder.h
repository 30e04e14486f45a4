// Building a room's objects from the level grid: every grid cell inside the
// room becomes its object (ground blocks, mounds, crates, plants, characters,
// the exit, signs) plus the grass and shade strips along the ground's edges;
// then neighbouring blocks are merged into larger ones and the lists are put
// in drawing order. Runs inside the room's construction (the job thread in
// the game) and touches nothing but the contents it fills and the level's bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "world/level_text.h"

class Object_c;
class Room_c;
struct RoomContents;

// What every room build of one level reads before it looks at its cells: the
// header, the room size and the grid's place and size. Measuring the grid
// walks the whole text, which for a deep level costs far more than building
// one room, so the room set reads it once per level and shares it (it is
// never changed afterwards, so any thread may read it).
struct LevelLayout {
    LevelText text;
    RoomSize rooms;
    GridSize size;
    LevelText grid; // from the grid's first byte to the end of the text
    LevelInfo info;
};

// Any thread; a missing text gives an empty layout.
LevelLayout read_level_layout(const LevelText& text);

// Fills `into` with the objects of the room, attached to its world, and the
// level's objective flags; reads only the room's index, bounds and world.
// `hero_placed`: the game has a hero already, so "H" builds nothing. A
// missing text, zero room sizes, a negative index or a room outside the grid
// leave the room empty. High `texture_quality` (2) grows deeper trees.
void build_room(const Room_c& room, RoomContents& into, bool hero_placed, const LevelLayout& level,
                int32_t texture_quality = 2);
void build_room(const Room_c& room, RoomContents& into, bool hero_placed, const LevelText& text,
                int32_t texture_quality = 2);

// Repeated passes of Block_c::absorb over the static blocks (kind 4) of a room's
// statics until a pass merges nothing; absorbed blocks are deleted.
void merge_blocks(std::vector<std::unique_ptr<Object_c>>& statics);

// The stable drawing order of plants, actors and statics: decreasing kind,
// with the hero last.
void sort_room_lists(RoomContents& contents);
