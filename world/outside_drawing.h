// What the screen shows around the built rooms. The sky goes on above the
// level's grid and wherever a room is not built yet, with the same gradient
// and clouds a room draws, so nothing in play is left black. Below the top,
// beyond the grid's sides and under its bottom, the ground is drawn instead:
// the sides and the bottom end the level (world/level_edges.h), and a hero
// who passes there sees where the world stops.
//
// Data flow: the game's Play draw calls draw_open_sky before the rooms'
// backdrops and draw_outer_ground after them, before plants, actors and
// statics. Main thread, batching only.
#pragma once

#include <cstdint>
#include <vector>

#include "core/vec3.h"
#include "world/level_edges.h"
#include "world/room_set.h"

class Renderer_c;

// One room-sized piece of sky: the gradient from top to bottom colour, then
// the clouds stretched over it (the corners top-left, bottom-left,
// top-right, bottom-right, as the game scrolls them).
void draw_sky_tile(Renderer_c& renderer, const Vec3& min, const Vec3& max, uint32_t top_colour,
                   uint32_t bottom_colour, const float cloud_corners[4][2]);

// Sky for every room place in the view [view_min, view_max] that no visible
// room covers.
void draw_open_sky(Renderer_c& renderer, const std::vector<RoomHandle>& rooms, const Vec3& view_min,
                   const Vec3& view_max, const float cloud_corners[4][2]);

// Ground beyond the grid's sides below its top, and under its bottom.
void draw_outer_ground(Renderer_c& renderer, const LevelEdges_c& edges, const Vec3& view_min,
                       const Vec3& view_max);
