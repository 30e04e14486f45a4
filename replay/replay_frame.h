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

// The client area the runner pretends to have, and every frame's unless it
// says another: the view of 16 x 10 units at 100 pixels a unit, so a bot's
// mouse lands on world points exactly.
constexpr int REPLAY_CLIENT_WIDTH = 1600;
constexpr int REPLAY_CLIENT_HEIGHT = 1000;

// In the order a frame's line writes them.
enum class ReplayKind : uint8_t {
    Restart,        // the runner ended the level before this frame (--restarts)
    FrameTime,      // x: the frame's length in microseconds
    ViewSize,       // x, y: the view's size in pixels
    Room,           // x: a room index taken in at the frame's start; several in a row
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

// What a frame of the player's own play holds besides his controls. The
// runner's frames are all a 60th of a second long in its own client area,
// and each takes in every room built since the last; the player's frames
// are as long as his machine made them, in his window, and the rooms arrive
// when the job thread has them ready, so a recording of his play says all
// three in every frame.
struct ReplayFrameTiming {
    int32_t micros = -1; // -1: a 60th of a second
    int32_t view_width = 0;
    int32_t view_height = 0; // 0 x 0: the runner's client area
};

// A frame's length as the game is given it: whole microseconds (0 ... 1 s),
// so that a recording holds exactly the time its frame had, and the seconds
// the game's update receives for them. -1 stands for a 60th of a second.
int32_t frame_micros(double milliseconds);
float frame_seconds(int32_t micros);

// The most rooms one frame may take in, and the highest room index a replay
// names: far past what any level builds at once or holds.
inline constexpr size_t MAX_REPLAY_ROOMS_A_FRAME = 4096;
inline constexpr int32_t MAX_REPLAY_ROOM = 999999;
inline constexpr int32_t MAX_REPLAY_FRAME_MICROS = 1000000;

// What the devices hold before a bot touches them: the state every replayed
// frame starts from.
InputDeviceState replay_rest_state();

// Appends the controls by which `devices` (and a runner restart) differ from
// the rest state, in the order the file writes them.
void append_controls(const InputDeviceState& devices, bool restart,
                     std::vector<ReplayControl>& controls);

// Appends a frame's timing and its rooms (in the order taken), before its
// device controls.
void append_timing(const ReplayFrameTiming& timing, const int32_t* rooms, size_t room_count,
                   std::vector<ReplayControl>& controls);

// The devices as `count` controls from `first` leave the rest state; `restart`
// tells whether one of them is the runner's restart.
InputDeviceState apply_controls(const ReplayControl* first, size_t count, bool& restart);
// The frame's timing and its rooms from the same controls; `rooms` is
// cleared first (its capacity kept).
ReplayFrameTiming read_timing(const ReplayControl* first, size_t count,
                              std::vector<int32_t>& rooms);
