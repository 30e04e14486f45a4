// The title: "Fezzle Fighter" sliding and growing over the backdrop for five
// seconds after start-up, then the game fades to the menu. The game keeps the
// countdown; these functions only advance and draw it. Main thread only.
#pragma once

#include "game/menu_host.h"

class Renderer_c;

inline constexpr float TITLE_DURATION = 5.0f;
// The title and the line under it, and the widths they are printed at.
extern const char* const TITLE_TEXT;
extern const char* const TITLE_WEB_ADDRESS;
inline constexpr float TITLE_TEXT_SIZE = 0.8f;
inline constexpr float ADDRESS_TEXT_SIZE = 0.32f;

// Where and how the title's texts stand at `countdown` seconds left of
// `title_duration`, in view units of a view `view_width` x `view_height`.
struct TitleLayout {
    float title_x = 0.0f;
    float y = 0.0f; // the title's top; the address stands 1.6 lower
    float title_width = 0.0f;
    float title_height = 0.0f;
    float alpha = 0.0f; // the title's; the address has 0.6 of it
    float address_x = 0.0f;
};
TitleLayout title_layout(float countdown, float title_duration, float view_width,
                         float view_height);

// One frame of the title: hides the cursor and counts `countdown` down by
// `dt`. Once it is below 0, or `skip` (see skip_requested), the target
// becomes the menu. Returns whether the title asked to leave.
bool title_update(MenuHost_c& host, float& countdown, float dt, bool skip);

// The backdrop, then the texts once the font exists.
void title_draw(Renderer_c& renderer, float countdown, float title_duration = TITLE_DURATION);
