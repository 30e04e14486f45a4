// The level's map as the play bot reads it: which cells are ground, where the
// exit is, how far every open cell is from a goal along open cells (the hero
// flies, so any open neighbour is a step), and whether a straight throw from
// one point reaches another. Built once per level from the level's text, the
// way a player learns a level by looking at it. Main thread.
#pragma once

#include "core/vec3.h"
#include "world/level_text.h"

#include <cstdint>
#include <vector>

class BotMap_c {
  public:
    // Reads the grid; an unreadable text leaves an empty map (nothing open).
    void load(const LevelText& text);
    bool loaded() const { return width > 0; }

    int32_t columns() const { return width; }
    int32_t rows() const { return height; }
    float cell_width() const { return cell_w; }
    float cell_height() const { return cell_h; }

    // Ground (any block, tree or mound); outside the grid counts as open
    // above the top row and as ground elsewhere.
    bool solid(int32_t column, int32_t row) const;
    bool solid_at(const Vec3& p) const { return solid(column_of(p.x), row_of(p.y)); }
    // Something the text does not show stops the way there (a crate fallen
    // into a shaft): the cell counts as ground from now on.
    void block(int32_t column, int32_t row) {
        if (inside(column, row))
            ground[static_cast<size_t>(index(column, row))] = 1;
    }
    int32_t column_of(float x) const;
    int32_t row_of(float y) const;
    Vec3 centre(int32_t column, int32_t row) const;

    // The exit cell's centre, if the level has one.
    bool has_exit() const { return exit_column >= 0; }
    Vec3 exit_centre() const { return centre(exit_column, exit_row); }

    // Fills `distance` with the steps from every open cell to the goal cell
    // (-1: unreachable). Cells next to ground cost a little more, so paths
    // keep to the middle of passages where a figure fits.
    void distances_to(int32_t column, int32_t row, std::vector<int32_t>& distance) const;
    int32_t index(int32_t column, int32_t row) const { return row * width + column; }
    bool inside(int32_t column, int32_t row) const {
        return column >= 0 && row >= 0 && column < width && row < height;
    }

    // No ground cell lies on the straight line from a to b (sampled every
    // fifth of a cell).
    bool clear_line(const Vec3& a, const Vec3& b) const;

  private:
    std::vector<uint8_t> ground;
    int32_t width = 0;
    int32_t height = 0;
    float cell_w = 1.0f;
    float cell_h = 1.0f;
    int32_t exit_column = -1;
    int32_t exit_row = -1;
};
