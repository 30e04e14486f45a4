// A sign with one of the level's messages: dark red text whose lines hang
// down from the sign's anchor point, one character height apart.
//
// Threads: built with its room on the job thread; `draw` is for the main
// thread only (it sets the text printer's colour and size).
#pragma once

#include <string>
#include <string_view>

#include "actors/object.h"

constexpr uint32_t SIGN_COLOUR = 0xd0000040u; // dark red, mostly opaque

class Sign_c : public Object_c {
  public:
    // (x, y) is the anchor on the text's baseline. The text is copied up to
    // its first NUL; a null text shows nothing.
    Sign_c(float x, float y, float character_size, std::string_view text);
    Sign_c(float x, float y, float character_size, const char* text);
    ~Sign_c() override;

    void draw(Renderer_c& renderer) override;

    std::string text;
    float character_size = 0.0f;
    uint32_t colour = SIGN_COLOUR;
};
