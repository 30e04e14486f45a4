// The input device layer on SDL: the keyboard and mouse through SDL's events,
// up to eight pads through SDL GameController. The window layer hands every
// SDL event to `input_handle_sdl_event` before it translates the event for the
// shell; once per frame `poll_input_devices` turns what arrived into the
// game's code space (input/input_devices.h), which `Input_c` then reads.
//
// Keys and buttons are tracked from their events, and a control that went down
// and up again between two polls still reads as down at the first poll and up
// at the next, so a quick tap is never lost. While the window is in the
// background every key and button reads as up (and all motion as 0) until
// focus returns. Pads may come and go while the game runs: a new one takes the
// first free pad number, a removed one frees its number.
//
// Main thread only, like SDL's event queue.
#pragma once

#include "platform/input_codes.h"

union SDL_Event;
struct GlWindow_c;
struct InputDeviceState;

// Opens the pads attached now, in SDL's device order (the first is pad 0), and
// starts from all controls up. `window` (may be null: no cursor position) is
// the window whose client area the cursor position is measured in. Calling it
// again starts over. False when the controller subsystem could not start; the
// keyboard and mouse work regardless.
bool init_input_devices(GlWindow_c* window);
// Closes the pads and forgets the window.
void shutdown_input_devices();
// Once per frame, before the game's update: fills the state record.
void poll_input_devices();
// The record `poll_input_devices` fills; the same address for the whole run.
const InputDeviceState* input_device_state();
// Every SDL event goes through here before the window layer looks at it.
void input_handle_sdl_event(const SDL_Event& event);

// The key table: the SDL scancode of a key code (0, SDL_SCANCODE_UNKNOWN, for
// codes outside 26..114), and the key code of a scancode (-1 for keys the game
// has no code for, such as Alt, Shift or the system keys).
int scancode_for_key(InputCode code);
InputCode key_for_scancode(int scancode);
