/*
 * Turns SDL events and SDL's controller state into the shared `InputDeviceState` record.
 * `input_handle_sdl_event` writes keys, mouse buttons, motion, wheel and pad presses into the
 * file's single `layer`, and `poll_input_devices` turns that into the record once a frame. Held
 * flags follow events, while latch flags remember any press since the last poll and are cleared
 * right after it, so a press shows in at least one poll. Losing focus clears everything and stops
 * most events from counting until focus returns. `init_input_devices` must run before polling for
 * pads or the cursor to be seen.
 */
#include "platform/input_sdl.h"

#include "platform/input_devices.h"
#include "platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <iterator>

namespace {

// The game's key list, in code order from 26. Scancodes name key positions,
// not the letters printed on them, so W A S D stay under the left hand on
// every layout.
// clang-format off
constexpr SDL_Scancode KEY_SCANCODES[INPUT_KEY_COUNT] = {
    // 26..51: A to Z
    SDL_SCANCODE_A, SDL_SCANCODE_B, SDL_SCANCODE_C, SDL_SCANCODE_D, SDL_SCANCODE_E,
    SDL_SCANCODE_F, SDL_SCANCODE_G, SDL_SCANCODE_H, SDL_SCANCODE_I, SDL_SCANCODE_J,
    SDL_SCANCODE_K, SDL_SCANCODE_L, SDL_SCANCODE_M, SDL_SCANCODE_N, SDL_SCANCODE_O,
    SDL_SCANCODE_P, SDL_SCANCODE_Q, SDL_SCANCODE_R, SDL_SCANCODE_S, SDL_SCANCODE_T,
    SDL_SCANCODE_U, SDL_SCANCODE_V, SDL_SCANCODE_W, SDL_SCANCODE_X, SDL_SCANCODE_Y,
    SDL_SCANCODE_Z,
    // 52..61: the digit row, 1 to 9 then 0
    SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3, SDL_SCANCODE_4, SDL_SCANCODE_5,
    SDL_SCANCODE_6, SDL_SCANCODE_7, SDL_SCANCODE_8, SDL_SCANCODE_9, SDL_SCANCODE_0,
    // 62, then 63..74: F1 to F12
    SDL_SCANCODE_ESCAPE,
    SDL_SCANCODE_F1, SDL_SCANCODE_F2, SDL_SCANCODE_F3, SDL_SCANCODE_F4, SDL_SCANCODE_F5,
    SDL_SCANCODE_F6, SDL_SCANCODE_F7, SDL_SCANCODE_F8, SDL_SCANCODE_F9, SDL_SCANCODE_F10,
    SDL_SCANCODE_F11, SDL_SCANCODE_F12,
    // 75..88
    SDL_SCANCODE_RETURN, SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_TAB, SDL_SCANCODE_SPACE,
    SDL_SCANCODE_MINUS, SDL_SCANCODE_EQUALS, SDL_SCANCODE_LEFTBRACKET,
    SDL_SCANCODE_RIGHTBRACKET, SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_SEMICOLON,
    SDL_SCANCODE_APOSTROPHE, SDL_SCANCODE_COMMA, SDL_SCANCODE_PERIOD, SDL_SCANCODE_SLASH,
    // 89..98: arrows and the block above them
    SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP, SDL_SCANCODE_DOWN,
    SDL_SCANCODE_HOME, SDL_SCANCODE_END, SDL_SCANCODE_PAGEUP, SDL_SCANCODE_PAGEDOWN,
    SDL_SCANCODE_INSERT, SDL_SCANCODE_DELETE,
    // 99..114: the numeric keypad
    SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_2, SDL_SCANCODE_KP_3, SDL_SCANCODE_KP_4,
    SDL_SCANCODE_KP_5, SDL_SCANCODE_KP_6, SDL_SCANCODE_KP_7, SDL_SCANCODE_KP_8,
    SDL_SCANCODE_KP_9, SDL_SCANCODE_KP_0,
    SDL_SCANCODE_KP_DIVIDE, SDL_SCANCODE_KP_MULTIPLY, SDL_SCANCODE_KP_MINUS,
    SDL_SCANCODE_KP_PLUS, SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_KP_PERIOD,
};
// clang-format on

// Where each of the game's 16 pad buttons comes from: an SDL button, or a
// trigger counted as a button once pulled past half.
struct PadButtonSource {
    // An index into SDL's button list, or -1 when the row is a trigger read through `trigger`.
    int sdl_button; // SDL_GameControllerButton, or -1 for a trigger
    SDL_GameControllerAxis trigger;
};
// Row n is the game's button code FIRST_BUTTON_CODE + n, because `poll_pad` writes row n into
// `buttons[n]`.
constexpr PadButtonSource PAD_BUTTON_SOURCES[INPUT_BUTTON_COUNT] = {
    {SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_AXIS_INVALID},
    {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_AXIS_INVALID},
    {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_AXIS_INVALID},
    {SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_AXIS_INVALID},
    {-1, SDL_CONTROLLER_AXIS_TRIGGERLEFT},
    {-1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_AXIS_INVALID},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_AXIS_INVALID},
    {SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_AXIS_INVALID},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_AXIS_INVALID},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, SDL_CONTROLLER_AXIS_INVALID},
    {SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_AXIS_INVALID},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_AXIS_INVALID},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_AXIS_INVALID},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_AXIS_INVALID},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_AXIS_INVALID},
};

