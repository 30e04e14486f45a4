// One code space for every control of every device. Axes are asked for by
// index through the axis queries; buttons and keys are codes into the held /
// pressed / released queries. Mouse buttons and pad buttons share 10..25: the
// device the query names tells them apart.
#pragma once

#include <cstdint>

using InputCode = int32_t;

constexpr int INPUT_AXIS_COUNT = 10;
constexpr int INPUT_BUTTON_COUNT = 16;
constexpr int INPUT_KEY_COUNT = 89;
constexpr int INPUT_PAD_COUNT = 8;

constexpr InputCode FIRST_BUTTON_CODE = 10;
constexpr InputCode LAST_BUTTON_CODE = FIRST_BUTTON_CODE + INPUT_BUTTON_COUNT - 1; // 25
constexpr InputCode FIRST_KEY_CODE = 26;
constexpr InputCode LAST_KEY_CODE = FIRST_KEY_CODE + INPUT_KEY_COUNT - 1; // 114

constexpr bool is_button_code(InputCode code) {
    return code >= FIRST_BUTTON_CODE && code <= LAST_BUTTON_CODE;
}
constexpr bool is_key_code(InputCode code) {
    return code >= FIRST_KEY_CODE && code <= LAST_KEY_CODE;
}

// Axis indices. A mouse reports motion since the last poll in counts; a pad
// reports its sticks scaled to -1 ... 1. Index 2 is the mouse wheel and reads
// 0 on a pad; 5 to 9 read 0 on every device.
constexpr int AXIS_X = 0;
constexpr int AXIS_Y = 1;
constexpr int AXIS_WHEEL = 2;
constexpr int AXIS_RIGHT_X = 3;
constexpr int AXIS_RIGHT_Y = 4;

// Mouse buttons.
constexpr InputCode MOUSE_LEFT = 10;
constexpr InputCode MOUSE_MIDDLE = 11;
constexpr InputCode MOUSE_RIGHT = 12;

// Pad buttons: button n is code 10 + n.
constexpr InputCode pad_button_code(int button) {
    return FIRST_BUTTON_CODE + button;
}
constexpr InputCode PAD_Y = pad_button_code(0);
constexpr InputCode PAD_B = pad_button_code(1);
constexpr InputCode PAD_A = pad_button_code(2);
constexpr InputCode PAD_X = pad_button_code(3);
constexpr InputCode PAD_LEFT_TRIGGER = pad_button_code(4);  // pulled past half
constexpr InputCode PAD_RIGHT_TRIGGER = pad_button_code(5); // pulled past half
constexpr InputCode PAD_LEFT_SHOULDER = pad_button_code(6);
constexpr InputCode PAD_RIGHT_SHOULDER = pad_button_code(7);
constexpr InputCode PAD_BACK = pad_button_code(8);
constexpr InputCode PAD_LEFT_STICK = pad_button_code(9);
constexpr InputCode PAD_RIGHT_STICK = pad_button_code(10);
constexpr InputCode PAD_START = pad_button_code(11);
constexpr InputCode PAD_DPAD_UP = pad_button_code(12);
constexpr InputCode PAD_DPAD_RIGHT = pad_button_code(13);
constexpr InputCode PAD_DPAD_DOWN = pad_button_code(14);
constexpr InputCode PAD_DPAD_LEFT = pad_button_code(15);

