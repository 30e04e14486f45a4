/*
 * Drives the device layer with SDL virtual joysticks declared as game controllers and checks what
 * the game-facing Input_c reports. The fixture starts SDL's controller subsystem, attaches one
 * virtual pad and starts the device layer with no window. Each frame() pumps SDL events, polls the
 * devices and updates Input_c, in that order, so a value set on a virtual pad shows only after the
 * next frame(). The tests cover the button-to-code table, the trigger threshold, stick scaling,
 * pads joining and leaving, and loss of window focus.
 */
#include <gtest/gtest.h>

#include "input/input.h"
#include "platform/input_sdl.h"
#include "sdl_events.h"

#include <SDL.h>

#include <string>

namespace {

// SDL's virtual joystick declared as a game controller: its buttons and axes
// are numbered as SDL's controller buttons and axes, so the test speaks in
// those names. No display is needed.
SDL_Joystick* attach_virtual_pad() {
    // The axis and button counts are SDL's controller maxima, so every SDL_GameControllerAxis and
    // SDL_GameControllerButton value is a valid index on this joystick; the trailing 0 asks for no
    // hats.
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    // A negative result is SDL's failure index; returning nullptr lets SetUp's ASSERT_NE print
    // SDL_GetError.
    return index < 0 ? nullptr : SDL_JoystickOpen(index);
}

// Detaching takes a device index, not a handle, so the pad has to be found again among the
// attached devices.
void detach_virtual_pad(SDL_Joystick* joystick) {
    // The instance ID is read before the handle is closed, because the search below needs it once
    // the handle is gone.
    SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    SDL_JoystickClose(joystick);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id)
            SDL_JoystickDetachVirtual(i);
}

struct VirtualPadTest : ::testing::Test {
    SDL_Joystick* pad = nullptr;
    // Built when the fixture is constructed, before SetUp starts the device layer; it reads the
    // same device state that poll_input_devices fills.
    Input_c input{input_device_state()};

    void SetUp() override {
        // A failed ASSERT here ends SetUp and skips the test body, but TearDown still runs, which
        // is why it checks pad for null.
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        pad = attach_virtual_pad();
        ASSERT_NE(pad, nullptr) << SDL_GetError();
        // nullptr: no window is given, so only pads and synthetic events feed the device layer.
        ASSERT_TRUE(init_input_devices(nullptr));
    }
    void TearDown() override {
        // The device layer is shut down before its pad is closed and SDL quits beneath it.
        shutdown_input_devices();
        if (pad != nullptr)
            SDL_JoystickClose(pad);
        SDL_Quit();
    }

    // Events go first so that connections and state changes reach the device layer. Polling then
    // copies them into the shared state, and update() compares that state with the previous frame
    // to give pressed and released.
    void frame() {
        pump_sdl_events();
        poll_input_devices();
        input.update();
    }
    // The SDL_GameControllerButton value is used directly as the virtual joystick's button index,
    // which holds because the pad was attached with controller numbering.
    void button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(pad, b, down ? 1 : 0);
    }
    void axis(SDL_GameControllerAxis a, Sint16 value) { SDL_JoystickSetVirtualAxis(pad, a, value); }
};

struct ButtonRow {
    const char* name;
    // -1 routes the row through axis instead of button.
    int sdl_button;              // -1: a trigger
    SDL_GameControllerAxis axis; // the trigger
    // -1 for a control that must reach no game code at all.
    InputCode code;
};