// Trigger axes run 0 ... 32767; past half means beyond 32767 / 2.
constexpr Sint16 TRIGGER_HALF = 16383;
// The game counts wheel motion in steps of 120 a notch, so a wheel that
// reports fractions of a notch still moves by whole counts.
constexpr float WHEEL_COUNTS_PER_NOTCH = 120.0f;
// Only slots 0..2 of the mouse's buttons are ever set, matching what `mouse_button_index` returns.
constexpr int MOUSE_BUTTONS_TRACKED = 3;

// An empty slot has a null `controller`; `latched` marks game buttons pressed since the last poll.
struct PadSlot {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
    bool latched[INPUT_BUTTON_COUNT] = {};
};

// What arrived since the last poll. `latched` remembers a control that went
// down, so that a press released before the poll is still seen once.
struct DeviceLayer {
    // Set only when the subsystem started, so shutdown quits it only then.
    bool controllers_started = false;
    GlWindow_c* window = nullptr;
    // Starts true so input counts before the first focus event arrives.
    bool focused = true;
    // Indexed by SDL scancode rather than game code, so Shift and Control are tracked too although
    // the game's key list has neither.
    bool key_held[SDL_NUM_SCANCODES] = {};
    bool key_latched[SDL_NUM_SCANCODES] = {};
    bool mouse_held[MOUSE_BUTTONS_TRACKED] = {};
    bool mouse_latched[MOUSE_BUTTONS_TRACKED] = {};
    // Relative motion summed over every event since the last poll.
    int32_t motion_x = 0;
    int32_t motion_y = 0;
    float wheel = 0.0f;
    PadSlot pads[INPUT_PAD_COUNT];
    // Kept inside the file-scope `layer`, so `input_device_state` always returns the same address.
    InputDeviceState state;
};

DeviceLayer layer;

// SDL's left, middle and right buttons are the game's codes 10, 11 and 12.
int mouse_button_index(Uint8 sdl_button) {
    switch (sdl_button) {
    case SDL_BUTTON_LEFT:
        return MOUSE_LEFT - FIRST_BUTTON_CODE;
    case SDL_BUTTON_MIDDLE:
        return MOUSE_MIDDLE - FIRST_BUTTON_CODE;
    case SDL_BUTTON_RIGHT:
        return MOUSE_RIGHT - FIRST_BUTTON_CODE;
    default:
        return -1;
    }
}

// Linear search over the table; -1 for an SDL button the game has no code for.
int pad_button_for_sdl(int sdl_button) {
    for (int n = 0; n < INPUT_BUTTON_COUNT; ++n)
        if (PAD_BUTTON_SOURCES[n].sdl_button == sdl_button)
            return n;
    return -1;
}

