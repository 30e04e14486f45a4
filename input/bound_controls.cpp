/*
 * Answers the held and pressed questions for a binding code. The two modifier codes go to
 * Input_c's Shift and Control state, and any other bindable code goes to the key or mouse-button
 * arrays. A code outside one of those ranges answers false there, so both arrays can be asked.
 */
#include "input/bound_controls.h"

bool bound_down(const Input_c& input, InputCode code) {
    if (code == BIND_SHIFT)
        return input.shift_down();
    if (code == BIND_CONTROL)
        return input.control_down();
    return is_bindable(code) && (input.key_down(code) || input.mouse_button_down(code));
}

bool bound_pressed(const Input_c& input, InputCode code) {
    if (code == BIND_SHIFT)
        return input.shift_pressed();
    if (code == BIND_CONTROL)
        return input.control_pressed();
    return is_bindable(code) && (input.key_pressed(code) || input.mouse_button_pressed(code));
}

// Keys are scanned in code order, so when two keys go down in one frame the lower code wins.
InputCode first_bindable_pressed(const Input_c& input) {
    for (InputCode code = FIRST_KEY_CODE; code <= LAST_KEY_CODE; ++code)
        if (code != KEY_ESCAPE && input.key_pressed(code))
            return code;
    for (InputCode code = FIRST_BUTTON_CODE; code <= LAST_BUTTON_CODE; ++code)
        if (input.mouse_button_pressed(code))
            return code;
    if (input.shift_pressed())
        return BIND_SHIFT;
    if (input.control_pressed())
        return BIND_CONTROL;
    return -1;
}
