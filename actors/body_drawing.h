// How bodies look: the filled, textured polygon with its outline, the cross
// that stands in for a single-vertex body, and the random tint of thrown
// bodies. Drawing only batches primitives with the renderer: main thread only.
#pragma once

#include <cstdint>

#include "core/colour.h"
#include "core/vec3.h"

class Renderer_c;

constexpr uint32_t BODY_WHITE = 0xffffffffu;
constexpr uint32_t BODY_OUTLINE_COLOUR = 0x800000ffu;
constexpr int32_t NO_TEXTURE = -1;

// One textured triangle fan over the vertices; a lone vertex first gets a
// small cross (0.4 across) in `colour`. The outline follows when there is no
// texture or `debug` is on. Nothing for no vertices.
void draw_polygon(Renderer_c& renderer, uint32_t colour, int32_t texture, const Vec3* vertices,
                  const float* tex_coords, int32_t n, bool debug);

// A closed line strip min -> (max.x, min.y) -> max -> (min.x, max.y) -> min.
void draw_box_outline(Renderer_c& renderer, const Vec3& min, const Vec3& max, uint32_t colour);

// base + t x range for red, green and blue (alpha from base), t in steps of
// 0.01 from game_rand100(). Packed alpha, red, green, blue from the top byte
// down: red and blue swapped against pack_colour, so on screen the blue
// channel shows as red and the red as blue. Thrown bodies are meant to look
// that way. Any thread.
uint32_t random_colour(const float base[4], const float range[4]);
