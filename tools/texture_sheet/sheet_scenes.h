// The texture sheet's "in the game" panel: characters, ground and thrown
// bodies drawn with the textures mapped exactly as the game maps them.
#pragma once

#include <map>

#include "soft_canvas.h"

using TextureSet = std::map<int, SampledTexture_c>;

// World units to sheet pixels: pixel = origin + world * scale (y down both).
struct SheetView {
    float origin_x;
    float origin_y;
    float scale;
};

// Draws `text` with the font texture as the game's text printer does: a quad
// per glyph, the pen moving half a quad. Lower case uses the capitals.
void print_text(SoftCanvas_c& canvas, const TextureSet& textures, float x, float y, float size,
                const char* text, uint32_t colour);

// Heads close up: the hero through the propeller frames, a guard, a stunned
// big red guard and a head without a hat.
void draw_heads_panel(SoftCanvas_c& canvas, const TextureSet& textures, int x, int y, int width,
                      int height);

void draw_game_panel(SoftCanvas_c& canvas, const TextureSet& textures, int x, int y, int width,
                     int height);
