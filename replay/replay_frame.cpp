/*
 * Converts between a whole InputDeviceState and a short list of ReplayControls that records only
 * where it differs from replay_rest_state(). It also converts frame lengths between milliseconds,
 * the whole microseconds a file stores, and seconds. append_timing and append_controls build a
 * frame's list. read_timing reads that list back and takes only the timing kinds; apply_controls
 * rebuilds the devices from the rest state and skips those kinds. Controls are appended in
 * ReplayKind order, pad by pad, which is the climbing rank parse_controls in replay_line.cpp
 * requires.
 */
#include "replay/replay_frame.h"

#include <cmath>
#include <cstring>

namespace {

// Every other field keeps ReplayControl's defaults (pad, index, x, y and axis 0, byte 1), so a
// flag kind such as Shift compares equal to the same control read from text.
ReplayControl control(ReplayKind kind) {
    ReplayControl c;
    c.kind = kind;
    return c;
}

// A button or key held at `value`, or an axis reading `value`, of pad `pad`.
ReplayControl held(ReplayKind kind, int pad, int index, uint8_t value, float axis = 0.0f) {
    ReplayControl c = control(kind);
    c.pad = static_cast<uint8_t>(pad);
    c.index = static_cast<uint8_t>(index);
    c.byte = value;
    c.axis = axis;
    return c;
}

ReplayControl pair(ReplayKind kind, int32_t x, int32_t y) {
    ReplayControl c = control(kind);
    c.x = x;
    c.y = y;
    return c;
}

// Axes compare by their bits, so a -0 or a NaN a bot wrote comes back as it was.
bool same_bits(float a, float b) {
    return std::memcmp(&a, &b, sizeof(float)) == 0;
}

// A mouse or a pad: its buttons and axes (the presence is the caller's).
void append_device(const InputDeviceControls& device, ReplayKind button_kind, ReplayKind axis_kind,
                   int pad, std::vector<ReplayControl>& controls) {
    // A button is written only when its held value is nonzero, under the code FIRST_BUTTON_CODE +
    // i, so slot 2 becomes FIRST_BUTTON_CODE + 2 and apply_controls takes the base off again.
    for (int i = 0; i < INPUT_BUTTON_COUNT; ++i)
        if (device.buttons[i] != 0)
            controls.push_back(held(button_kind, pad, FIRST_BUTTON_CODE + i, device.buttons[i]));
    // An axis is written unless its bits are those of +0.0f, so a -0 reading is kept. Its byte is
    // set to 1 so it equals a parsed axis control, which keeps the default byte.
    for (int i = 0; i < INPUT_AXIS_COUNT; ++i)
        if (!same_bits(device.axes[i], 0.0f))
            controls.push_back(held(axis_kind, pad, i, 1, device.axes[i]));
}

} // namespace

// Every field counts, including the ones a kind does not use, so two controls are equal only if
// both left their unused fields at the defaults, as control, held, pair and the reader do.
bool ReplayControl::operator==(const ReplayControl& other) const {
    return kind == other.kind && pad == other.pad && index == other.index && byte == other.byte &&
           x == other.x && y == other.y && same_bits(axis, other.axis);
}

// The cursor position keeps InputDeviceState's default, and append_controls compares against it
// rather than against zero.
InputDeviceState replay_rest_state() {
    InputDeviceState devices;
    devices.keyboard_present = true;
    devices.mouse.present = true;
    devices.cursor.client_width = REPLAY_CLIENT_WIDTH;
    devices.cursor.client_height = REPLAY_CLIENT_HEIGHT;
    return devices;
}

// Each field is compared with the rest state, not with zero, and only a field that differs adds a
// control. The order is Restart, cursor, client size, flags, absences, keys, then the mouse, then
// each pad's presence, buttons and axes before the next pad's.
void append_controls(const InputDeviceState& devices, bool restart,
                     std::vector<ReplayControl>& controls) {
    const InputDeviceState rest = replay_rest_state();
    if (restart)
        controls.push_back(control(ReplayKind::Restart));
    if (devices.cursor.x != rest.cursor.x || devices.cursor.y != rest.cursor.y)
        controls.push_back(pair(ReplayKind::Cursor, devices.cursor.x, devices.cursor.y));
    if (devices.cursor.client_width != rest.cursor.client_width ||
        devices.cursor.client_height != rest.cursor.client_height)
        controls.push_back(pair(ReplayKind::ClientSize, devices.cursor.client_width,
                                devices.cursor.client_height));
    if (devices.shift)
        controls.push_back(control(ReplayKind::Shift));
    if (devices.control)
        controls.push_back(control(ReplayKind::Control));
    if (!devices.keyboard_present)
        controls.push_back(control(ReplayKind::KeyboardAbsent));
    if (!devices.mouse.present)
        controls.push_back(control(ReplayKind::MouseAbsent));
    for (int i = 0; i < INPUT_KEY_COUNT; ++i)
        if (devices.keys[i] != 0)
            controls.push_back(held(ReplayKind::Key, 0, FIRST_KEY_CODE + i, devices.keys[i]));
    append_device(devices.mouse, ReplayKind::MouseButton, ReplayKind::MouseAxis, 0, controls);
    // Presence is written apart from the pad's buttons and axes, so a pad's held controls are
    // recorded and restored whether or not it is present.
    for (int pad = 0; pad < INPUT_PAD_COUNT; ++pad) {
        if (devices.pads[pad].present)
            controls.push_back(held(ReplayKind::PadPresent, pad, 0, 1));
        append_device(devices.pads[pad], ReplayKind::PadButton, ReplayKind::PadAxis, pad, controls);
    }
}

