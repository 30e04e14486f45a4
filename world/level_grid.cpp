/*
 * Walks the grid part of a level text, found by find_grid_start, byte by byte with a row and
 * column count: a line feed ends a row, a printable byte widens it, and in measure_grid, find_cell
 * and grid_lines a zero byte ends the grid. Those three share these rules, so they agree on which
 * lines make the grid. find_hero_room turns find_cell's cell into a room index through the first
 * line's room size. cell_at instead skips whole lines to reach a row.
 */
#include "world/level_grid.h"

#include "world/level_bytes.h"
#include "world/level_parser.h"

using level_bytes::is_printable;
using level_bytes::usable_count;

namespace {

// True when a line feed ends the line that holds `pos` before the text ends or
// a zero byte cuts the grid short: only such lines belong to the grid.
bool line_is_terminated(const LevelText& grid, int32_t pos) {
    const int32_t count = usable_count(grid);
    for (; pos < count; ++pos) {
        if (grid.bytes[pos] == '\n') {
            return true;
        }
        if (grid.bytes[pos] == 0) {
            return false;
        }
    }
    // Reaching the end of the text without a line feed means the text's last line, which the grid
    // walks never count.
    return false;
}

} // namespace

GridSize measure_grid(const LevelText& text) {
    const LevelText grid = find_grid_start(text).grid;
    const int32_t count = usable_count(grid);
    GridSize size;
    int32_t line_width = 0;
    for (int32_t pos = 0; pos < count; ++pos) {
        const uint8_t byte = grid.bytes[pos];
        // A zero byte ends the grid as the end of the text would, so nothing after it is measured.
        if (byte == 0) {
            break;
        }
        if (byte == '\n') {
            ++size.height;
            // The width changes only at a line feed, so a last line without one never widens the
            // grid: "XX\nXXXX" gives width 2, height 1.
            if (line_width > size.width) {
                size.width = line_width;
            }
            line_width = 0;
        } else if (is_printable(byte)) {
            ++line_width;
        }
    }
    return size;
}

int32_t find_hero_room(const LevelText& text) {
    const RoomSize rooms = parse_room_size(text);
    int32_t column = 0;
    int32_t row = 0;
    // A room size of 0 would divide by zero below.
    if (rooms.across <= 0 || rooms.down <= 0 || !find_cell(text, 'H', column, row)) {
        return -1;
    }
    // For A = 6, D = 3 and the hero at column 13, row 4: 13 / 6 = 2 and 4 / 3 = 1, so 2 + 100 x 1
    // = 102. The sum is made in 64 bits so the check below sees it before it could overflow.
    const int64_t index = static_cast<int64_t>(column / rooms.across) +
                          int64_t{ROOM_INDEX_STRIDE} * (row / rooms.down);
    return index <= INT32_MAX ? static_cast<int32_t>(index) : -1;
}

bool find_cell(const LevelText& text, uint8_t cell, int32_t& column, int32_t& row) {
    const LevelText grid = find_grid_start(text).grid;
    const int32_t count = usable_count(grid);
    int32_t c = 0;
    int32_t r = 0;
    for (int32_t pos = 0; pos < count; ++pos) {
        const uint8_t byte = grid.bytes[pos];
        if (byte == 0) {
            return false;
        }
        if (byte == '\n') {
            ++r;
            c = 0;
        } else if (byte == cell && line_is_terminated(grid, pos)) {
            column = c;
            row = r;
            return true;
        } else if (is_printable(byte)) {
            ++c;
        }
    }
    return false;
}

int32_t cell_at(const LevelText& grid, int32_t width, int32_t height, int32_t column, int32_t row) {
    if (column < 0 || row < 0 || column >= width || row >= height) {
        return -1;
    }
    const int32_t count = usable_count(grid);
    int32_t pos = 0;
    // next_line moves to the start of the next line, once for each row above the wanted one.
    for (int32_t skipped = 0; skipped < row; ++skipped) {
        pos = level_bytes::next_line(grid, pos);
        if (pos >= count) {
            return -1;
        }
    }
    // Here every byte is one column, printable or not; a line feed before the column is reached
    // means the row is shorter than that.
    for (int32_t i = 0; i < column; ++i, ++pos) {
        if (pos >= count) {
            return -1;
        }
        if (grid.bytes[pos] == '\n') {
            return ' ';
        }
    }
    if (pos >= count) {
        return -1;
    }
    const uint8_t cell = grid.bytes[pos];
    return (cell == '\n' || cell == '\r') ? ' ' : cell; // the line's end is empty ground
}

bool is_solid_cell(int32_t cell) {
    switch (cell) {
    case 'X':
    case '\'':
    case '-':
    case '.':
    case 'T':
    case 'A':
        return true;
    default:
        return false;
    }
}

std::vector<std::string_view> grid_lines(const LevelText& text) {
    const LevelText grid = find_grid_start(text).grid;
    const int32_t count = usable_count(grid);
    std::vector<std::string_view> lines;
    const char* chars = reinterpret_cast<const char*>(grid.bytes);
    int32_t line_start = 0;
    for (int32_t pos = 0; pos < count; ++pos) {
        const uint8_t byte = grid.bytes[pos];
        // Stopping at a zero byte, as measure_grid does, keeps the number of lines equal to its
        // height.
        if (byte == 0) {
            break;
        }
        if (byte == '\n') {
            // Each view points into the level's bytes and lives only as long as they do.
            lines.emplace_back(chars + line_start, static_cast<size_t>(pos - line_start));
            line_start = pos + 1;
        }
    }
    return lines;
}
