/*
 * Exercises the text printer through Renderer_c. print and print_lines turn bytes into one quad
 * per glyph from a 16-column font texture, and the tests read those quads back from the batched
 * commands and vertices. The TextTest fixture switches to outline so each glyph stays its own
 * four-vertex strip, which lets glyphs() recover glyph index and position from the first vertex of
 * each such command. Each case calls draw() after checking, which empties the batch before the
 * next case prints. The standalone tests cover the filled path, where a line becomes one joined
 * strip, and the profile marks the overlay build adds per glyph.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/profile_marks.h"
#include "recording_backend.h"
#include "render/renderer.h"

namespace {

using Calls = std::vector<std::string>;

// A glyph as batched: its cell in the font and the top-left corner of its quad.
struct Glyph {
    // Font cell number: the character code minus 32, counted row by row over 16 columns.
    int index;
    float x, y;
    bool operator==(const Glyph&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Glyph& g) {
    return out << "{glyph " << g.index << " at " << g.x << ", " << g.y << "}";
}

// Text printed in outline, where no strips are joined, so every glyph is one
// command of four vertices. The release build records no profile marks.
struct TextTest : ::testing::Test {
    RecordingBackend_c backend;
    Renderer_c renderer{backend, false};

    // Outline mode keeps glyph strips apart, which glyphs() relies on.
    TextTest() { renderer.toggle_fill(); }

    // Walks the commands in order, with first as the offset of each command's vertices, so
    // commands that are not glyphs still advance it.
    std::vector<Glyph> glyphs() const {
        std::vector<Glyph> out;
        size_t first = 0;
        for (const RenderCommand& command : renderer.commands()) {
            if (command.code == PRIM_TRIANGLE_STRIP && command.count == 4) {
                const RenderVertex& v = renderer.vertices()[first];
                // Cells are 1/16 wide and rows count down from t = 1. A top-left s of 0.3125 and t
                // of 1 therefore give column 5, row 0, glyph 5.
                int column = static_cast<int>(std::lround(v.s / GLYPH_CELL_S));
                int row = static_cast<int>(std::lround((1.0f - v.t) / GLYPH_CELL_T));
                out.push_back({column + 16 * row, v.x, v.y});
            }
            first += static_cast<size_t>(command.count);
        }
        return out;
    }
};

// Glyphs as the characters they show, each one pen step (half of the
// default 8-unit width) after the last, the first at (10, 20).
std::vector<Glyph> shown(const std::string& characters, float y = 20.0f) {
    std::vector<Glyph> out;
    for (size_t k = 0; k < characters.size(); ++k)
        out.push_back({characters[k] - 32, 10.0f + 4.0f * static_cast<float>(k), y});
    return out;
}

TEST_F(TextTest, GlyphQuadCornersAndCells) {
    // Size 2 by 3 gives quads 2 wide and 3 tall, but the pen moves by half the width, so 'Q'
    // starts at x = 2 and overlaps '%', which ends at 3.
    renderer.set_text_size(2.0f, 3.0f);
    renderer.text_printer.set_colour(0xFF00FF00);
    renderer.print(1.0f, 2.0f, "%Q");
    // Two glyphs of four vertices each, with corners in the order top-left, top-right,
    // bottom-left, bottom-right.
    ASSERT_EQ(renderer.vertices().size(), 8u);
    // '%' is glyph 5 (top row, t from 1 down); 'Q' is glyph 49 (bottom row).
    const float expected[8][4] = {
        {1, 2, 0.3125f, 1.0f}, {3, 2, 0.375f, 1.0f},   {1, 5, 0.3125f, 0.75f},
        {3, 5, 0.375f, 0.75f}, {2, 2, 0.0625f, 0.25f}, {4, 2, 0.125f, 0.25f},
        {2, 5, 0.0625f, 0.0f}, {4, 5, 0.125f, 0.0f},
    };
    for (int i = 0; i < 8; ++i) {
        const RenderVertex& v = renderer.vertices()[static_cast<size_t>(i)];
        EXPECT_FLOAT_EQ(v.x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(v.y, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(v.s, expected[i][2]) << i;
        EXPECT_FLOAT_EQ(v.t, expected[i][3]) << i;
        EXPECT_EQ(v.z, 0.0f) << i;
        EXPECT_EQ(v.colour, 0xFF00FF00u) << i;
    }
    // The whole print makes one bind, and it names the font texture.
    ASSERT_EQ(renderer.binds().size(), 1u);
    EXPECT_EQ(renderer.binds()[0].number, FONT_TEXTURE);
}

struct PrintCase {
    const char* name;
    const char* text;
    const char* shows;
};

TEST_F(TextTest, PrintMapsBytesToGlyphs) {
    // Lower case folds to capitals; '{' and bytes outside the font are skipped without moving the
    // pen, so 'B' lands one step after 'A'.
    const PrintCase cases[] = {
        {"capitals", "FEZZLE", "FEZZLE"},
        {"lower case draws the capitals", "fezzle", "FEZZLE"},
        {"a brace takes no room", "A{B", "AB"},
        {"bytes the font lacks take no room",
         "A`|}~\x7f\t\n\x01\x80\xff"
         "B",
         "AB"},
        {"a percent sign is drawn as it is", "100%", "100%"},
        {"a space is a blank glyph that moves the pen", "A B", "A B"},
        {"the ends of the font", " _@Z[", " _@Z["},
        {"nothing", "", ""},
    };
    for (const PrintCase& c : cases) {
        SCOPED_TRACE(c.name);
        renderer.print(10.0f, 20.0f, c.text);
        EXPECT_EQ(glyphs(), shown(c.shows));
        renderer.draw();
    }
}

// Rows are given as the characters each line shows, one string per line.
struct LinesCase {
    const char* name;
    const char* text;
    std::vector<std::string> lines;
};

TEST_F(TextTest, PrintLinesSplitsAtNewlines) {
    // Line k sits 8 units below line k - 1. Trailing blank lines and lines of only whitespace draw
    // nothing, yet an empty line between others still takes its row.
    const LinesCase cases[] = {
        {"an empty line keeps its place, trailing blanks draw nothing",
         "A\n\nB\n  ",
         {"A", "", "B"}},
        {"only blanks", "  \n\t\r\v\f", {}},
        {"a leading newline starts one line down", "\nA", {"", "A"}},
        {"blanks inside and before a line stay", "A \n  B", {"A ", "  B"}},
        {"a carriage return has no glyph", "A\r\nB", {"A", "B"}},
    };
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.name);
        renderer.print_lines(10.0f, 20.0f, "%s", c.text);
        std::vector<Glyph> expected;
        for (size_t k = 0; k < c.lines.size(); ++k)
            for (const Glyph& g : shown(c.lines[k], 20.0f + 8.0f * static_cast<float>(k)))
                expected.push_back(g);
        EXPECT_EQ(glyphs(), expected);
        renderer.draw();
    }
}

TEST_F(TextTest, PrintLinesFormatsAndDrawsNothingForBlanks) {
    // print_lines formats like printf, so "%d%%" with 42 shows "42%".
    renderer.print_lines(10.0f, 20.0f, "%d%%", 42);
    EXPECT_EQ(glyphs(), shown("42%"));
    renderer.draw();
    // Whitespace alone leaves no command and no bind behind.
    renderer.print_lines(10.0f, 20.0f, " \n ");
    EXPECT_TRUE(renderer.commands().empty());
    EXPECT_TRUE(renderer.binds().empty());
}

TEST_F(TextTest, PrintLinesDrawsEightThousandOneHundredEightyNineCharacters) {
    // Only PRINT_LINES_LIMIT characters are drawn: the A's plus 'B', with 'C' and 'D' cut. The
    // last glyph sits limit - 1 pen steps of 4 from x = 0.
    std::string text(PRINT_LINES_LIMIT - 1, 'A');
    text += "BCD";
    renderer.print_lines(0.0f, 0.0f, "%s", text.c_str());
    std::vector<Glyph> drawn = glyphs();
    ASSERT_EQ(drawn.size(), static_cast<size_t>(PRINT_LINES_LIMIT));
    EXPECT_EQ(drawn.back().index, 'B' - 32);
    EXPECT_FLOAT_EQ(drawn.back().x, 4.0f * (PRINT_LINES_LIMIT - 1));
}

// Filled, a line of text is one joined strip and one draw call; it draws
// untextured until the font is uploaded.
TEST(TextDrawTest, ALineIsOneDrawCallTexturedOnceTheFontIsThere) {
    RecordingBackend_c backend;
    Renderer_c renderer(backend, false);
    TextureImage font;
    font.width = 1;
    font.height = 1;
    font.pixels = {0xFFFFFFFF};
    // The font is only queued, and the cache uploads it when the frame is drawn. The first pass
    // therefore draws untextured and the second binds name 1.
    renderer.texture_cache.queue_upload(FONT_TEXTURE, font);
    for (const char* bind : {"untextured", "bind 1"}) {
        renderer.print(0.0f, 0.0f, "ABC");
        EXPECT_EQ(renderer.primitive_count, 1);
        backend.forget();
        renderer.draw();
        renderer.end_frame();
        // Three glyphs joined into one strip make one draw, mode 5, of 16 vertices from offset 0.
        EXPECT_EQ(backend.calls_of("draw"), (Calls{"draw 5 0 16"}));
        // calls[0] sets the vertex array, so calls[1] is the texture choice.
        EXPECT_EQ(backend.calls[1], bind);
    }
}

TEST(TextDrawTest, OverlayBuildMarksEveryGlyphForTheProfiler) {
    RecordingBackend_c backend;
    Renderer_c renderer(backend, true);
    renderer.print(0.0f, 0.0f, "A{B");
    std::span<const RenderCommand> commands = renderer.commands();
    // "A{B" gives two glyphs, each strip followed by a profile mark; the brace adds neither.
    ASSERT_EQ(commands.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        if (i % 2 == 0) {
            EXPECT_EQ(commands[i].code, PRIM_TRIANGLE_STRIP);
            EXPECT_EQ(commands[i].count, 4);
        } else {
            EXPECT_EQ(commands[i].code, CMD_PROFILE_MARK);
            // The mark carries the main lane as a float in a1 and the text colour in a2.
            EXPECT_EQ(argument_float(commands[i].a1), static_cast<float>(ProfileMarks::MAIN_LANE));
            EXPECT_EQ(commands[i].a2, static_cast<int32_t>(TEXT_PROFILE_COLOUR));
        }
    }
}

} // namespace
