// The headless runner's players: each frame a bot looks at the game and
// writes the input devices' state, exactly as the platform's poll would.
#pragma once

#include "app/headless/sim_options.h"

struct InputDeviceState;
class Game_c;
class PlayBot_c;
class NoviceBot_c;

// Main thread, once per frame before the game's update.
// The play bot keeps its memory from frame to frame in `play`, the novice bot
// in `novice` (without one, the novice bot does nothing).
void drive_bot(SimBot bot, const Game_c& game, InputDeviceState& devices, int frame,
               PlayBot_c& play, NoviceBot_c* novice = nullptr);
