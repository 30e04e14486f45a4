/*
 * Reduces the frame's keyboard and first-pad state, read through Input_c, to what each screen acts
 * on: read_menu_keys fills a MenuKeys for the menu pages, skip_requested serves the title and
 * story, and back_requested serves leaving the story.
 */
#include "game/menu_keys.h"

#include "input/bound_controls.h"

MenuKeys read_menu_keys(const Input_c& input) {
    auto key = [&](InputCode code) { return input.key_pressed(code); };
    auto pad = [&](InputCode code) { return input.pad_button_pressed(SCREEN_PAD, code); };
    MenuKeys keys;
    keys.back = key(KEY_ESCAPE) || key(KEY_BACKSPACE) || pad(PAD_BACK);
    keys.activate = key(KEY_RETURN) || key(KEY_SPACE) || pad(PAD_START) || pad(PAD_A);
    keys.up = key(KEY_UP) || key(KEY_W) || pad(PAD_DPAD_UP);
    keys.down = key(KEY_DOWN) || key(KEY_S) || pad(PAD_DPAD_DOWN);
    keys.left = key(KEY_LEFT) || key(KEY_A) || pad(PAD_DPAD_LEFT);
    keys.right = key(KEY_RIGHT) || key(KEY_D) || pad(PAD_DPAD_RIGHT);
    // Matches back except for Backspace, which counts as back but does not set escape.
    keys.escape = key(KEY_ESCAPE) || pad(PAD_BACK);
    keys.bindable = first_bindable_pressed(input);
    return keys;
}

bool skip_requested(const Input_c& input) {
    return input.key_pressed(KEY_ESCAPE) || input.key_pressed(KEY_SPACE) ||
           input.key_pressed(KEY_RETURN) || input.pad_button_down(SCREEN_PAD, PAD_START) ||
           input.pad_button_down(SCREEN_PAD, PAD_A);
}

// Unlike skip_requested, the pad's button here is tested only in the frame it goes down.
bool back_requested(const Input_c& input) {
    return input.key_pressed(KEY_ESCAPE) || input.pad_button_pressed(SCREEN_PAD, PAD_BACK);
}