// Only trigger rows match, so a stick axis gives -1.
int pad_button_for_trigger(int axis) {
    for (int n = 0; n < INPUT_BUTTON_COUNT; ++n)
        if (PAD_BUTTON_SOURCES[n].sdl_button < 0 && PAD_BUTTON_SOURCES[n].trigger == axis)
            return n;
    return -1;
}

// Empty slots are skipped by their null controller, whatever their id holds.
PadSlot* find_pad(SDL_JoystickID id) {
    for (PadSlot& pad : layer.pads)
        if (pad.controller != nullptr && pad.id == id)
            return &pad;
    return nullptr;
}

// `device_index` is SDL's device index, not an instance id; a controller already in a slot is
// skipped, and when all slots are full the device stays unopened.
void open_pad(int device_index) {
    if (!SDL_IsGameController(device_index))
        return;
    if (find_pad(SDL_JoystickGetDeviceInstanceID(device_index)) != nullptr)
        return;
    for (PadSlot& pad : layer.pads) {
        if (pad.controller != nullptr)
            continue;
        SDL_GameController* controller = SDL_GameControllerOpen(device_index);
        if (controller == nullptr)
            return;
        // Resets the slot first so no latch is left over from an earlier pad.
        pad = PadSlot{};
        pad.controller = controller;
        pad.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        return;
    }
}

void close_pad(PadSlot& pad) {
    if (pad.controller != nullptr)
        SDL_GameControllerClose(pad.controller);
    pad = PadSlot{};
}

// Everything reads as up: held keys and buttons are forgotten, not merely
// hidden, so a key let go in another window is not stuck down on return.
void forget_controls() {
    std::fill(std::begin(layer.key_held), std::end(layer.key_held), false);
    std::fill(std::begin(layer.key_latched), std::end(layer.key_latched), false);
    std::fill(std::begin(layer.mouse_held), std::end(layer.mouse_held), false);
    std::fill(std::begin(layer.mouse_latched), std::end(layer.mouse_latched), false);
    layer.motion_x = layer.motion_y = 0;
    layer.wheel = 0.0f;
    for (PadSlot& pad : layer.pads)
        std::fill(std::begin(pad.latched), std::end(pad.latched), false);
}

// Out-of-range scancodes are dropped before they can index the arrays.
void handle_key(const SDL_KeyboardEvent& key, bool down) {
    int scancode = key.keysym.scancode;
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES)
        return;
    // Key repeats arrive as more downs while the key is held, so only the first down latches.
    if (down && !layer.key_held[scancode])
        layer.key_latched[scancode] = true;
    layer.key_held[scancode] = down;
}

void handle_mouse_button(const SDL_MouseButtonEvent& button, bool down) {
    int index = mouse_button_index(button.button);
    if (index < 0)
        return;
    if (down)
        layer.mouse_latched[index] = true;
    layer.mouse_held[index] = down;
}

// Example: a quarter-notch report of 0.25 adds 30 counts; four of them add up to one 120-count
// notch.
void handle_wheel(const SDL_MouseWheelEvent& wheel) {
    float notches = wheel.preciseY;
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
        notches = -notches;
    layer.wheel += notches * WHEEL_COUNTS_PER_NOTCH;
}

// Button releases are not handled here: `poll_pad` reads the live button state, and the latch only
// keeps presses that would otherwise fall between polls.
void handle_pad_event(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        open_pad(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (PadSlot* pad = find_pad(event.cdevice.which))
            close_pad(*pad);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        if (PadSlot* pad = find_pad(event.cbutton.which)) {
            int n = pad_button_for_sdl(event.cbutton.button);
            if (n >= 0)
                pad->latched[n] = true;
        }
        break;
    // Any axis report above half latches its trigger's button, even when the trigger was already
    // pulled.
    case SDL_CONTROLLERAXISMOTION:
        if (PadSlot* pad = find_pad(event.caxis.which)) {
            int n = pad_button_for_trigger(event.caxis.axis);
            if (n >= 0 && event.caxis.value > TRIGGER_HALF)
                pad->latched[n] = true;
        }
        break;
    default:
        break;
    }
}

