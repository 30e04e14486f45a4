// SDL events built by hand, handed to the device layer as the window layer
// would hand them over.
#pragma once

#include "platform/input_sdl.h"

#include <SDL.h>

// Each helper fills only the event fields the device layer reads and passes the event on at once.
// repeat marks the system's key repeat.
inline void send_key(SDL_Scancode scancode, bool down, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    input_handle_sdl_event(event);
}

inline void send_mouse_button(Uint8 button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    // The button number is SDL's own, such as SDL_BUTTON_LEFT, not the game's code.
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    input_handle_sdl_event(event);
}

inline void send_motion(int dx, int dy) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    // Only the relative motion is filled in; the tests count motion per poll.
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    input_handle_sdl_event(event);
}

inline void send_wheel(float notches, bool flipped = false) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    // The whole and the precise wheel amounts are both set from the same notch count.
    event.wheel.y = static_cast<Sint32>(notches);
    event.wheel.preciseY = notches;
    // A flipped direction is what natural scrolling reports.
    event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    input_handle_sdl_event(event);
}

inline void send_focus(bool gained) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    input_handle_sdl_event(event);
}

// What SDL has queued (pad hot-plugging, pad buttons) goes the same way.
inline void pump_sdl_events() {
    SDL_Event event;
    // SDL's queue is drained until empty, and each event takes the same path as the built ones.
    while (SDL_PollEvent(&event) != 0)
        input_handle_sdl_event(event);
}
