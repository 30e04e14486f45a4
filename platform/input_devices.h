// What the device layer saw at its last poll: one record the platform's
// poller fills once per frame (or a test, a bot or the headless runner fills
// by hand). `Input_c` reads it to tell presses from holds. Everything here is
// already in the game's code space and scale; no platform type appears.
// Main thread only.
#pragma once

#include "platform/input_codes.h"

#include <cstdint>

// A mouse or a pad: 16 buttons (codes 10..25, 1 while down) and ten axes.
struct InputDeviceControls {
    bool present = false;
    uint8_t buttons[INPUT_BUTTON_COUNT] = {};
    float axes[INPUT_AXIS_COUNT] = {};

    // The control byte for a button code; 0 for any other code.
    uint8_t control(InputCode code) const {
        return is_button_code(code) ? buttons[code - FIRST_BUTTON_CODE] : 0;
    }
    // The scaled axis; 0 for an index outside 0..9.
    float axis(int index) const {
        return index >= 0 && index < INPUT_AXIS_COUNT ? axes[index] : 0.0f;
    }
};

// The pointer relative to the window's client area, in the same units as the
// client size (window points), so the two divide into a fraction of the view.
// The position may lie outside the client area: that is how the cursor rule
// knows the pointer has left the window.
struct CursorPosition {
    int32_t x = 0;
    int32_t y = 0;
    int32_t client_width = 0;
    int32_t client_height = 0;
};

struct InputDeviceState {
    InputDeviceControls mouse;
    bool keyboard_present = false;
    uint8_t keys[INPUT_KEY_COUNT] = {}; // codes 26..114, 1 while down
    InputDeviceControls pads[INPUT_PAD_COUNT];
    // Either Shift, either Control: read beside the key list, which has neither.
    bool shift = false;
    bool control = false;
    CursorPosition cursor;

    uint8_t key(InputCode code) const {
        return is_key_code(code) ? keys[code - FIRST_KEY_CODE] : 0;
    }
    void set_key(InputCode code, bool down) {
        if (is_key_code(code))
            keys[code - FIRST_KEY_CODE] = down ? 1 : 0;
    }
};
