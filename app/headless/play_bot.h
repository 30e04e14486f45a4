// The player bot: plays a level to win it with what a player has, the keys,
// the mouse and slow motion. Each frame it looks at the game as the screen
// shows it (figures, bodies in flight, the exit) and sets the input devices.
// Main thread, once per frame before the game's update.
#pragma once

#include "actors/vec3.h"

#include <cstdint>

struct InputDeviceState;
class Game_c;

class PlayBot_c {
  public:
    void drive(const Game_c& game, InputDeviceState& devices, int frame);
};
