#include "render/text_printer.h"

#include <cstdio>

#include "core/profile_marks.h"
#include "render/renderer.h"

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

void TextPrinter_c::set_size(float width, float height) {
    char_width = width;
    char_height = height;
}

void TextPrinter_c::print(Renderer_c& renderer, float x, float y, std::string_view text) {
    renderer.set_texture(font_texture);
    float pen = x;
    for (char c : text) {
        int glyph = glyph_of(static_cast<unsigned char>(c));
        if (glyph < 0)
            continue;
        print_glyph(renderer, pen, y, glyph);
        pen += advance * char_width;
    }
}

// Each glyph is a strip of its own with the font texture; the renderer joins
// consecutive ones, so a page of text is a single draw call.
void TextPrinter_c::print_glyph(Renderer_c& renderer, float x, float y, int glyph) {
    // Row 0 of the grid is the top of the picture, at t = 1.
    float s0 = static_cast<float>(glyph % 16) * GLYPH_CELL_S;
    float t0 = 1.0f - static_cast<float>(glyph / 16) * GLYPH_CELL_T;
    float s1 = s0 + GLYPH_CELL_S;
    float t1 = t0 - GLYPH_CELL_T;
    const float corners[4][2] = {{s0, t0}, {s1, t0}, {s0, t1}, {s1, t1}};
    const Vec3 positions[4] = {Vec3(x, y), Vec3(x + char_width, y), Vec3(x, y + char_height),
                               Vec3(x + char_width, y + char_height)};
    for (int i = 0; i < 4; ++i)
        renderer.add_vertex(PRIM_TRIANGLE_STRIP, i == 0, positions[i], colour, corners[i]);

    // The profiler sees text cost twice: now, while batching, and when the
    // replay reaches the glyph. The mark between glyphs keeps them from being
    // joined, so the overlay build pays a draw call per glyph.
    if (renderer.is_overlay_build()) {
        int lane = ProfileMarks::MAIN_LANE;
        ProfileMarks::mark(lane, TEXT_PROFILE_COLOUR);
        renderer.profile_mark(lane, static_cast<int>(TEXT_PROFILE_COLOUR));
    }
}

void TextPrinter_c::print_lines(Renderer_c& renderer, float x, float y, const char* format,
                                va_list args) {
    if (format == nullptr)
        return;
    // vsnprintf cuts at the buffer's end and always terminates.
    int written = std::vsnprintf(buffer.data(), buffer.size(), format, args);
    if (written <= 0)
        return;
    size_t length = static_cast<size_t>(written);
    if (length > PRINT_LINES_LIMIT)
        length = PRINT_LINES_LIMIT;
    while (length > 0 && is_blank(buffer[length - 1]))
        --length;

    std::string_view text(buffer.data(), length);
    float line_y = y;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty())
            print(renderer, x, line_y, line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
        line_y += char_height;
    }
}
