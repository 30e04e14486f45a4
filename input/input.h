// Input: one code space for mouse, keyboard and pad controls
// (platform/input_codes.h: the device layer delivers them already in it).
//
// Data flows one way. The device layer (platform/input_sdl.h on a desktop, or
// a test, a bot or the headless runner) fills an `InputDeviceState` once per
// frame; at the start of the game's update `Input_c::update` copies it into
// the current arrays and marks every control that changed since the previous
// frame. The game then asks held / pressed / released questions of those
// arrays only, so a press is seen in exactly one frame and a release in the
// frame after the control goes up, however often the game asks.
//
// Everything here runs on the main thread: the poll, `update`, the queries and
// `read_mouse`.
#pragma once

#include "platform/input_codes.h"
#include "platform/input_devices.h"

#include <cstdint>

class Input_c {
  public:
    // Shows or hides the system cursor; null where there is no window.
    using ShowCursorFn = void (*)(bool shown);

    // Reads `devices` at every `update`; the record must outlive this object.
    explicit Input_c(const InputDeviceState* devices, ShowCursorFn show_cursor = nullptr);

    // Once per frame, at the start of the game's update.
    void update();

    // Keys, codes 26..114; any other code answers false.
    bool key_down(InputCode code) const;
    bool key_pressed(InputCode code) const;  // went down this frame
    bool key_released(InputCode code) const; // went up this frame

    // Mouse buttons, codes 10..25; any other code answers false.
    bool mouse_button_down(InputCode code) const;
    bool mouse_button_pressed(InputCode code) const;
    bool mouse_button_released(InputCode code) const;
    // Motion since the last poll in counts, straight from the device; x and y
    // are left untouched when there is no mouse.
    void mouse_motion(float* x, float* y) const;

    // Pads 0..7, codes 10..25; any other pad or code answers false.
    bool pad_button_down(int pad, InputCode code) const;
    bool pad_button_pressed(int pad, InputCode code) const;
    bool pad_button_released(int pad, InputCode code) const;
    // Axis 0..9 of a pad, -1 ... 1 for the sticks; 0 outside the ranges.
    float pad_axis(int pad, int index) const;
    // Whether pad 0..7 is plugged in.
    bool pad_present(int pad) const;

    // Either Shift / either Control held, as seen by the last `update`.
    bool shift_down() const { return shift; }
    bool control_down() const { return control; }
    // Went down this frame.
    bool shift_pressed() const { return shift && !shift_before; }
    bool control_pressed() const { return control && !control_before; }

    // The pointer in view units: the client area maps onto view_width x
    // view_height, origin at the top left, y downward. In a window (not full
    // screen) the system cursor is shown while the pointer is outside the
    // client area and hidden while inside, switched only on a change. Leaves
    // x and y untouched while the client area has no size (minimised), since
    // there is no view to map onto.
    void read_mouse(float view_width, float view_height, bool windowed, float* x, float* y);

    // The arrays, current frame. Changed flags are 1 where the control differs
    // from the previous frame.
    uint8_t mouse_buttons[INPUT_BUTTON_COUNT] = {};
    uint8_t mouse_buttons_changed[INPUT_BUTTON_COUNT] = {};
    float mouse_axes[INPUT_AXIS_COUNT] = {};
    uint8_t keys[INPUT_KEY_COUNT] = {};
    uint8_t keys_changed[INPUT_KEY_COUNT] = {};
    uint8_t pad_buttons[INPUT_PAD_COUNT][INPUT_BUTTON_COUNT] = {};
    uint8_t pad_buttons_changed[INPUT_PAD_COUNT][INPUT_BUTTON_COUNT] = {};
    float pad_axes[INPUT_PAD_COUNT][INPUT_AXIS_COUNT] = {};
    bool shift = false;
    bool control = false;
    bool shift_before = false; // the previous frame's
    bool control_before = false;

  private:
    const InputDeviceState* devices;
    ShowCursorFn show_cursor;
    // The cursor starts shown, as the window system leaves it.
    bool cursor_shown = true;
};