// Scales SDL's -32768..32767 to -1..1; -32768 / 32767 comes to about -1.00003, which the max
// clamps to -1.
float stick(SDL_GameController* controller, SDL_GameControllerAxis axis) {
    float value = static_cast<float>(SDL_GameControllerGetAxis(controller, axis)) / 32767.0f;
    return std::max(value, -1.0f);
}

void poll_pad(PadSlot& pad, InputDeviceControls& out) {
    // Reset every poll, so an empty slot reads as absent with every control 0.
    out = InputDeviceControls{};
    if (pad.controller == nullptr)
        return;
    out.present = true;
    // In the background the pad still reads as present but all its controls stay 0.
    if (layer.focused) {
        for (int n = 0; n < INPUT_BUTTON_COUNT; ++n) {
            const PadButtonSource& source = PAD_BUTTON_SOURCES[n];
            bool down =
                source.sdl_button >= 0
                    ? SDL_GameControllerGetButton(
                          pad.controller,
                          static_cast<SDL_GameControllerButton>(source.sdl_button)) != 0
                    : SDL_GameControllerGetAxis(pad.controller, source.trigger) > TRIGGER_HALF;
            out.buttons[n] = down || pad.latched[n] ? 1 : 0;
        }
        out.axes[AXIS_X] = stick(pad.controller, SDL_CONTROLLER_AXIS_LEFTX);
        out.axes[AXIS_Y] = stick(pad.controller, SDL_CONTROLLER_AXIS_LEFTY);
        out.axes[AXIS_RIGHT_X] = stick(pad.controller, SDL_CONTROLLER_AXIS_RIGHTX);
        out.axes[AXIS_RIGHT_Y] = stick(pad.controller, SDL_CONTROLLER_AXIS_RIGHTY);
    }
    // Cleared whether or not focused, so each latch counts for one poll only.
    std::fill(std::begin(pad.latched), std::end(pad.latched), false);
}

// The pointer relative to the client area, also when it is outside: SDL only
// tracks the pointer inside a window it has focus in, so outside it the
// desktop position is measured against the window's.
void poll_cursor(CursorPosition& cursor) {
    // With no window the whole position, client size included, reads as 0.
    SDL_Window* window =
        layer.window != nullptr ? static_cast<SDL_Window*>(layer.window->native_window) : nullptr;
    if (window == nullptr) {
        cursor = CursorPosition{};
        return;
    }
    SDL_GetWindowSize(window, &cursor.client_width, &cursor.client_height);
    // Inside the focused window SDL gives client coordinates directly.
    if (SDL_GetMouseFocus() == window) {
        SDL_GetMouseState(&cursor.x, &cursor.y);
        return;
    }
    int global_x = 0, global_y = 0, window_x = 0, window_y = 0;
    SDL_GetGlobalMouseState(&global_x, &global_y);
    SDL_GetWindowPosition(window, &window_x, &window_y);
    // Example: pointer at desktop x 100, window at x 300 gives x -200, left of the client area.
    cursor.x = global_x - window_x;
    cursor.y = global_y - window_y;
}

} // namespace

// Shutting down first lets a second call start over from all controls up; the present flags are
// set after that reset so it does not clear them.
bool init_input_devices(GlWindow_c* window) {
    shutdown_input_devices();
    layer.window = window;
    layer.state.mouse.present = true;
    layer.state.keyboard_present = true;
    // On failure the keyboard and mouse flags are already set, so only pads are missing.
    layer.controllers_started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!layer.controllers_started)
        return false;
    // SDL counts every joystick; `open_pad` skips those that are not game controllers, so pads
    // fill slots in device order.
    int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i)
        open_pad(i);
    return true;
}

void shutdown_input_devices() {
    for (PadSlot& pad : layer.pads)
        close_pad(pad);
    if (layer.controllers_started)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    layer.controllers_started = false;
    layer.window = nullptr;
    layer.focused = true;
    forget_controls();
    layer.state = InputDeviceState{};
}

