// What the play bot's files share: the point of a figure it goes by, and a
// key pressed or a mouse button held for this frame.
#pragma once

#include "actors/character.h"
#include "platform/input_devices.h"

namespace play_bot_keys {

inline Vec3 middle_of(const Character_c& c) {
    return c.point_masses()[PART_TORSO_MIDDLE].position;
}

inline void press(InputDeviceState& devices, InputCode key) {
    devices.set_key(key, true);
}

inline void hold_mouse(InputDeviceState& devices, InputCode button) {
    devices.mouse.buttons[button - FIRST_BUTTON_CODE] = 1;
}

} // namespace play_bot_keys
