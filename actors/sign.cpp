/*
 * Keeps a sign's text and box, and prints the text from the sign's anchor through the renderer.
 */
#include "actors/sign.h"

#include "render/renderer.h"

Sign_c::Sign_c(float x, float y, float character_size_, std::string_view text_)
    : text(text_.substr(0, text_.find('\0'))), character_size(character_size_) {
    kind = KIND_SIGN;
    // The box is one character tall, above y, and one character size wide per byte of text.
    bounds_min = Vec3(x, y - character_size);
    bounds_max = Vec3(x + static_cast<float>(text.size()) * character_size, y);
}

Sign_c::Sign_c(float x, float y, float character_size_, const char* text_)
    : Sign_c(x, y, character_size_, text_ ? std::string_view(text_) : std::string_view()) {}

Sign_c::~Sign_c() = default;

void Sign_c::draw(Renderer_c& renderer) {
    renderer.text_printer.set_colour(colour);
    renderer.set_text_size(character_size, character_size);
    // Through "%s", so a message holding '%' prints as written.
    renderer.print_lines(bounds_min.x, bounds_max.y, "%s", text.c_str());
}
