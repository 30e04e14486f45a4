// Measures of how readable a picture of play is, for the look tests: how
// much of the window is black (nothing drawn), how well the HUD's letters
// stand out from what lies behind them, how blue the scene is (slow motion's
// veil) and how dark the band behind end texts is (their panel).
// Pure functions of pictures, like player_view.h.
#pragma once

#include "screenshot.h"

// Where the HUD stands: the bottom band, left of the right fifth.
PixelRect hud_band(const Screenshot& s);
// The band where end and pause texts stand, across the middle of the view.
PixelRect end_text_band(const Screenshot& s);

// The share of the window, bar the HUD's band, whose pixels are black.
double black_share(const Screenshot& s);
// The contrast ratio (1 to 21, as for text on the web) between the red
// letters in `area` and the other pixels within the letters' bounding box;
// 0 without letters.
double red_text_contrast(const Screenshot& s, PixelRect area);
// The share of the pixels in `area`, red letters aside, that are dark: what
// a panel behind a text makes of sky and ground.
double dark_share(const Screenshot& s, PixelRect area);
// The mean of blue minus red over the scene above the HUD.
double blue_cast(const Screenshot& s);
