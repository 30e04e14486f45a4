// The screens the game can show. Game_c keeps the one showing and the one it
// fades towards; the menu, title and story only ever name a target.
#pragma once

#include <cstdint>

enum class GameState : int32_t {
    None = -1, // before start(): no screen yet
    Start = 0,
    Quit = 1,
    Menu = 2,
    Play = 3,
    Title = 4,
    Story = 5,
};