int32_t frame_micros(double milliseconds) {
    // The length is rounded to whole microseconds, so 16.6667 ms gives 16667. The !(> 0) test also
    // turns NaN, zero and negative lengths into 0, and a second or more is held to
    // MAX_REPLAY_FRAME_MICROS.
    const double micros = std::round(milliseconds * 1000.0);
    if (!(micros > 0.0))
        return 0;
    return micros >= MAX_REPLAY_FRAME_MICROS ? MAX_REPLAY_FRAME_MICROS
                                             : static_cast<int32_t>(micros);
}

float frame_seconds(int32_t micros) {
    // Any negative count, not only -1, means the runner's fixed 60th of a second; 16667 gives
    // about 0.016667 s.
    if (micros < 0)
        return 1.0f / 60.0f;
    return static_cast<float>(micros) * 1.0e-6f;
}

void append_timing(const ReplayFrameTiming& timing, const int32_t* rooms, size_t room_count,
                   std::vector<ReplayControl>& controls) {
    // A negative micros and a view with either side 0 write nothing, so a runner frame carries no
    // timing tokens and read_timing returns the defaults for it.
    if (timing.micros >= 0)
        controls.push_back(pair(ReplayKind::FrameTime, timing.micros, 0));
    if (timing.view_width > 0 && timing.view_height > 0)
        controls.push_back(pair(ReplayKind::ViewSize, timing.view_width, timing.view_height));
    for (size_t i = 0; i < room_count; ++i)
        controls.push_back(pair(ReplayKind::Room, rooms[i], 0));
}

// A later FrameTime or ViewSize control overwrites an earlier one, and every other kind is passed
// over, so a frame's whole list can be handed in.
ReplayFrameTiming read_timing(const ReplayControl* first, size_t count,
                              std::vector<int32_t>& rooms) {
    ReplayFrameTiming timing;
    rooms.clear();
    for (size_t i = 0; i < count; ++i) {
        const ReplayControl& c = first[i];
        if (c.kind == ReplayKind::FrameTime) {
            timing.micros = c.x;
        } else if (c.kind == ReplayKind::ViewSize) {
            timing.view_width = c.x;
            timing.view_height = c.y;
        } else if (c.kind == ReplayKind::Room) {
            rooms.push_back(c.x);
        }
    }
    return timing;
}

InputDeviceState apply_controls(const ReplayControl* first, size_t count, bool& restart) {
    // Each frame starts again from the rest state, so a control lasts only for the frame whose
    // list holds it, and a later control for the same slot overwrites an earlier one.
    InputDeviceState devices = replay_rest_state();
    restart = false;
    for (size_t i = 0; i < count; ++i) {
        const ReplayControl& c = first[i];
        // The reader has checked every code, axis and pad; the masks keep a
        // hand-made control inside the arrays all the same.
        const int button = (c.index - FIRST_BUTTON_CODE) & 15;
        // The slots are worked out for every control but used only by the kinds that need them; an
        // index of FIRST_BUTTON_CODE + 2 gives button slot 2.
        const int axis_index = c.index % INPUT_AXIS_COUNT;
        InputDeviceControls& pad = devices.pads[c.pad % INPUT_PAD_COUNT];
        switch (c.kind) {
        case ReplayKind::Cursor:
            devices.cursor.x = c.x;
            devices.cursor.y = c.y;
            break;
        case ReplayKind::ClientSize:
            devices.cursor.client_width = c.x;
            devices.cursor.client_height = c.y;
            break;
        case ReplayKind::Shift:
            devices.shift = true;
            break;
        case ReplayKind::Control:
            devices.control = true;
            break;
        case ReplayKind::Restart:
            restart = true;
            break;
        case ReplayKind::FrameTime:
        case ReplayKind::ViewSize:
        case ReplayKind::Room:
            break; // the frame's timing (read_timing)
        case ReplayKind::KeyboardAbsent:
            devices.keyboard_present = false;
            break;
        case ReplayKind::MouseAbsent:
            devices.mouse.present = false;
            break;
        case ReplayKind::Key:
            // Keys are checked with is_key_code instead of masked, so a key control outside the
            // key codes is dropped.
            if (is_key_code(c.index))
                devices.keys[c.index - FIRST_KEY_CODE] = c.byte;
            break;
        case ReplayKind::MouseButton:
            devices.mouse.buttons[button] = c.byte;
            break;
        case ReplayKind::MouseAxis:
            devices.mouse.axes[axis_index] = c.axis;
            break;
        case ReplayKind::PadPresent:
            pad.present = true;
            break;
        case ReplayKind::PadButton:
            pad.buttons[button] = c.byte;
            break;
        case ReplayKind::PadAxis:
            pad.axes[axis_index] = c.axis;
            break;
        }
    }
    return devices;
}
