// What a player sees in the game's window, told from the colours of regions:
// the menu's gradient and its red and white texts, a level's sky and ground,
// the HUD, the pause text, where the camera stands relative to the ground and
// to level 1's left wall, and something thrown. Pure functions of pictures,
// so that each can be checked by eye against the kept artefacts.
#pragma once

#include "screenshot.h"

#include <cstdint>

// A packed colour (red in bits 0-7, then green, blue) as 8-bit RGB.
Rgb unpack_colour(uint32_t packed);

// --- kinds of pixel ---
bool red_text(Rgb p);   // selected menu items, the HUD, the pause text
bool white_text(Rgb p); // the other menu items
bool sky(Rgb p);        // the blue sky and its white clouds
bool earth(Rgb p);      // brown ground and walls

// --- the menu, the title and the story ---
// All four corners show the gradient from `top` to `bottom`.
bool shows_backdrop(const Screenshot& s, Rgb top, Rgb bottom);
// All four corners darker than the gradient: the black veil of a fade.
bool shows_darkened_backdrop(const Screenshot& s, Rgb top, Rgb bottom);
// Light letters across the middle and nothing red: the title.
bool shows_title_text(const Screenshot& s);
// Red (the selected item) and white (the others) letters: a menu page.
bool shows_menu_text(const Screenshot& s);
// The mean row of the red letters: where the selection is; -1 without.
double selected_row(const Screenshot& s);
// The right end of the red letters on the selected row: how long its label is.
int selected_label_right(const Screenshot& s);

// --- play ---
// Sky and ground in view.
bool shows_level(const Screenshot& s);
// Red letters in the bottom left corner: clock, level, kills and health.
bool shows_hud(const Screenshot& s);
// Red letters in the upper middle: "- PAUSED -".
bool shows_pause_text(const Screenshot& s);
// The first column of sky from the left, a fifth of the way down: the right
// face of level 1's left wall while it is in view. The width when no sky.
int wall_edge(const Screenshot& s);
// The median row where the ground starts, over columns beside the hero; the
// height when the ground is below the view.
double ground_row(const Screenshot& s);
// Where a body thrown up and to the right of the hero shows in flight: the
// sky above the trees and signs near level 1's start, in a window of
// `width` x `height`. Clouds are never dark; a rock's outline is.
PixelRect throw_watch_area(int width, int height);
// Something dark in `now` that `before` did not have, outside `pointer` (the
// pointer's picture); both are pictures of the watch area.
bool thrown_object_seen(const Screenshot& before, const Screenshot& now, PixelRect pointer);
// The share of sampled pixels, away from the hero and the texts, whose kind
// (sky, ground, other) differs between two pictures of the same size.
double scene_difference(const Screenshot& a, const Screenshot& b);
