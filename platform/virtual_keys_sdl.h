// Virtual-key codes (the numbering the shell's key array uses) for SDL keys.
#pragma once

#include <SDL.h>

// The virtual-key code 0..255 of an SDL key, or -1 when the key has none.
int virtual_key_from_sdl(SDL_Keycode key);