void poll_input_devices() {
    InputDeviceState& state = layer.state;
    // While unfocused every key, button and motion value is written as 0.
    bool live = layer.focused;
    for (int i = 0; i < INPUT_KEY_COUNT; ++i) {
        SDL_Scancode scancode = KEY_SCANCODES[i];
        // Example: a key pressed and released between two polls has held false and latched true,
        // so it reads 1 now and 0 at the next poll once the latch is cleared below.
        state.keys[i] = live && (layer.key_held[scancode] || layer.key_latched[scancode]) ? 1 : 0;
    }
    auto key_seen = [](SDL_Scancode scancode) {
        return layer.key_held[scancode] || layer.key_latched[scancode];
    };
    // Read from the scancode arrays directly because neither Shift key is in the game's list.
    state.shift = live && (key_seen(SDL_SCANCODE_LSHIFT) || key_seen(SDL_SCANCODE_RSHIFT));
    state.control = live && (key_seen(SDL_SCANCODE_LCTRL) || key_seen(SDL_SCANCODE_RCTRL));

    InputDeviceControls& mouse = state.mouse;
    for (int i = 0; i < MOUSE_BUTTONS_TRACKED; ++i)
        mouse.buttons[i] = live && (layer.mouse_held[i] || layer.mouse_latched[i]) ? 1 : 0;
    mouse.axes[AXIS_X] = live ? static_cast<float>(layer.motion_x) : 0.0f;
    mouse.axes[AXIS_Y] = live ? static_cast<float>(layer.motion_y) : 0.0f;
    mouse.axes[AXIS_WHEEL] = live ? layer.wheel : 0.0f;

    // Pads read SDL's live state, not event flags.
    for (int pad = 0; pad < INPUT_PAD_COUNT; ++pad)
        poll_pad(layer.pads[pad], state.pads[pad]);
    poll_cursor(state.cursor);

    // Must follow the reads above; clearing first would lose taps made between polls.
    std::fill(std::begin(layer.key_latched), std::end(layer.key_latched), false);
    std::fill(std::begin(layer.mouse_latched), std::end(layer.mouse_latched), false);
    layer.motion_x = layer.motion_y = 0;
    layer.wheel = 0.0f;
}

const InputDeviceState* input_device_state() {
    return &layer.state;
}

void input_handle_sdl_event(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT) {
        // Clearing here matters because releases are not delivered while unfocused, so a key let
        // go in another window would otherwise stay held.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            layer.focused = false;
            forget_controls();
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            layer.focused = true;
        }
        return;
    }
    // Pads come and go in the background too; their buttons count only in front.
    if (event.type == SDL_CONTROLLERDEVICEADDED || event.type == SDL_CONTROLLERDEVICEREMOVED) {
        handle_pad_event(event);
        return;
    }
    if (!layer.focused)
        return;
    switch (event.type) {
    case SDL_KEYDOWN:
        handle_key(event.key, true);
        break;
    case SDL_KEYUP:
        handle_key(event.key, false);
        break;
    case SDL_MOUSEBUTTONDOWN:
        handle_mouse_button(event.button, true);
        break;
    case SDL_MOUSEBUTTONUP:
        handle_mouse_button(event.button, false);
        break;
    case SDL_MOUSEMOTION:
        layer.motion_x += event.motion.xrel;
        layer.motion_y += event.motion.yrel;
        break;
    case SDL_MOUSEWHEEL:
        handle_wheel(event.wheel);
        break;
    default:
        // Pad button presses and axis motion go through here; any other event type falls through
        // to nothing.
        handle_pad_event(event);
        break;
    }
}

// Returns the scancode as an int so out-of-range codes can map to SDL_SCANCODE_UNKNOWN.
int scancode_for_key(InputCode code) {
    return is_key_code(code) ? KEY_SCANCODES[code - FIRST_KEY_CODE] : SDL_SCANCODE_UNKNOWN;
}

// Linear search of the key table; the first match wins, and unknown scancodes return -1 at once.
InputCode key_for_scancode(int scancode) {
    if (scancode == SDL_SCANCODE_UNKNOWN)
        return -1;
    for (int i = 0; i < INPUT_KEY_COUNT; ++i)
        if (KEY_SCANCODES[i] == scancode)
            return FIRST_KEY_CODE + i;
    return -1;
}
