// A textured band along an edge of the ground: the grass fringe on top of a
// block and the shades above and below it. A strip's height may be negative
// (it then reaches up from y); its box is inverted then and overlaps nothing.
//
// Threads: built with its room on the job thread; `draw` is main thread only.
#pragma once

#include <cstdint>

#include "actors/object.h"

class Strip_c : public Object_c {
  public:
    // The box from (x, y) to (x + width, y + height), drawn with `texture` and
    // the texture coordinates u left / u right across and v top / v bottom
    // from y to y + height.
    Strip_c(float x, float y, float width, float height, int32_t texture, float u_left,
            float u_right, float v_top, float v_bottom, uint32_t colour);
    ~Strip_c() override;

    void draw(Renderer_c& renderer) override;

    int32_t texture = -1;
    // (u left, v top), (u left, v bottom), (u right, v top), (u right, v bottom).
    float tex_coords[4][2] = {};
    uint32_t colour = 0;
};
