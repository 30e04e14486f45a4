// The window key codes (the numbering of the shell's key array, 0..255: the
// letters and digits as their ASCII capitals, F1 from 0x70) for SDL keys.
#pragma once

#include <SDL.h>

// The window key code of an SDL key, or -1 when the key has none.
int window_key_from_sdl(SDL_Keycode key);
