/*
 * Keeps a per-frame copy of the device record. `update` copies each device's buttons, keys and
 * axes into the current arrays and flags what differs from the previous frame. Every held, pressed
 * and released query reads only those arrays, so within one frame the answers stay the same
 * however often they are asked. Shift and Control are kept as this frame's and last frame's values
 * rather than as flags. `update` must run once per frame before any query.
 */
#include "input/input.h"

namespace {

// Copies one device's controls and flags each byte that differs from the last
// frame. A device that is absent reads as all controls up, so one that goes
// away while a button is held still reports the release.
template <int N> void copy_controls(const uint8_t* source, uint8_t* current, uint8_t* changed) {
    for (int i = 0; i < N; ++i) {
        uint8_t value = source != nullptr ? source[i] : 0;
        // The flag compares against the old value before that value is overwritten; swapping the
        // two lines would flag nothing.
        changed[i] = value != current[i] ? 1 : 0;
        current[i] = value;
    }
}

// An absent device's axes read 0, so a stick unplugged while deflected does not keep steering.
void copy_axes(const InputDeviceControls& device, float* axes) {
    for (int i = 0; i < INPUT_AXIS_COUNT; ++i)
        axes[i] = device.present ? device.axes[i] : 0.0f;
}

bool pad_index_valid(int pad) {
    return pad >= 0 && pad < INPUT_PAD_COUNT;
}

} // namespace

Input_c::Input_c(const InputDeviceState* devices, ShowCursorFn show_cursor)
    : devices(devices), show_cursor(show_cursor) {}

void Input_c::update() {
    const InputDeviceState& d = *devices;
    copy_controls<INPUT_BUTTON_COUNT>(d.mouse.present ? d.mouse.buttons : nullptr, mouse_buttons,
                                      mouse_buttons_changed);
    copy_axes(d.mouse, mouse_axes);
    copy_controls<INPUT_KEY_COUNT>(d.keyboard_present ? d.keys : nullptr, keys, keys_changed);
    for (int pad = 0; pad < INPUT_PAD_COUNT; ++pad) {
        const InputDeviceControls& device = d.pads[pad];
        copy_controls<INPUT_BUTTON_COUNT>(device.present ? device.buttons : nullptr,
                                          pad_buttons[pad], pad_buttons_changed[pad]);
        copy_axes(device, pad_axes[pad]);
    }
    // The old modifier values are saved before the new ones are read, because shift_pressed and
    // control_pressed compare the two.
    shift_before = shift;
    control_before = control;
    shift = d.shift;
    control = d.control;
}

bool Input_c::key_down(InputCode code) const {
    return is_key_code(code) && keys[code - FIRST_KEY_CODE] != 0;
}

bool Input_c::key_pressed(InputCode code) const {
    // Down now and changed this frame means the key was up in the previous frame.
    return key_down(code) && keys_changed[code - FIRST_KEY_CODE] != 0;
}

bool Input_c::key_released(InputCode code) const {
    // Up now with the changed flag set, so this holds only for the frame in which the key went up.
    return is_key_code(code) && keys[code - FIRST_KEY_CODE] == 0 &&
           keys_changed[code - FIRST_KEY_CODE] != 0;
}

bool Input_c::mouse_button_down(InputCode code) const {
    return is_button_code(code) && mouse_buttons[code - FIRST_BUTTON_CODE] != 0;
}

bool Input_c::mouse_button_pressed(InputCode code) const {
    return mouse_button_down(code) && mouse_buttons_changed[code - FIRST_BUTTON_CODE] != 0;
}

bool Input_c::mouse_button_released(InputCode code) const {
    return is_button_code(code) && mouse_buttons[code - FIRST_BUTTON_CODE] == 0 &&
           mouse_buttons_changed[code - FIRST_BUTTON_CODE] != 0;
}

// Reads the device record directly, not mouse_axes, so it sees the latest poll's motion even
// before `update`.
void Input_c::mouse_motion(float* x, float* y) const {
    if (!devices->mouse.present)
        return;
    *x = devices->mouse.axis(AXIS_X);
    *y = devices->mouse.axis(AXIS_Y);
}

bool Input_c::pad_button_down(int pad, InputCode code) const {
    return pad_index_valid(pad) && is_button_code(code) &&
           pad_buttons[pad][code - FIRST_BUTTON_CODE] != 0;
}

bool Input_c::pad_button_pressed(int pad, InputCode code) const {
    return pad_button_down(pad, code) && pad_buttons_changed[pad][code - FIRST_BUTTON_CODE] != 0;
}

bool Input_c::pad_button_released(int pad, InputCode code) const {
    return pad_index_valid(pad) && is_button_code(code) &&
           pad_buttons[pad][code - FIRST_BUTTON_CODE] == 0 &&
           pad_buttons_changed[pad][code - FIRST_BUTTON_CODE] != 0;
}

bool Input_c::pad_present(int pad) const {
    return devices != nullptr && pad >= 0 && pad < INPUT_PAD_COUNT && devices->pads[pad].present;
}

float Input_c::pad_axis(int pad, int index) const {
    // Out-of-range pads and axes answer 0, like a centred stick.
    if (!pad_index_valid(pad) || index < 0 || index >= INPUT_AXIS_COUNT)
        return 0.0f;
    return pad_axes[pad][index];
}

void Input_c::read_mouse(float view_width, float view_height, bool windowed, float* x, float* y) {
    const CursorPosition& cursor = devices->cursor;
    // A size of zero or less would divide by zero, so nothing is written. Example: a cursor at x
    // 640 in a client area 1280 wide, with a view 20 wide, maps to 10. A cursor outside the client
    // area maps outside the view, below 0 or past the view size.
    if (cursor.client_width <= 0 || cursor.client_height <= 0)
        return;
    *x = static_cast<float>(cursor.x) * view_width / static_cast<float>(cursor.client_width);
    *y = static_cast<float>(cursor.y) * view_height / static_cast<float>(cursor.client_height);
    // Full screen maps the pointer but never touches the system cursor.
    if (!windowed)
        return;
    bool outside = cursor.x < 0 || cursor.y < 0 || cursor.x >= cursor.client_width ||
                   cursor.y >= cursor.client_height;
    // The cursor is switched only when the pointer crosses the client edge, so show_cursor is
    // called once per crossing.
    if (outside != cursor_shown) {
        cursor_shown = outside;
        if (show_cursor != nullptr)
            show_cursor(outside);
    }
}
