/*
 * Checks the table between the game's key codes and SDL scancodes in both directions, and through
 * the event path. KEY_LIST repeats the whole table in code order. The first test walks it against
 * scancode_for_key and key_for_scancode, compares its length with INPUT_KEY_COUNT and finds no
 * scancode used twice. Scancodes and codes outside the table must map to -1 and
 * SDL_SCANCODE_UNKNOWN. The last test sends each key's event into the device layer and checks that
 * only its own code goes down.
 */
#include <gtest/gtest.h>

#include "input/input.h"
#include "platform/input_sdl.h"
#include "sdl_events.h"

#include <SDL.h>

#include <set>

namespace {

// One row pairs a game key code with the SDL scancode it must map to both ways.
struct KeyRow {
    InputCode code;
    SDL_Scancode scancode;
};

// The game's whole key list, written out once more so that a slip in either
// copy shows.
const KeyRow KEY_LIST[] = {
    {KEY_A, SDL_SCANCODE_A},
    {KEY_B, SDL_SCANCODE_B},
    {KEY_C, SDL_SCANCODE_C},
    {KEY_D, SDL_SCANCODE_D},
    {KEY_E, SDL_SCANCODE_E},
    {KEY_F, SDL_SCANCODE_F},
    {KEY_G, SDL_SCANCODE_G},
    {KEY_H, SDL_SCANCODE_H},
    {KEY_I, SDL_SCANCODE_I},
    {KEY_J, SDL_SCANCODE_J},
    {KEY_K, SDL_SCANCODE_K},
    {KEY_L, SDL_SCANCODE_L},
    {KEY_M, SDL_SCANCODE_M},
    {KEY_N, SDL_SCANCODE_N},
    {KEY_O, SDL_SCANCODE_O},
    {KEY_P, SDL_SCANCODE_P},
    {KEY_Q, SDL_SCANCODE_Q},
    {KEY_R, SDL_SCANCODE_R},
    {KEY_S, SDL_SCANCODE_S},
    {KEY_T, SDL_SCANCODE_T},
    {KEY_U, SDL_SCANCODE_U},
    {KEY_V, SDL_SCANCODE_V},
    {KEY_W, SDL_SCANCODE_W},
    {KEY_X, SDL_SCANCODE_X},
    {KEY_Y, SDL_SCANCODE_Y},
    {KEY_Z, SDL_SCANCODE_Z},
    {KEY_1, SDL_SCANCODE_1},
    {KEY_2, SDL_SCANCODE_2},
    {KEY_3, SDL_SCANCODE_3},
    {KEY_4, SDL_SCANCODE_4},
    {KEY_5, SDL_SCANCODE_5},
    {KEY_6, SDL_SCANCODE_6},
    {KEY_7, SDL_SCANCODE_7},
    {KEY_8, SDL_SCANCODE_8},
    {KEY_9, SDL_SCANCODE_9},
    {KEY_0, SDL_SCANCODE_0},
    {KEY_ESCAPE, SDL_SCANCODE_ESCAPE},
    {KEY_F1, SDL_SCANCODE_F1},
    {KEY_F2, SDL_SCANCODE_F2},
    {KEY_F3, SDL_SCANCODE_F3},
    {KEY_F4, SDL_SCANCODE_F4},
    {KEY_F5, SDL_SCANCODE_F5},
    {KEY_F6, SDL_SCANCODE_F6},
    {KEY_F7, SDL_SCANCODE_F7},
    {KEY_F8, SDL_SCANCODE_F8},
    {KEY_F9, SDL_SCANCODE_F9},
    {KEY_F10, SDL_SCANCODE_F10},
    {KEY_F11, SDL_SCANCODE_F11},
    {KEY_F12, SDL_SCANCODE_F12},
    {KEY_RETURN, SDL_SCANCODE_RETURN},
    {KEY_BACKSPACE, SDL_SCANCODE_BACKSPACE},
    {KEY_TAB, SDL_SCANCODE_TAB},
    {KEY_SPACE, SDL_SCANCODE_SPACE},
    {KEY_MINUS, SDL_SCANCODE_MINUS},
    {KEY_EQUALS, SDL_SCANCODE_EQUALS},
    {KEY_LEFT_BRACKET, SDL_SCANCODE_LEFTBRACKET},
    {KEY_RIGHT_BRACKET, SDL_SCANCODE_RIGHTBRACKET},
    {KEY_BACKSLASH, SDL_SCANCODE_BACKSLASH},
    {KEY_SEMICOLON, SDL_SCANCODE_SEMICOLON},
    {KEY_APOSTROPHE, SDL_SCANCODE_APOSTROPHE},
    {KEY_COMMA, SDL_SCANCODE_COMMA},
    {KEY_PERIOD, SDL_SCANCODE_PERIOD},
    {KEY_SLASH, SDL_SCANCODE_SLASH},
    {KEY_LEFT, SDL_SCANCODE_LEFT},
    {KEY_RIGHT, SDL_SCANCODE_RIGHT},
    {KEY_UP, SDL_SCANCODE_UP},
    {KEY_DOWN, SDL_SCANCODE_DOWN},
    {KEY_HOME, SDL_SCANCODE_HOME},
    {KEY_END, SDL_SCANCODE_END},
    {KEY_PAGE_UP, SDL_SCANCODE_PAGEUP},
    {KEY_PAGE_DOWN, SDL_SCANCODE_PAGEDOWN},
    {KEY_INSERT, SDL_SCANCODE_INSERT},
    {KEY_DELETE, SDL_SCANCODE_DELETE},
    {KEY_PAD_1, SDL_SCANCODE_KP_1},
    {KEY_PAD_2, SDL_SCANCODE_KP_2},
    {KEY_PAD_3, SDL_SCANCODE_KP_3},
    {KEY_PAD_4, SDL_SCANCODE_KP_4},
    {KEY_PAD_5, SDL_SCANCODE_KP_5},
    {KEY_PAD_6, SDL_SCANCODE_KP_6},
    {KEY_PAD_7, SDL_SCANCODE_KP_7},
    {KEY_PAD_8, SDL_SCANCODE_KP_8},
    {KEY_PAD_9, SDL_SCANCODE_KP_9},
    {KEY_PAD_0, SDL_SCANCODE_KP_0},
    {KEY_PAD_DIVIDE, SDL_SCANCODE_KP_DIVIDE},
    {KEY_PAD_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY},
    {KEY_PAD_MINUS, SDL_SCANCODE_KP_MINUS},
    {KEY_PAD_PLUS, SDL_SCANCODE_KP_PLUS},
    {KEY_PAD_ENTER, SDL_SCANCODE_KP_ENTER},
    {KEY_PAD_PERIOD, SDL_SCANCODE_KP_PERIOD},
};

TEST(KeyTable, EveryCodeOfTheKeyListHasItsKey) {
    // The length is checked first, so a missing or extra row fails before the walk.
    ASSERT_EQ(std::size(KEY_LIST), static_cast<size_t>(INPUT_KEY_COUNT));
    InputCode expected_code = FIRST_KEY_CODE;
    std::set<int> scancodes;
    for (const KeyRow& row : KEY_LIST) {
        // Codes must rise by one from FIRST_KEY_CODE, which ties each row's place in the list to
        // its code.
        EXPECT_EQ(row.code, expected_code++) << "the list runs in code order";
        EXPECT_EQ(scancode_for_key(row.code), row.scancode) << row.code;
        EXPECT_EQ(key_for_scancode(row.scancode), row.code) << SDL_GetScancodeName(row.scancode);
        scancodes.insert(row.scancode);
    }
    // A set keeps only distinct scancodes, so a size below INPUT_KEY_COUNT means one scancode
    // appears twice.
    EXPECT_EQ(scancodes.size(), static_cast<size_t>(INPUT_KEY_COUNT)) << "no key twice";
}

TEST(KeyTable, KeysOutsideTheListHaveNoCode) {
    // Shift and Control have no key code here; the device layer turns them into the modifier flags
    // instead.
    for (SDL_Scancode scancode :
         {SDL_SCANCODE_LALT, SDL_SCANCODE_RALT, SDL_SCANCODE_LGUI, SDL_SCANCODE_RGUI,
          SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RCTRL, SDL_SCANCODE_CAPSLOCK, SDL_SCANCODE_F13,
          SDL_SCANCODE_PRINTSCREEN, SDL_SCANCODE_GRAVE, SDL_SCANCODE_UNKNOWN})
        EXPECT_EQ(key_for_scancode(scancode), -1) << SDL_GetScancodeName(scancode);
    // Codes outside the key range, including the button codes 10 and 25, give
    // SDL_SCANCODE_UNKNOWN.
    for (InputCode code : {-1, 0, 10, 25, 115, 255})
        EXPECT_EQ(scancode_for_key(code), SDL_SCANCODE_UNKNOWN) << code;
}

// The table as the game hears it: each key's event reaches its code, and
// nothing else.
TEST(KeyTable, KeyEventsReachTheirCodesOnly) {
    // This test talks to the device layer without Input_c, so it starts and stops the layer
    // itself.
    init_input_devices(nullptr);
    InputDeviceState expected;
    for (const KeyRow& row : KEY_LIST) {
        send_key(row.scancode, true);
        // The previous key's up event is polled together with this key's down event, so at each
        // check only the current key should be held.
        poll_input_devices();
        expected.set_key(row.code, true);
        // Every key code is compared, not just the expected one, so an event landing on a wrong
        // code also fails.
        for (InputCode code = FIRST_KEY_CODE; code <= LAST_KEY_CODE; ++code)
            ASSERT_EQ(input_device_state()->key(code), expected.key(code))
                << "after " << SDL_GetScancodeName(row.scancode) << ", code " << code;
        send_key(row.scancode, false);
        expected.set_key(row.code, false);
    }
    // These keys are outside the table. The last key's pending release is polled with them, so
    // every code must end at 0.
    for (SDL_Scancode outside : {SDL_SCANCODE_LALT, SDL_SCANCODE_LGUI, SDL_SCANCODE_MENU})
        send_key(outside, true);
    poll_input_devices();
    for (InputCode code = FIRST_KEY_CODE; code <= LAST_KEY_CODE; ++code)
        EXPECT_EQ(input_device_state()->key(code), 0) << code;
    shutdown_input_devices();
}

} // namespace
