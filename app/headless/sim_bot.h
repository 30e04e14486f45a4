// The headless runner's players: each frame a bot looks at the game and
// writes the input devices' state, exactly as the platform's poll would.
#pragma once

#include "app/headless/sim_options.h"

struct InputDeviceState;
class Game_c;
class PlayBot_c;
class NoviceBot_c;

// The client area the runner pretends to have: the view of 16 x 10 units at
// 100 pixels a unit, so the bot's mouse lands on world points exactly.
constexpr int SIM_CLIENT_WIDTH = 1600;
constexpr int SIM_CLIENT_HEIGHT = 1000;

// Main thread, once per frame before the game's update.
// The play bot keeps its memory from frame to frame in `play`, the novice bot
// in `novice` (without one, the novice bot does nothing).
void drive_bot(SimBot bot, const Game_c& game, InputDeviceState& devices, int frame,
               PlayBot_c& play, NoviceBot_c* novice = nullptr);
