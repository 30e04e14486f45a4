// The story: a minute of text scrolling up over the backdrop, beside the
// story picture (texture 15, made when the story is entered), then level 1.
// The game keeps the countdown (its story_time, reset to STORY_DURATION on
// entering the story); these functions only advance and draw it. Main thread.
#pragma once

#include "game/menu_host.h"

class Renderer_c;

inline constexpr float STORY_DURATION = 60.0f;
inline constexpr int STORY_PICTURE_TEXTURE = 15;
inline constexpr float STORY_TEXT_SIZE = 0.5f; // also the line distance

// Where line `line` (0 first) stands at `story_time` seconds left, in a view
// of `view_height`, and how it is drawn there.
struct StoryLinePlace {
    float x = 0.0f;
    float y = 0.0f;
    float alpha = 0.0f;
};
StoryLinePlace story_line_place(int line, float story_time, float view_height);

// The line that tells the story can be skipped, in the bottom right corner.
extern const char* const STORY_SKIP_HINT;
inline constexpr float STORY_HINT_SIZE = 0.3f;

// One frame of the story: hides the cursor and counts `story_time` down by
// `dt`. `back` (see back_requested) returns to the menu, whatever else was
// pressed. Otherwise, once the time is below 0, or `skip`, level 1 is chosen
// and the target becomes Play: skipping always starts from the beginning.
// Returns whether the story asked to leave.
bool story_update(MenuHost_c& host, float& story_time, float dt, bool skip, bool back);

// The backdrop, the picture once it exists, the text once the font exists.
void story_draw(Renderer_c& renderer, float story_time);