const ButtonRow PAD_BUTTONS[] = {
    {"Y", SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_AXIS_INVALID, PAD_Y},
    {"B", SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_AXIS_INVALID, PAD_B},
    {"A", SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_AXIS_INVALID, PAD_A},
    {"X", SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_AXIS_INVALID, PAD_X},
    {"left trigger", -1, SDL_CONTROLLER_AXIS_TRIGGERLEFT, PAD_LEFT_TRIGGER},
    {"right trigger", -1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, PAD_RIGHT_TRIGGER},
    {"left shoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_AXIS_INVALID,
     PAD_LEFT_SHOULDER},
    {"right shoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_AXIS_INVALID,
     PAD_RIGHT_SHOULDER},
    {"Back", SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_AXIS_INVALID, PAD_BACK},
    {"left stick", SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_AXIS_INVALID, PAD_LEFT_STICK},
    {"right stick", SDL_CONTROLLER_BUTTON_RIGHTSTICK, SDL_CONTROLLER_AXIS_INVALID, PAD_RIGHT_STICK},
    {"Start", SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_AXIS_INVALID, PAD_START},
    {"d-pad up", SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_AXIS_INVALID, PAD_DPAD_UP},
    {"d-pad right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_AXIS_INVALID, PAD_DPAD_RIGHT},
    {"d-pad down", SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_AXIS_INVALID, PAD_DPAD_DOWN},
    {"d-pad left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_AXIS_INVALID, PAD_DPAD_LEFT},
    {"Guide (no number)", SDL_CONTROLLER_BUTTON_GUIDE, SDL_CONTROLLER_AXIS_INVALID, -1},
};

// Each row is pressed alone, every game button code is checked, and then the row is let go.
TEST_F(VirtualPadTest, EachButtonReachesItsGameNumberOnly) {
    for (const ButtonRow& row : PAD_BUTTONS) {
        SCOPED_TRACE(row.name);
        // Triggers are driven across the full axis range: 32767 for down and -32768 for up, the
        // value that reads as released.
        auto set = [&](bool down) {
            if (row.sdl_button >= 0)
                button(static_cast<SDL_GameControllerButton>(row.sdl_button), down);
            else
                axis(row.axis, down ? 32767 : -32768);
        };
        set(true);
        frame();
        // Exactly one code may read down, the row's own. The Guide row's -1 matches no code, so
        // every code must read up.
        for (InputCode code = FIRST_BUTTON_CODE; code <= LAST_BUTTON_CODE; ++code)
            EXPECT_EQ(input.pad_button_down(0, code), code == row.code) << code;
        // The pressed and released checks are skipped for the Guide row, since -1 names no code.
        if (row.code >= 0) {
            EXPECT_TRUE(input.pad_button_pressed(0, row.code));
        }
        set(false);
        // The control is let go and a frame run before the next row, so each row starts with every
        // button up.
        frame();
        if (row.code >= 0) {
            EXPECT_TRUE(input.pad_button_released(0, row.code));
        }
    }
}

// The virtual pad's trigger spans the joystick's whole range, which SDL maps
// onto 0 ... 32767: -32768 is released, 0 reads 16383 and 1 reads 16384.
TEST_F(VirtualPadTest, TriggerCountsAsHeldPastHalf) {
    struct Case {
        Sint16 raw;
        bool held;
    };
    // The cases run in order on the same pad. 0 maps to 16383 and stays up while 1 maps to 16384
    // and is held, so the threshold lies between them. The last case, -16384, comes after a held
    // 32767 and must read up again.
    for (Case c : {Case{-32768, false}, Case{0, false}, Case{1, true}, Case{32767, true},
                   Case{-16384, false}}) {
        axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, c.raw);
        frame();
        EXPECT_EQ(input.pad_button_down(0, PAD_LEFT_TRIGGER), c.held) << c.raw;
    }
}

TEST_F(VirtualPadTest, SticksScaleToPlusMinusOneAndOtherAxesReadZero) {
    struct Case {
        SDL_GameControllerAxis sdl_axis;
        Sint16 value;
        int index;
        float want;
    };
    // Expected values are raw over 32767: 9830 / 32767 is about 0.3, and 16384 / 32767 is about
    // 0.500015, inside the 1e-4 tolerance. -32768 and -32767 must both read -1.
    const Case cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, AXIS_X, 1.0f},
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, AXIS_X, -1.0f},
        {SDL_CONTROLLER_AXIS_LEFTY, -32768, AXIS_Y, -1.0f},
        {SDL_CONTROLLER_AXIS_LEFTY, 9830, AXIS_Y, 0.3f},
        {SDL_CONTROLLER_AXIS_RIGHTX, 16384, AXIS_RIGHT_X, 0.5f},
        {SDL_CONTROLLER_AXIS_RIGHTY, -32767, AXIS_RIGHT_Y, -1.0f},
        {SDL_CONTROLLER_AXIS_RIGHTY, 0, AXIS_RIGHT_Y, 0.0f},
    };
    for (const Case& c : cases) {
        axis(c.sdl_axis, c.value);
        frame();
        EXPECT_NEAR(input.pad_axis(0, c.index), c.want, 1e-4f) << c.index << " " << c.value;
    }
    // Both triggers are held fully, yet each index listed below must read exactly 0, so neither
    // trigger feeds any of them.
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    frame();
    for (int index : {2, 5, 6, 7, 8, 9})
        EXPECT_EQ(input.pad_axis(0, index), 0.0f) << index;
}

