// The bots: players made of code. This folder owns them: the simple ones
// here (right: run right and hop; fight: hunt the nearest guard and throw),
// the play bot that plays to win (play_bot.h), the novice bot that plays
// with a person's limits (novice_bot.h), and what they share, the level's
// map as a bot reads it (bot_map.h) and the pointer put over a world point
// (bot_pointer.h). The headless runner and the game's -bot both play with
// them.
//
// Data flows one way: the game as the screen shows it -> a bot -> the input
// devices' record, exactly as the platform's poll would fill it; a bot never
// writes the game. Each bot keeps its own memory from frame to frame.
//
// Threads: the thread that updates the game a bot reads (the main thread,
// in the game and in the runner), once per frame before that update.
#pragma once

#include "replay/replay_bot.h"

struct InputDeviceState;
class Game_c;
class PlayBot_c;
class NoviceBot_c;

// The play bot keeps its memory from frame to frame in `play`, the novice bot
// in `novice` (without one, the novice bot does nothing).
void drive_bot(SimBot bot, const Game_c& game, InputDeviceState& devices, int frame,
               PlayBot_c& play, NoviceBot_c* novice = nullptr);
