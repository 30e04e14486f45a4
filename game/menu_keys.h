// The controls the menu, title and story screens read, boiled down to what
// each screen acts on. Main thread only, after Input_c's update of the frame.
#pragma once

#include "platform/input_codes.h"

class Input_c;

// The menu's moves of one frame; several may act in one frame, in this order.
struct MenuKeys {
    bool back = false;
    bool activate = false;
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
    // Escape pressed: the one way out of waiting for a new control.
    bool escape = false;
    // The first control a play action could take that went down this frame, or -1.
    InputCode bindable = -1;
};

// Only the first pad steers the screens.
inline constexpr int SCREEN_PAD = 0;

// Every test is of the pressed kind, so a held key moves the cursor once.
MenuKeys read_menu_keys(const Input_c& input);

// Whether the title or the story is skipped this frame. Keys count only in
// the frame they go down, so the key that left the title does not also skip
// the menu; the pad's Start and A count while held, so holding A races
// through both the title and the story.
bool skip_requested(const Input_c& input);

// Whether the player asked to go back from the story to the menu: Escape or
// the pad's Back pressed this frame.
bool back_requested(const Input_c& input);
