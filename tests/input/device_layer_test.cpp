/*
 * Drives the SDL device layer with hand-built events and reads the outcome through Input_c, the
 * way the game reads it. The fixture starts the layer in its constructor and shuts it down in its
 * destructor, and frame() is one poll followed by one update. The tests cover key repeats, taps
 * shorter than a frame, the mapping of mouse buttons, motion and wheel totals per poll, the two
 * modifiers, and what losing focus does to held controls.
 */
#include <gtest/gtest.h>

#include "input/input.h"
#include "platform/input_sdl.h"
#include "sdl_events.h"

#include <SDL.h>

namespace {

// The device layer fed with events as the window layer hands them over, and
// read through `Input_c` as the game reads it, one poll and update per frame.
struct DeviceLayerTest : ::testing::Test {
    // Input_c reads the device layer's own state, so an event sent through input_handle_sdl_event
    // shows in a query only after the next frame().
    Input_c input{input_device_state()};

    // No window is given; the first test shows that keyboard and mouse still count as present.
    DeviceLayerTest() { init_input_devices(nullptr); }
    ~DeviceLayerTest() override { shutdown_input_devices(); }

    // Poll first so that the queued events reach the device state, then update so that Input_c
    // compares that state with the previous frame.
    void frame() {
        poll_input_devices();
        input.update();
    }
};

TEST_F(DeviceLayerTest, KeyboardAndMouseArePresentWithoutAWindow) {
    frame();
    EXPECT_TRUE(input_device_state()->keyboard_present);
    EXPECT_TRUE(input_device_state()->mouse.present);
}

TEST_F(DeviceLayerTest, HeldKeyIsPressedOnceThroughRepeats) {
    send_key(SDL_SCANCODE_W, true);
    frame();
    EXPECT_TRUE(input.key_pressed(KEY_W));
    for (int i = 0; i < 3; ++i) {
        send_key(SDL_SCANCODE_W, true, true); // the system's key repeat
        frame();
        EXPECT_TRUE(input.key_down(KEY_W));
        // A repeat event keeps the key down but is not a new press.
        EXPECT_FALSE(input.key_pressed(KEY_W)) << "repeat " << i;
    }
    send_key(SDL_SCANCODE_W, false);
    frame();
    // The release is reported only in the frame the key goes up, and the next frame no longer
    // reports it.
    EXPECT_TRUE(input.key_released(KEY_W));
    frame();
    EXPECT_FALSE(input.key_released(KEY_W));
}

// A tap shorter than a frame (a synthetic key press, a slow frame) is heard:
// down in the next frame, up in the one after.
TEST_F(DeviceLayerTest, TapBetweenTwoPollsIsPressedThenReleased) {
    struct Case {
        const char* name;
        void (*tap)();
        bool (*pressed)(const Input_c&);
        bool (*released)(const Input_c&);
    };
    const Case cases[] = {
        {"space",
         [] {
             send_key(SDL_SCANCODE_SPACE, true);
             send_key(SDL_SCANCODE_SPACE, false);
         },
         [](const Input_c& i) { return i.key_pressed(KEY_SPACE); },
         [](const Input_c& i) { return i.key_released(KEY_SPACE); }},
        {"left click",
         [] {
             send_mouse_button(SDL_BUTTON_LEFT, true);
             send_mouse_button(SDL_BUTTON_LEFT, false);
         },
         [](const Input_c& i) { return i.mouse_button_pressed(MOUSE_LEFT); },
         [](const Input_c& i) { return i.mouse_button_released(MOUSE_LEFT); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the down and the up event arrive before one poll, yet neither is lost.
        c.tap();
        frame();
        // The press is heard in the first frame and the release in the next, never both in one
        // frame.
        EXPECT_TRUE(c.pressed(input));
        EXPECT_FALSE(c.released(input));
        frame();
        EXPECT_FALSE(c.pressed(input));
        EXPECT_TRUE(c.released(input));
    }
}

TEST_F(DeviceLayerTest, MouseButtonsReachTheirCodes) {
    struct Case {
        Uint8 sdl_button;
        InputCode code;
    };
    for (Case c : {Case{SDL_BUTTON_LEFT, MOUSE_LEFT}, Case{SDL_BUTTON_MIDDLE, MOUSE_MIDDLE},
                   Case{SDL_BUTTON_RIGHT, MOUSE_RIGHT}}) {
        send_mouse_button(c.sdl_button, true);
        frame();
        // Only the matching code is down among all button codes.
        for (InputCode code = FIRST_BUTTON_CODE; code <= LAST_BUTTON_CODE; ++code)
            EXPECT_EQ(input.mouse_button_down(code), code == c.code) << int(c.sdl_button);
        // The button is released and polled before the next case, so it is not still down there.
        send_mouse_button(c.sdl_button, false);
        frame();
    }
    // X1 has no code, so every button code stays up.
    send_mouse_button(SDL_BUTTON_X1, true);
    frame();
    for (InputCode code = FIRST_BUTTON_CODE; code <= LAST_BUTTON_CODE; ++code)
        EXPECT_FALSE(input.mouse_button_down(code)) << code;
}

TEST_F(DeviceLayerTest, MotionAndWheelCountSinceTheLastPoll) {
    send_motion(3, -2);
    send_motion(4, 7);
    send_wheel(1.0f);
    send_wheel(1.0f);
    frame();
    // The two motion events add up: 3 + 4 = 7 across and -2 + 7 = 5 down. Each wheel notch counts
    // 120, so two notches give 240.
    EXPECT_EQ(input.mouse_axes[AXIS_X], 7.0f);
    EXPECT_EQ(input.mouse_axes[AXIS_Y], 5.0f);
    EXPECT_EQ(input.mouse_axes[AXIS_WHEEL], 240.0f);
    float x = 0.0f, y = 0.0f;
    input.mouse_motion(&x, &y);
    EXPECT_EQ(x, 7.0f);
    EXPECT_EQ(y, 5.0f);
    send_wheel(1.0f, true); // "natural" scrolling reports the other way round
    frame();
    // No motion was sent since the last poll, so both axes are back at 0.
    EXPECT_EQ(input.mouse_axes[AXIS_X], 0.0f);
    EXPECT_EQ(input.mouse_axes[AXIS_Y], 0.0f);
    EXPECT_EQ(input.mouse_axes[AXIS_WHEEL], -120.0f);
    // The mouse fills only the first three axes, and the rest stay 0.
    for (int axis = 3; axis < INPUT_AXIS_COUNT; ++axis)
        EXPECT_EQ(input.mouse_axes[axis], 0.0f) << axis;
}

TEST_F(DeviceLayerTest, EitherShiftOrControl) {
    struct Case {
        SDL_Scancode scancode;
        bool shift, control;
    };
    // The left and right keys each set the same flag, and Alt sets neither.
    for (Case c : {Case{SDL_SCANCODE_LSHIFT, true, false}, Case{SDL_SCANCODE_RSHIFT, true, false},
                   Case{SDL_SCANCODE_LCTRL, false, true}, Case{SDL_SCANCODE_RCTRL, false, true},
                   Case{SDL_SCANCODE_LALT, false, false}}) {
        send_key(c.scancode, true);
        frame();
        EXPECT_EQ(input.shift_down(), c.shift) << SDL_GetScancodeName(c.scancode);
        EXPECT_EQ(input.control_down(), c.control) << SDL_GetScancodeName(c.scancode);
        send_key(c.scancode, false);
        frame();
        // Once the key goes up, both flags clear.
        EXPECT_FALSE(input.shift_down() || input.control_down());
    }
}

// In the background every key and button reads as up, and stays up after
// focus returns until it is pressed again: its release happened elsewhere.
TEST_F(DeviceLayerTest, FocusLossReleasesEverythingUntilFocusReturns) {
    send_key(SDL_SCANCODE_D, true);
    send_key(SDL_SCANCODE_LSHIFT, true);
    send_mouse_button(SDL_BUTTON_LEFT, true);
    frame();
    ASSERT_TRUE(input.key_down(KEY_D) && input.shift_down() && input.mouse_button_down(MOUSE_LEFT));

    // Losing focus releases every held key and button in that frame, and Shift reads as up.
    send_focus(false);
    frame();
    EXPECT_TRUE(input.key_released(KEY_D));
    EXPECT_TRUE(input.mouse_button_released(MOUSE_LEFT));
    EXPECT_FALSE(input.shift_down());

    // What arrives while in the background counts for nothing.
    send_key(SDL_SCANCODE_A, true);
    // The right button and the motion sent in the background are dropped like the key.
    send_mouse_button(SDL_BUTTON_RIGHT, true);
    send_motion(50, 50);
    frame();
    EXPECT_FALSE(input.key_down(KEY_A));
    EXPECT_FALSE(input.mouse_button_down(MOUSE_RIGHT));
    EXPECT_EQ(input.mouse_axes[AXIS_X], 0.0f);

    send_focus(true);
    frame();
    // D stays up after focus returns, although its up event never arrived, until it is pressed
    // again.
    EXPECT_FALSE(input.key_down(KEY_D));
    EXPECT_FALSE(input.key_down(KEY_A));
    send_key(SDL_SCANCODE_D, true);
    frame();
    EXPECT_TRUE(input.key_pressed(KEY_D));
}

} // namespace
