// All text on screen is one bitmap font: texture 18, 64 glyphs in a 16 x 4
// grid. TextPrinter_c keeps the font, colour and character size and turns a
// string into one textured quad per glyph in the renderer's batches; callers
// reach it through Renderer_c's print, print_lines and set_text_size, and set
// the colour on the printer (Renderer_c::text_printer) before printing.
// Colour and size stay as the last caller left them.
//
// Threads: main thread only, like all batching.
#pragma once

#include "texgen/texture_table.h" // the font's texture number, FONT_TEXTURE

#include <array>
#include <cstdarg>
#include <cstdint>
#include <string_view>

class Renderer_c;

// The longest formatted text print_lines draws; the rest is cut off.
constexpr int PRINT_LINES_LIMIT = 8189;
// Each glyph's cell in the font's texture coordinates.
constexpr float GLYPH_CELL_S = 0.0625f;
constexpr float GLYPH_CELL_T = 0.25f;
// The colour of the profiler's marks for text, one pair per glyph.
constexpr uint32_t TEXT_PROFILE_COLOUR = 0x808080;

// The glyph (0 ... 63) that draws a byte, or -1 for a byte the font lacks.
// Space to '_' map in order; lower-case letters share the capitals' glyphs.
constexpr int glyph_of(unsigned char code) {
    if (code >= 'a' && code <= 'z')
        return code - 64;
    if (code >= 32 && code <= 95)
        return code - 32;
    return -1;
}

// Pen advance per glyph as a fraction of the glyph's width: the glyphs
// overlap, since the font leaves room around each character.
constexpr float TEXT_ADVANCE = 0.5f;

// How far the pen moves over `text` printed `char_width` wide: where the
// next text would join on. Bytes without a glyph take no room.
constexpr float printed_width(std::string_view text, float char_width,
                              float advance = TEXT_ADVANCE) {
    int glyphs = 0;
    for (char c : text)
        glyphs += glyph_of(static_cast<unsigned char>(c)) >= 0 ? 1 : 0;
    return static_cast<float>(glyphs) * advance * char_width;
}

// From the first glyph's left edge to the last one's right edge: the span a
// text covers, to centre one text under another.
constexpr float printed_extent(std::string_view text, float char_width,
                               float advance = TEXT_ADVANCE) {
    float pen = printed_width(text, char_width, advance);
    return pen > 0.0f ? pen - advance * char_width + char_width : 0.0f;
}

class TextPrinter_c {
  public:
    int32_t font_texture = FONT_TEXTURE;
    uint32_t colour = 0xFFFFFFFF;
    float char_width = 8.0f;      // in the current projection's units
    float char_height = 8.0f;     // also the line distance of print_lines
    float advance = TEXT_ADVANCE; // of char_width

    void set_font_texture(int number) { font_texture = number; }
    void set_colour(uint32_t colour_) { colour = colour_; }
    void set_size(float width, float height);

    // One line with the top-left corner of its first glyph at (x, y), drawn
    // literally. Bytes without a glyph (control characters, newlines, '`',
    // '{' ... '~', 128 and above) are skipped and take no room.
    void print(Renderer_c& renderer, float x, float y, std::string_view text);
    // Formats (printf-style, cut at PRINT_LINES_LIMIT characters), drops the
    // trailing white space and draws one line per newline, each char_height
    // below the last; an empty line draws nothing but keeps its place.
    void print_lines(Renderer_c& renderer, float x, float y, const char* format, va_list args);

  private:
    void print_glyph(Renderer_c& renderer, float x, float y, int glyph);

    // Reused by every print_lines, so formatting allocates nothing.
    std::array<char, PRINT_LINES_LIMIT + 1> buffer{};
};
