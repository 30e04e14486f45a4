/*
 * Defines the player bot's per-frame hook, called with the game, devices and frame.
 */
#include "app/headless/play_bot.h"

#include "game/game.h"
#include "input/input_devices.h"

void PlayBot_c::drive(const Game_c&, InputDeviceState&, int) {}