// Keyboard keys, 26..114, in the order of the game's key list.
constexpr InputCode KEY_A = 26;
constexpr InputCode KEY_B = 27;
constexpr InputCode KEY_C = 28;
constexpr InputCode KEY_D = 29;
constexpr InputCode KEY_E = 30;
constexpr InputCode KEY_F = 31;
constexpr InputCode KEY_G = 32;
constexpr InputCode KEY_H = 33;
constexpr InputCode KEY_I = 34;
constexpr InputCode KEY_J = 35;
constexpr InputCode KEY_K = 36;
constexpr InputCode KEY_L = 37;
constexpr InputCode KEY_M = 38;
constexpr InputCode KEY_N = 39;
constexpr InputCode KEY_O = 40;
constexpr InputCode KEY_P = 41;
constexpr InputCode KEY_Q = 42;
constexpr InputCode KEY_R = 43;
constexpr InputCode KEY_S = 44;
constexpr InputCode KEY_T = 45;
constexpr InputCode KEY_U = 46;
constexpr InputCode KEY_V = 47;
constexpr InputCode KEY_W = 48;
constexpr InputCode KEY_X = 49;
constexpr InputCode KEY_Y = 50;
constexpr InputCode KEY_Z = 51;
constexpr InputCode KEY_1 = 52;
constexpr InputCode KEY_2 = 53;
constexpr InputCode KEY_3 = 54;
constexpr InputCode KEY_4 = 55;
constexpr InputCode KEY_5 = 56;
constexpr InputCode KEY_6 = 57;
constexpr InputCode KEY_7 = 58;
constexpr InputCode KEY_8 = 59;
constexpr InputCode KEY_9 = 60;
constexpr InputCode KEY_0 = 61;
constexpr InputCode KEY_ESCAPE = 62;
constexpr InputCode KEY_F1 = 63;
constexpr InputCode KEY_F2 = 64;
constexpr InputCode KEY_F3 = 65;
constexpr InputCode KEY_F4 = 66;
constexpr InputCode KEY_F5 = 67;
constexpr InputCode KEY_F6 = 68;
constexpr InputCode KEY_F7 = 69;
constexpr InputCode KEY_F8 = 70;
constexpr InputCode KEY_F9 = 71;
constexpr InputCode KEY_F10 = 72;
constexpr InputCode KEY_F11 = 73;
constexpr InputCode KEY_F12 = 74;
constexpr InputCode KEY_RETURN = 75;
constexpr InputCode KEY_BACKSPACE = 76;
constexpr InputCode KEY_TAB = 77;
constexpr InputCode KEY_SPACE = 78;
constexpr InputCode KEY_MINUS = 79;
constexpr InputCode KEY_EQUALS = 80;
constexpr InputCode KEY_LEFT_BRACKET = 81;
constexpr InputCode KEY_RIGHT_BRACKET = 82;
constexpr InputCode KEY_BACKSLASH = 83;
constexpr InputCode KEY_SEMICOLON = 84;
constexpr InputCode KEY_APOSTROPHE = 85;
constexpr InputCode KEY_COMMA = 86;
constexpr InputCode KEY_PERIOD = 87;
constexpr InputCode KEY_SLASH = 88;
constexpr InputCode KEY_LEFT = 89;
constexpr InputCode KEY_RIGHT = 90;
constexpr InputCode KEY_UP = 91;
constexpr InputCode KEY_DOWN = 92;
constexpr InputCode KEY_HOME = 93;
constexpr InputCode KEY_END = 94;
constexpr InputCode KEY_PAGE_UP = 95;
constexpr InputCode KEY_PAGE_DOWN = 96;
constexpr InputCode KEY_INSERT = 97;
constexpr InputCode KEY_DELETE = 98;
constexpr InputCode KEY_PAD_1 = 99;
constexpr InputCode KEY_PAD_2 = 100;
constexpr InputCode KEY_PAD_3 = 101;
constexpr InputCode KEY_PAD_4 = 102;
constexpr InputCode KEY_PAD_5 = 103;
constexpr InputCode KEY_PAD_6 = 104;
constexpr InputCode KEY_PAD_7 = 105;
constexpr InputCode KEY_PAD_8 = 106;
constexpr InputCode KEY_PAD_9 = 107;
constexpr InputCode KEY_PAD_0 = 108;
constexpr InputCode KEY_PAD_DIVIDE = 109;
constexpr InputCode KEY_PAD_MULTIPLY = 110;
constexpr InputCode KEY_PAD_MINUS = 111;
constexpr InputCode KEY_PAD_PLUS = 112;
constexpr InputCode KEY_PAD_ENTER = 113;
constexpr InputCode KEY_PAD_PERIOD = 114;

static_assert(KEY_PAD_PERIOD == LAST_KEY_CODE, "the key list fills 26..114");
