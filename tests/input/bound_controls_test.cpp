/*
 * Checks the helpers that read one bound control, whether a key, a mouse button or a modifier,
 * through a single code, and the search for the first newly pressed bindable control. Each test
 * sets fields on a hand-made InputDeviceState and then calls update, and only after that call does
 * Input_c see the change.
 */
#include <gtest/gtest.h>

#include "input/bound_controls.h"

namespace {

struct BoundControlsTest : ::testing::Test {
    InputDeviceState state;
    Input_c input{&state};

    // Without a present keyboard and mouse their keys and buttons read as up, and the first update
    // gives the later presses an empty frame to count as new against.
    BoundControlsTest() {
        state.keyboard_present = true;
        state.mouse.present = true;
        input.update();
    }
};

TEST_F(BoundControlsTest, EachKindOfControlAnswersHeldAndPressed) {
    state.set_key(KEY_J, true);
    // Mouse buttons are stored from index 0, so the array index is the code minus
    // FIRST_BUTTON_CODE.
    state.mouse.buttons[MOUSE_RIGHT - FIRST_BUTTON_CODE] = 1;
    state.shift = true;
    input.update();
    for (InputCode code : {KEY_J, MOUSE_RIGHT, BIND_SHIFT}) {
        EXPECT_TRUE(bound_down(input, code)) << code;
        EXPECT_TRUE(bound_pressed(input, code)) << code;
    }
    // Control was never set, so its bound code reads as up while Shift reads as down.
    EXPECT_FALSE(bound_down(input, BIND_CONTROL));
    input.update(); // still held, no longer new
    for (InputCode code : {KEY_J, MOUSE_RIGHT, BIND_SHIFT}) {
        EXPECT_TRUE(bound_down(input, code)) << code;
        EXPECT_FALSE(bound_pressed(input, code)) << code;
    }
}

TEST_F(BoundControlsTest, TheFirstBindablePressIsFoundAndEscapeIsNone) {
    const struct {
        const char* name;
        InputCode key;
        int button;
        bool control;
        InputCode expected;
    } cases[] = {
        {"nothing", -1, -1, false, -1},
        {"Escape alone", KEY_ESCAPE, -1, false, -1},
        {"a key before a button", KEY_K, MOUSE_LEFT, false, KEY_K},
        {"a button", -1, MOUSE_MIDDLE, false, MOUSE_MIDDLE},
        {"Control", -1, -1, true, BIND_CONTROL},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty state and an update with nothing held, so a control held
        // in the previous case is not still down here and cannot hide a new press.
        state = InputDeviceState{};
        state.keyboard_present = true;
        state.mouse.present = true;
        input.update();
        if (c.key >= 0)
            state.set_key(c.key, true);
        if (c.button >= 0)
            state.mouse.buttons[c.button - FIRST_BUTTON_CODE] = 1;
        state.control = c.control;
        input.update();
        // -1 means nothing was found: with nothing pressed, and with only Escape. With K and the
        // left button both pressed, the key wins.
        EXPECT_EQ(first_bindable_pressed(input), c.expected) << c.name;
    }
}

} // namespace
