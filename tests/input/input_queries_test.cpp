/*
 * Tests Input_c's queries directly against a hand-filled InputDeviceState, with no platform layer
 * in between. One press, hold and release script is played against one control of each kind of
 * device, and down, pressed and released are checked after every update. Other tests check the
 * range guards on codes, axes and pad numbers, devices that are absent or unplugged, and how axes,
 * mouse motion and the modifier flags pass through.
 */
#include <gtest/gtest.h>

#include "input/input.h"

#include <string>
#include <vector>

namespace {

// One control followed over several frames: held or not at each poll, and
// what the game must hear in that frame.
struct Frame {
    // held is what the device state shows before the update; down, pressed and released are what
    // the queries must answer after it.
    bool held;
    bool down, pressed, released;
};

// The same life of a control for every kind of device: a press is heard in
// the first frame only, however long it is held, and the release in the
// frame after it goes up.
const std::vector<Frame> PRESS_HOLD_RELEASE = {
    {false, false, false, false}, {true, true, true, false},   {true, true, false, false},
    {true, true, false, false},   {false, false, false, true}, {false, false, false, false},
    {true, true, true, false},    {false, false, false, true},
};

// set writes a held or released value into the device state, and the three query functions read
// that one control back through Input_c.
struct Control {
    std::string name;
    void (*set)(InputDeviceState&, bool);
    bool (*down)(const Input_c&);
    bool (*pressed)(const Input_c&);
    bool (*released)(const Input_c&);
};

// The table covers both ends of the ranges: key P and the last key code, the mouse, and pads 0 and
// 7. Button arrays are indexed from 0 at code 10.
const std::vector<Control> CONTROLS = {
    {"key P", [](InputDeviceState& s, bool h) { s.set_key(KEY_P, h); },
     [](const Input_c& i) { return i.key_down(KEY_P); },
     [](const Input_c& i) { return i.key_pressed(KEY_P); },
     [](const Input_c& i) { return i.key_released(KEY_P); }},
    {"key keypad point (last code)",
     [](InputDeviceState& s, bool h) { s.set_key(KEY_PAD_PERIOD, h); },
     [](const Input_c& i) { return i.key_down(KEY_PAD_PERIOD); },
     [](const Input_c& i) { return i.key_pressed(KEY_PAD_PERIOD); },
     [](const Input_c& i) { return i.key_released(KEY_PAD_PERIOD); }},
    {"left mouse button", [](InputDeviceState& s, bool h) { s.mouse.buttons[MOUSE_LEFT - 10] = h; },
     [](const Input_c& i) { return i.mouse_button_down(MOUSE_LEFT); },
     [](const Input_c& i) { return i.mouse_button_pressed(MOUSE_LEFT); },
     [](const Input_c& i) { return i.mouse_button_released(MOUSE_LEFT); }},
    {"pad 0 Start", [](InputDeviceState& s, bool h) { s.pads[0].buttons[PAD_START - 10] = h; },
     [](const Input_c& i) { return i.pad_button_down(0, PAD_START); },
     [](const Input_c& i) { return i.pad_button_pressed(0, PAD_START); },
     [](const Input_c& i) { return i.pad_button_released(0, PAD_START); }},
    {"pad 7 d-pad left",
     [](InputDeviceState& s, bool h) { s.pads[7].buttons[PAD_DPAD_LEFT - 10] = h; },
     [](const Input_c& i) { return i.pad_button_down(7, PAD_DPAD_LEFT); },
     [](const Input_c& i) { return i.pad_button_pressed(7, PAD_DPAD_LEFT); },
     [](const Input_c& i) { return i.pad_button_released(7, PAD_DPAD_LEFT); }},
};

// Every device is marked present, since an absent device reads as up and zero whatever its fields
// hold.
InputDeviceState all_devices() {
    InputDeviceState state;
    state.mouse.present = true;
    state.keyboard_present = true;
    for (InputDeviceControls& pad : state.pads)
        pad.present = true;
    return state;
}

TEST(InputQueries, PressSeenInOneFrameReleaseInTheFrameAfter) {
    for (const Control& control : CONTROLS) {
        InputDeviceState state = all_devices();
        Input_c input(&state);
        for (size_t f = 0; f < PRESS_HOLD_RELEASE.size(); ++f) {
            const Frame& frame = PRESS_HOLD_RELEASE[f];
            // The state is set before the update, because a query only sees what the last update
            // took in.
            control.set(state, frame.held);
            input.update();
            // Asking twice must not use the press up.
            for (int ask = 0; ask < 2; ++ask) {
                SCOPED_TRACE(control.name + ", frame " + std::to_string(f));
                EXPECT_EQ(control.down(input), frame.down);
                EXPECT_EQ(control.pressed(input), frame.pressed);
                EXPECT_EQ(control.released(input), frame.released);
            }
        }
    }
}

TEST(InputQueries, MouseAndPadButtonsAreSeparate) {
    InputDeviceState state = all_devices();
    Input_c input(&state);
    // Index 0 is the left mouse button, at code 10 less 10.
    state.mouse.buttons[0] = 1;
    input.update();
    EXPECT_TRUE(input.mouse_button_down(MOUSE_LEFT));
    // The same button slot is not seen as a pad button, nor as a key when its code is asked for as
    // a key.
    EXPECT_FALSE(input.pad_button_down(0, PAD_Y));
    EXPECT_FALSE(input.key_down(MOUSE_LEFT));
}

TEST(InputQueries, CodesAndPadsOutsideTheirRangesAnswerNothing) {
    InputDeviceState state = all_devices();
    // Every key and button is held and every axis is at 0.5, so any out-of-range read that got
    // through would show as held or non-zero.
    for (uint8_t& key : state.keys)
        key = 1;
    for (InputDeviceControls* device : {&state.mouse, &state.pads[0], &state.pads[7]}) {
        for (uint8_t& button : device->buttons)
            button = 1;
        for (float& axis : device->axes)
            axis = 0.5f;
    }
    Input_c input(&state);
    input.update();
    // -1, 0, 9, the button codes 10 and 25, 115 and 1000 are all refused as keys.
    for (InputCode code : {-1, 0, 9, 10, 25, 115, 1000})
        EXPECT_FALSE(input.key_down(code) || input.key_pressed(code)) << code;
    // 9 lies below the button codes, 26 above them, and 114 is a key code, not a button.
    for (InputCode code : {-1, 9, 26, 114})
        EXPECT_FALSE(input.mouse_button_down(code) || input.mouse_button_pressed(code)) << code;
    EXPECT_FALSE(input.pad_button_down(0, 26));
    EXPECT_FALSE(input.pad_button_down(-1, PAD_A));
    EXPECT_FALSE(input.pad_button_down(8, PAD_A));
    // Axis 9 still reads and axis 10 does not, so each pad has axes 0 to 9. Pad numbers run from 0
    // to 7.
    EXPECT_FLOAT_EQ(input.pad_axis(0, 9), 0.5f);
    EXPECT_EQ(input.pad_axis(0, 10), 0.0f);
    EXPECT_EQ(input.pad_axis(0, -1), 0.0f);
    EXPECT_EQ(input.pad_axis(8, 0), 0.0f);
    // The first and last codes still answer, so the guards do not cut off either end.
    EXPECT_TRUE(input.key_down(FIRST_KEY_CODE) && input.key_down(LAST_KEY_CODE));
    EXPECT_TRUE(input.pad_button_down(7, LAST_BUTTON_CODE));
}

TEST(InputQueries, AbsentDevicesReadAsUpAndZero) {
    // A default state has no device present, so the values set below must all be ignored.
    InputDeviceState state; // nothing attached
    state.set_key(KEY_W, true);
    state.mouse.buttons[0] = 1;
    state.pads[0].buttons[2] = 1;
    state.pads[0].axes[AXIS_X] = 1.0f;
    Input_c input(&state);
    input.update();
    EXPECT_FALSE(input.key_down(KEY_W));
    EXPECT_FALSE(input.mouse_button_down(MOUSE_LEFT));
    EXPECT_FALSE(input.pad_button_down(0, PAD_A));
    EXPECT_EQ(input.pad_axis(0, AXIS_X), 0.0f);
    // The values 7 and 8 are already in x and y, so the call must leave them as they are.
    float x = 7.0f, y = 8.0f;
    input.mouse_motion(&x, &y);
    EXPECT_EQ(x, 7.0f) << "no mouse leaves the motion untouched";
    EXPECT_EQ(y, 8.0f);
}

TEST(InputQueries, PadUnpluggedWhileHeldReportsTheRelease) {
    InputDeviceState state = all_devices();
    state.pads[0].buttons[PAD_RIGHT_SHOULDER - 10] = 1;
    state.pads[0].axes[AXIS_RIGHT_X] = 0.8f;
    Input_c input(&state);
    input.update();
    EXPECT_TRUE(input.pad_button_pressed(0, PAD_RIGHT_SHOULDER));
    // Unplugging while the button is held must still report its release, and the pad's axes drop
    // to 0.
    state.pads[0].present = false;
    input.update();
    EXPECT_TRUE(input.pad_button_released(0, PAD_RIGHT_SHOULDER));
    EXPECT_EQ(input.pad_axis(0, AXIS_RIGHT_X), 0.0f);
}

TEST(InputQueries, AxesMotionAndModifiersFollowTheDevices) {
    InputDeviceState state = all_devices();
    Input_c input(&state);
    state.pads[1].axes[AXIS_X] = -1.0f;
    state.pads[1].axes[AXIS_RIGHT_Y] = 0.25f;
    state.mouse.axes[AXIS_X] = 12.0f;
    state.mouse.axes[AXIS_Y] = -3.0f;
    state.mouse.axes[AXIS_WHEEL] = 120.0f;
    state.shift = true;
    input.update();
    EXPECT_EQ(input.pad_axis(1, AXIS_X), -1.0f);
    EXPECT_EQ(input.pad_axis(1, AXIS_RIGHT_Y), 0.25f);
    // Pad 0 was never moved, so pad 1's values do not spill into it.
    EXPECT_EQ(input.pad_axis(0, AXIS_X), 0.0f);
    EXPECT_EQ(input.mouse_axes[AXIS_WHEEL], 120.0f);
    float x = 0.0f, y = 0.0f;
    input.mouse_motion(&x, &y);
    EXPECT_EQ(x, 12.0f);
    EXPECT_EQ(y, -3.0f);
    EXPECT_TRUE(input.shift_down());
    EXPECT_FALSE(input.control_down());
    state.shift = false;
    state.control = true;
    input.update();
    // Each modifier follows its own flag at every update.
    EXPECT_FALSE(input.shift_down());
    EXPECT_TRUE(input.control_down());
}

} // namespace
