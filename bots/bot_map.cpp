/*
 * Builds the play bot's cell grid from a level's text and answers queries on it. load resets the
 * map, sizes the grid from the text, marks each cell as ground or open, and records the first 'E'
 * in row-major order as the exit. solid, column_of, row_of and centre convert between world
 * positions and cells. distances_to floods cost outward from a goal cell over open cells, and
 * clear_line samples a segment against solid_at. Until load succeeds, width is 0 and every query
 * sees an empty map.
 */
#include "bots/bot_map.h"

#include "world/level_grid.h"
#include "world/level_parser.h"

#include <cmath>
#include <functional>
#include <queue>
#include <utility>

namespace {
constexpr int32_t STEP_COST = 10;
constexpr int32_t BESIDE_GROUND_COST = 6; // a passage one cell wide is tight for a figure
} // namespace

void BotMap_c::load(const LevelText& text) {
    *this = BotMap_c();
    RoomSize size = parse_room_size(text);
    if (size.across <= 0 || size.down <= 0)
        return;
    GridSize grid = measure_grid(text);
    std::vector<std::string_view> lines = grid_lines(text);
    if (grid.width <= 0 || grid.height <= 0)
        return;
    width = grid.width;
    height = grid.height;
    // A cell's size in world units is the room's extent split by the cells per room; with 4 cells
    // across, cell_w is ROOM_WIDTH / 4.
    cell_w = ROOM_WIDTH / static_cast<float>(size.across);
    cell_h = ROOM_HEIGHT / static_cast<float>(size.down);
    ground.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    // A line shorter than the measured grid, or missing rows, leaves those cells open because
    // ground was zero-filled.
    for (int32_t row = 0; row < height && row < static_cast<int32_t>(lines.size()); ++row) {
        std::string_view line = lines[static_cast<size_t>(row)];
        for (int32_t column = 0; column < width && column < static_cast<int32_t>(line.size());
             ++column) {
            char c = line[static_cast<size_t>(column)];
            ground[static_cast<size_t>(index(column, row))] = is_solid_cell(c) ? 1 : 0;
            if (c == 'E' && exit_column < 0) {
                exit_column = column;
                exit_row = row;
            }
        }
    }
}

bool BotMap_c::solid(int32_t column, int32_t row) const {
    // The negative-row test comes before the bounds test, so any cell above the grid counts as
    // open even when its column is out of range.
    if (row < 0)
        return false;
    if (!inside(column, row))
        return true;
    return ground[static_cast<size_t>(index(column, row))] != 0;
}

int32_t BotMap_c::column_of(float x) const {
    // floor rather than truncation sends x = -0.1 to column -1, which is outside the grid, instead
    // of column 0.
    return static_cast<int32_t>(std::floor(x / cell_w));
}

int32_t BotMap_c::row_of(float y) const {
    return static_cast<int32_t>(std::floor(y / cell_h));
}

Vec3 BotMap_c::centre(int32_t column, int32_t row) const {
    return Vec3((static_cast<float>(column) + 0.5f) * cell_w,
                (static_cast<float>(row) + 0.5f) * cell_h);
}

void BotMap_c::distances_to(int32_t column, int32_t row, std::vector<int32_t>& distance) const {
    distance.assign(ground.size(), -1);
    if (!inside(column, row))
        return;
    using Entry = std::pair<int32_t, int32_t>; // cost, cell
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    distance[static_cast<size_t>(index(column, row))] = 0;
    open.emplace(0, index(column, row));
    const int32_t dc[4] = {1, -1, 0, 0};
    const int32_t dr[4] = {0, 0, 1, -1};
    while (!open.empty()) {
        auto [cost, cell] = open.top();
        open.pop();
        // An entry whose cost differs from the best known distance was superseded by a cheaper
        // push later, so it is skipped rather than expanded twice.
        if (cost != distance[static_cast<size_t>(cell)])
            continue;
        int32_t c = cell % width, r = cell / width;
        for (int32_t k = 0; k < 4; ++k) {
            int32_t nc = c + dc[k], nr = r + dr[k];
            if (!inside(nc, nr) || solid(nc, nr))
                continue;
            bool beside_ground = solid(nc - 1, nr) || solid(nc + 1, nr) || solid(nc, nr - 1) ||
                                 (solid(nc, nr + 1) && solid(nc, nr - 1));
            // A step costs 10, or 16 when the cell entered touches ground. Two steps down the open
            // middle of a passage total 20, while two steps along a wall total 32.
            int32_t next = cost + STEP_COST + (beside_ground ? BESIDE_GROUND_COST : 0);
            int32_t& known = distance[static_cast<size_t>(index(nc, nr))];
            if (known < 0 || next < known) {
                known = next;
                open.emplace(next, index(nc, nr));
            }
        }
    }
}

bool BotMap_c::clear_line(const Vec3& a, const Vec3& b) const {
    Vec3 d = b - a;
    float cells = std::max(std::fabs(d.x) / cell_w, std::fabs(d.y) / cell_h);
    int32_t samples = static_cast<int32_t>(cells * 5.0f) + 1;
    for (int32_t i = 0; i <= samples; ++i) {
        Vec3 p = a + d * (static_cast<float>(i) / static_cast<float>(samples));
        if (solid_at(p))
            return false;
    }
    return true;
}
