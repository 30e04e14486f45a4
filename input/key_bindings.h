// Which control each play action answers to, and the names a player reads and
// writes for them (the settings file, the controls page). Pure data: no device,
// no file. The arrow keys, the pad and the slash key keep their fixed roles
// beside the bound controls, so a player who rebinds badly can still move.
//
// Main thread only, like the input it is read with.
#pragma once

#include "platform/input_codes.h"

#include <array>
#include <cstdint>
#include <string_view>

enum class PlayAction : int32_t {
    MoveLeft,
    MoveRight,
    MoveUp,
    MoveDown,
    Run,
    SlowMotion,
    Limp,
    Pause,
    Throw,
    NextWeapon,
};
inline constexpr int PLAY_ACTION_COUNT = 10;

// The modifiers have no key code of their own (either Shift, either Control
// counts), so bindings name them with codes above the keyboard's.
inline constexpr InputCode BIND_SHIFT = LAST_KEY_CODE + 1;   // 115
inline constexpr InputCode BIND_CONTROL = LAST_KEY_CODE + 2; // 116

// Keys, mouse buttons and the two modifiers, except Escape: it leaves play and
// cancels a rebinding, so no action may take it.
bool is_bindable(InputCode code);

struct KeyBindings {
    // W A S D, Shift, Control, C, P, the left and the right mouse button.
    std::array<InputCode, PLAY_ACTION_COUNT> codes = {KEY_A,      KEY_D,        KEY_W, KEY_S,
                                                      BIND_SHIFT, BIND_CONTROL, KEY_C, KEY_P,
                                                      MOUSE_LEFT, MOUSE_RIGHT};

    InputCode code(PlayAction action) const { return codes[static_cast<size_t>(action)]; }
    // The action bound to `code`, or -1.
    int action_of(InputCode code) const;
    // Binds `code` to `action`; the action that had it takes `action`'s old
    // control, so no control ever drives two actions. An unbindable code
    // changes nothing and answers false.
    bool rebind(PlayAction action, InputCode code);
    bool operator==(const KeyBindings&) const = default;
};

// "move_left", "run", "next_weapon"...: the settings file's names.
const char* play_action_key(PlayAction action);
// "Move left", "Run"...: the controls page's labels.
const char* play_action_label(PlayAction action);

// "A", "Space", "Left", "Shift", "MouseLeft"...; "" for a code without a name.
const char* input_code_name(InputCode code);
// The code of a name as input_code_name gives it (letters in either case), or -1.
InputCode input_code_from_name(std::string_view name);
