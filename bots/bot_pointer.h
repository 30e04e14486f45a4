// Where the bots put the mouse pointer: over a world point, through the Play
// screen's view as the screen draws it (game/play/play_view.h), in the
// client area's units. Main thread, between frames.
#pragma once

#include "core/vec3.h"

struct InputDeviceState;
class Game_c;

void put_pointer_over(const Game_c& game, const Vec3& world, InputDeviceState& devices);

// The pointer toward `world` as a player points at a target: over it when it
// is near `from` (the hero's shoulder), else on the same line a few units out.
void point_toward(const Game_c& game, const Vec3& from, const Vec3& world,
                  InputDeviceState& devices);
