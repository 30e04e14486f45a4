// One frame of a replay: the controls a bot held, kept as the few ways the
// input devices differ from the runner's rest state (keyboard and mouse
// present, nothing held, the pointer at 0, 0 of the runner's client area).
// A frame is usually a movement key or two, the pointer and a button, so a
// handful of these stands for the whole InputDeviceState.
#pragma once

#include "platform/input_devices.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// In the order a frame's line writes them.
enum class ReplayKind : uint8_t {
    Restart,        // the runner ended the level before this frame (--restarts)
    Cursor,         // x, y
    ClientSize,     // x, y
    Shift,          //
    Control,        //
    KeyboardAbsent, //
    MouseAbsent,    //
    Key,            // index: key code, byte: held value
    MouseButton,    // index: button code, byte: held value
    MouseAxis,      // index: axis, axis: value
    PadPresent,     // pad
    PadButton,      // pad, index: button code, byte: held value
    PadAxis,        // pad, index: axis, axis: value
};

struct ReplayControl {
    ReplayKind kind = ReplayKind::Shift;
    uint8_t pad = 0;
    uint8_t index = 0;
    uint8_t byte = 1;
    int32_t x = 0;
    int32_t y = 0;
    float axis = 0.0f;

    bool operator==(const ReplayControl& other) const;
    bool operator!=(const ReplayControl& other) const { return !(*this == other); }
};

// What the devices hold before a bot touches them: the state every replayed
// frame starts from.
InputDeviceState replay_rest_state();

// Appends the controls by which `devices` (and a runner restart) differ from
// the rest state, in the order the file writes them.
void append_controls(const InputDeviceState& devices, bool restart,
                     std::vector<ReplayControl>& controls);

// The devices as `count` controls from `first` leave the rest state; `restart`
// tells whether one of them is the runner's restart.
InputDeviceState apply_controls(const ReplayControl* first, size_t count, bool& restart);
