// Readers of a level's character grid: its size, the hero's start room and
// single cells. Pure functions of the text: any thread may call them.
#pragma once

#include <string_view>
#include <vector>

#include "world/level_text.h"

// Width: the most printable bytes in one line that ends with a line feed.
// Height: the line feeds from the grid's start to the end of the text. A last
// line without a line feed is not part of the grid; a zero byte ends it early.
GridSize measure_grid(const LevelText& text);

// The room index (column / A + 100 x (row / D)) of the grid's first "H", or -1
// when there is none, when it stands on a last line that is not part of the
// grid, or when A or D is 0.
int32_t find_hero_room(const LevelText& text);

// Where the grid's first cell holding `cell` lies, in whole cells; false when
// none does (a zero byte ends the search, as it ends the grid).
bool find_cell(const LevelText& text, uint8_t cell, int32_t& column, int32_t& row);

// The byte of cell (column, row), `grid` as find_grid_start returns it; -1
// outside width x height or past the end of the text. A cell beyond the end of
// a line that is shorter than the grid (its carriage return included) reads as
// a space, an empty cell.
int32_t cell_at(const LevelText& grid, int32_t width, int32_t height, int32_t column, int32_t row);

// The cells that make ground: the blocks "X", "'", "-", "." and also "T" and "A".
bool is_solid_cell(int32_t cell);

// The grid's lines in order, each without its line feed (a carriage return
// stays), exactly the lines measure_grid counts. For tools and checks: it
// allocates, so the game's step does not call it.
std::vector<std::string_view> grid_lines(const LevelText& text);
