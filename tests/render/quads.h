// Small drawing helpers for the renderer tests: quads as the game draws them.
#pragma once

#include "render/renderer.h"

// A unit quad at x as one four-vertex primitive of `mode`, corners in the
// order the game gives them, texture corners (0,0) (1,0) (0,1) (1,1).
inline void add_quad(Renderer_c& renderer, float x, int mode = PRIM_TRIANGLE_STRIP,
                     uint32_t colour = 0xFFFFFFFF) {
    static const float corners[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        Vec3 position(x + corners[i][0], corners[i][1]);
        renderer.add_vertex(mode, i == 0, position, colour, corners[i]);
    }
}

inline void add_line(Renderer_c& renderer, int points) {
    for (int i = 0; i < points; ++i)
        renderer.add_line_vertex(i == 0, Vec3(static_cast<float>(i), 0.0f), 0xFF0000FF);
}