// What the player does on a pad: the d-pad moves the menu, A activates, Start
// pauses, the right stick aims.
TEST_F(VirtualPadTest, PlayerMovesActivatesPausesAndAims) {
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    frame();
    EXPECT_TRUE(input.pad_button_pressed(0, PAD_DPAD_DOWN));
    // The d-pad is still held on this second frame, but pressed must be false: pressed lasts only
    // for the frame in which the button goes down.
    frame();
    EXPECT_FALSE(input.pad_button_pressed(0, PAD_DPAD_DOWN)) << "one menu step per press";
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    button(SDL_CONTROLLER_BUTTON_A, true);
    frame();
    EXPECT_TRUE(input.pad_button_pressed(0, PAD_A));
    button(SDL_CONTROLLER_BUTTON_A, false);
    button(SDL_CONTROLLER_BUTTON_START, true);
    frame();
    EXPECT_TRUE(input.pad_button_pressed(0, PAD_START));
    // Start is let go here so that the last check can show it reading up once the stick frame has
    // run.
    button(SDL_CONTROLLER_BUTTON_START, false);
    axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    axis(SDL_CONTROLLER_AXIS_RIGHTY, -16384);
    frame();
    EXPECT_GT(input.pad_axis(0, AXIS_RIGHT_X), 0.3f);
    // -16384 / 32767 is about -0.50002, within 1e-3 of -0.5.
    EXPECT_NEAR(input.pad_axis(0, AXIS_RIGHT_Y), -0.5f, 1e-3f);
    EXPECT_FALSE(input.pad_button_down(0, PAD_START));
}

TEST_F(VirtualPadTest, PadsKeepTheirNumbersAsTheyComeAndGo) {
    frame();
    ASSERT_TRUE(input_device_state()->pads[0].present);
    EXPECT_FALSE(input_device_state()->pads[1].present);

    SDL_Joystick* second = attach_virtual_pad();
    ASSERT_NE(second, nullptr);
    SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_B, 1);
    // Two frames run before the checks, which leaves room for the new pad to join on one frame and
    // report its button on the next.
    frame();
    frame();
    ASSERT_TRUE(input_device_state()->pads[1].present);
    EXPECT_TRUE(input.pad_button_down(1, PAD_B));
    EXPECT_FALSE(input.pad_button_down(0, PAD_B));

    // The first pad goes while A is held: the game hears the release, and the
    // second pad stays pad 1.
    button(SDL_CONTROLLER_BUTTON_A, true);
    frame();
    ASSERT_TRUE(input.pad_button_down(0, PAD_A));
    detach_virtual_pad(pad);
    // Cleared so that TearDown does not close the handle that was just detached.
    pad = nullptr;
    frame();
    EXPECT_FALSE(input_device_state()->pads[0].present);
    // The release of A is reported in the same frame that the pad disappears.
    EXPECT_TRUE(input.pad_button_released(0, PAD_A));
    EXPECT_TRUE(input.pad_button_down(1, PAD_B));

    // A pad plugged in now takes the free number 0.
    pad = attach_virtual_pad();
    ASSERT_NE(pad, nullptr);
    button(SDL_CONTROLLER_BUTTON_X, true);
    frame();
    frame();
    EXPECT_TRUE(input_device_state()->pads[0].present);
    EXPECT_TRUE(input.pad_button_down(0, PAD_X));
    // second is closed here because TearDown only knows pad.
    SDL_JoystickClose(second);
}

TEST_F(VirtualPadTest, PadReadsAtRestWhileTheWindowIsInTheBackground) {
    button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    frame();
    ASSERT_TRUE(input.pad_button_down(0, PAD_RIGHT_SHOULDER));
    // The pad must read at rest, with buttons released and axes at 0, yet remain present.
    send_focus(false);
    frame();
    EXPECT_TRUE(input.pad_button_released(0, PAD_RIGHT_SHOULDER));
    EXPECT_EQ(input.pad_axis(0, AXIS_X), 0.0f);
    EXPECT_TRUE(input_device_state()->pads[0].present);
    send_focus(true);
    frame();
    // With focus back, the button still held on the pad reads down again without being pressed
    // anew.
    EXPECT_TRUE(input.pad_button_down(0, PAD_RIGHT_SHOULDER));
    EXPECT_EQ(input.pad_axis(0, AXIS_X), 1.0f);
}

} // namespace
