// The edges of a level: the box its character grid covers in world units.
// Open-topped levels let a hero fly over a side wall and fall below the rooms
// for ever, and a guard or a body knocked out of the grid does the same; the
// rooms built for the empty space they pass through are wasted. So the grid's
// sides and bottom are final: whatever leaves through them is done with. The
// top is open, since flying above the top row is part of play; up there the
// sides hold the hero in as walls would, so he never drifts out of the level
// where nothing shows him the way back (below the top the edges are drawn,
// world/outside_drawing.h).
#pragma once

#include <memory>
#include <vector>

#include "actors/object.h"
#include "world/level_text.h"
#include "world/room.h"

class LevelEdges_c {
  public:
    // No level: nothing is outside.
    LevelEdges_c() = default;
    // The grid of `text` covers x in [0, width x 16 / A) and y in
    // [0, height x 10 / D). A level with A or D at 0 or an empty grid has no
    // rooms to leave, so nothing is ever outside it.
    explicit LevelEdges_c(const LevelText& text);

    bool known() const { return has_grid; }
    float width() const { return grid_width; }
    float height() const { return grid_height; }

    // Whether the object's anchor (a character's head, a body's centre) has
    // left through a side or the bottom.
    bool outside(const Object_c& object) const;

    // Every actor of `rooms` but the hero that is outside leaves its room and
    // is destroyed at once: no kill is counted, nothing is queued, nothing is
    // allocated. A living hero whose head is above the top is first put back
    // within the sides. Returns whether the hero is outside; the caller
    // decides what that costs him, and once he is dead there his body keeps
    // still. Main thread, between task phases.
    bool retire_outside(const std::vector<std::shared_ptr<Room_c>>& rooms) const;

  private:
    Box kept;                 // what stays: the grid, reaching up without end
    float grid_width = 0.0f;  // world units
    float grid_height = 0.0f; // world units
    bool has_grid = false;
};
