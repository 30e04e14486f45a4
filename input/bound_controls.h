// The questions the game asks of a bound control (input/key_bindings.h),
// whichever kind it is: a key, a mouse button or a modifier. Main thread,
// after Input_c's update of the frame.
#pragma once

#include "input/input.h"
#include "input/key_bindings.h"

// Held now; false for a code that names no bindable control.
bool bound_down(const Input_c& input, InputCode code);
// Went down this frame.
bool bound_pressed(const Input_c& input, InputCode code);
// The first bindable control that went down this frame (keys, then mouse
// buttons, then Shift and Control), or -1. Escape is never one.
InputCode first_bindable_pressed(const Input_c& input);
