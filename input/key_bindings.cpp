/*
 * Maps between codes, actions and names. The key and button name tables are indexed by a code's
 * offset from the first code of its range, and the action tables by the action's position in
 * PlayAction. A name is turned back into a code by asking input_code_name about each code in turn.
 * `rebind` swaps codes rather than sharing them, so each code stays with at most one action and
 * action_of's first match is the only one.
 */
#include "input/key_bindings.h"

#include <cctype>

namespace {

// Indexed by code - FIRST_KEY_CODE, in the order of the key codes.
const char* const KEY_NAMES[INPUT_KEY_COUNT] = {
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    "0",
    "Escape",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
    "Return",
    "Backspace",
    "Tab",
    "Space",
    "Minus",
    "Equals",
    "LeftBracket",
    "RightBracket",
    "Backslash",
    "Semicolon",
    "Apostrophe",
    "Comma",
    "Period",
    "Slash",
    "Left",
    "Right",
    "Up",
    "Down",
    "Home",
    "End",
    "PageUp",
    "PageDown",
    "Insert",
    "Delete",
    "Keypad1",
    "Keypad2",
    "Keypad3",
    "Keypad4",
    "Keypad5",
    "Keypad6",
    "Keypad7",
    "Keypad8",
    "Keypad9",
    "Keypad0",
    "KeypadDivide",
    "KeypadMultiply",
    "KeypadMinus",
    "KeypadPlus",
    "KeypadEnter",
    "KeypadPeriod",
};

// Indexed by code - FIRST_BUTTON_CODE.
const char* const BUTTON_NAMES[INPUT_BUTTON_COUNT] = {
    "MouseLeft",     "MouseMiddle",   "MouseRight",    "MouseButton4",
    "MouseButton5",  "MouseButton6",  "MouseButton7",  "MouseButton8",
    "MouseButton9",  "MouseButton10", "MouseButton11", "MouseButton12",
    "MouseButton13", "MouseButton14", "MouseButton15", "MouseButton16",
};

// Both tables follow PlayAction's order, so a new action needs an entry at the same position in
// each.
const char* const ACTION_KEYS[PLAY_ACTION_COUNT] = {
    "move_left",   "move_right", "move_up", "move_down", "run",
    "slow_motion", "limp",       "pause",   "throw",     "next_weapon",
};

const char* const ACTION_LABELS[PLAY_ACTION_COUNT] = {
    "Move left",   "Move right", "Move up", "Move down", "Run",
    "Slow motion", "Limp",       "Pause",   "Throw",     "Next weapon",
};

// Compares letter by letter ignoring case, so "space" matches "Space". The cast to unsigned char
// keeps tolower defined for bytes above 127.
bool same_name(std::string_view a, const char* b) {
    std::string_view other(b);
    if (a.size() != other.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(other[i])))
            return false;
    return true;
}

size_t action_index(PlayAction action) {
    return static_cast<size_t>(action);
}

// Casting to size_t turns a negative value into a huge one, so this single comparison rejects both
// ends of the range.
bool action_valid(PlayAction action) {
    return action_index(action) < static_cast<size_t>(PLAY_ACTION_COUNT);
}

} // namespace

// Escape is itself a key code, so it has to be excluded after the range tests.
bool is_bindable(InputCode code) {
    return (is_button_code(code) || is_key_code(code) || code == BIND_SHIFT ||
            code == BIND_CONTROL) &&
           code != KEY_ESCAPE;
}

int KeyBindings::action_of(InputCode code) const {
    for (int i = 0; i < PLAY_ACTION_COUNT; ++i)
        if (codes[static_cast<size_t>(i)] == code)
            return i;
    return -1;
}

// Example: with Run on Shift and Throw on the left mouse button, rebind(Run, left button) gives
// Throw Shift and Run the left button. Binding an action to the code it already has finds the
// action itself as holder and changes nothing. The holder takes `mine`'s old code before `mine` is
// overwritten; in the other order both would end up with the new code.
bool KeyBindings::rebind(PlayAction action, InputCode code) {
    if (!action_valid(action) || !is_bindable(code))
        return false;
    InputCode& mine = codes[action_index(action)];
    int holder = action_of(code);
    if (holder >= 0)
        codes[static_cast<size_t>(holder)] = mine;
    mine = code;
    return true;
}

const char* play_action_key(PlayAction action) {
    return action_valid(action) ? ACTION_KEYS[action_index(action)] : "";
}

const char* play_action_label(PlayAction action) {
    return action_valid(action) ? ACTION_LABELS[action_index(action)] : "";
}

// Keys are tried before buttons, and any other code without a name gives "".
const char* input_code_name(InputCode code) {
    if (is_key_code(code))
        return KEY_NAMES[code - FIRST_KEY_CODE];
    if (is_button_code(code))
        return BUTTON_NAMES[code - FIRST_BUTTON_CODE];
    if (code == BIND_SHIFT)
        return "Shift";
    if (code == BIND_CONTROL)
        return "Control";
    return "";
}

InputCode input_code_from_name(std::string_view name) {
    // Without this, an empty name would match the "" that input_code_name gives a code with no
    // name.
    if (name.empty())
        return -1;
    // The scan covers every code from the first button code through BIND_CONTROL, and the first
    // matching name wins.
    for (InputCode code = FIRST_BUTTON_CODE; code <= BIND_CONTROL; ++code)
        if (same_name(name, input_code_name(code)))
            return code;
    return -1;
}
