// The exit door: green while the level's exit is open, red while it is shut,
// with a round knob on its left half. Its box is the door; characters find it
// by its kind and the hero wins by touching it while it is open (that test is
// the character's).
//
// Threads: built with its room on the job thread; `draw` is main thread only
// (it asks the world whether the exit is open).
#pragma once

#include <cstdint>

#include "actors/object.h"

constexpr int32_t EXIT_TEXTURE = 17;
constexpr int32_t EXIT_KNOB_TEXTURE = 12;
constexpr uint32_t EXIT_OPEN_COLOUR = 0xff00d000u;   // green
constexpr uint32_t EXIT_CLOSED_COLOUR = 0xff0000ffu; // red

class Exit_c : public Object_c {
  public:
    // The door from (x, y) to (x + width, y + height).
    Exit_c(float x, float y, float width, float height);
    ~Exit_c() override;

    // Without a world the door shows shut.
    void draw(Renderer_c& renderer) override;
};
