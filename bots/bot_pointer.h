// Where the bots put the mouse pointer: over a world point, through the
// camera's projection as the screen draws it, in the client area's units.
// Main thread.
#pragma once

#include "core/vec3.h"

struct InputDeviceState;
class Renderer_c;

void put_pointer_over(const Renderer_c& renderer, const Vec3& world, InputDeviceState& devices);

// The pointer toward `world` as a player points at a target: over it when it
// is near `from` (the hero's shoulder), else on the same line a few units out.
void point_toward(const Renderer_c& renderer, const Vec3& from, const Vec3& world,
                  InputDeviceState& devices);
