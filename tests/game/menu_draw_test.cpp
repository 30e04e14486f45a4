/*
 * Checks what Menu_c draws into a Renderer_c whose recording backend keeps every vertex, command
 * and bind, with printed_texts reading the prints back as text, position, size and colour. Each
 * draw starts with a screen-space gradient backdrop, then prints the current page's items, the
 * cursor mark and any extra line: the music status only when the renderer is built with its second
 * flag set, and a notice only on the main page. Without the font texture nothing but the backdrop
 * is drawn. When one test draws twice, the batches of the first draw are emptied before the
 * second, or its prints would be read back again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>

#include "../render/recording_backend.h"
#include "game/menu.h"
#include "game/menu_backdrop.h"
#include "screen_fakes.h"

namespace {

// Drawn in outline so that every glyph stays a command of its own.
struct MenuDrawTest : ::testing::Test {
    RecordingBackend_c backend;
    // The second argument is the flag the music-line test turns on; false here, so no "MUSIC:"
    // line is expected among the items.
    Renderer_c renderer{backend, false};
    FakeHost_c host;

    // The expected print counts depend on outline mode, where each glyph stays a primitive of its
    // own.
    MenuDrawTest() { renderer.toggle_fill(); }
};

// The backdrop is always the first thing drawn: a screen-ortho command, then one four-vertex
// triangle strip covering the whole view. The strip's vertex order is (0,0), (0,h), (w,0), (w,h),
// so vertices 0 and 2 form the top edge and 1 and 3 the bottom edge.
void expect_backdrop(const Renderer_c& renderer) {
    ASSERT_GE(renderer.vertices().size(), 4u);
    ASSERT_GE(renderer.commands().size(), 2u);
    EXPECT_EQ(renderer.commands()[0].code, CMD_SCREEN_ORTHO);
    EXPECT_EQ(renderer.commands()[1].code, PRIM_TRIANGLE_STRIP);
    EXPECT_EQ(renderer.commands()[1].count, 4);
    float w = renderer.view_width(), h = renderer.view_height();
    const float corners[4][2] = {{0, 0}, {0, h}, {w, 0}, {w, h}};
    for (size_t i = 0; i < 4; ++i) {
        const RenderVertex& v = renderer.vertices()[i];
        EXPECT_FLOAT_EQ(v.x, corners[i][0]) << i;
        EXPECT_FLOAT_EQ(v.y, corners[i][1]) << i;
        // A vertex with y of 0 lies on the top edge and takes the top colour; one with y of h
        // takes the bottom colour.
        EXPECT_EQ(v.colour, corners[i][1] == 0 ? BACKDROP_TOP_COLOUR : BACKDROP_BOTTOM_COLOUR);
    }
    // The first bind recorded carries -1 rather than the font texture's number.
    EXPECT_EQ(renderer.binds()[0].number, -1);
}

// No font texture has been made, so no text is printed and the four backdrop vertices are all that
// is drawn.
TEST_F(MenuDrawTest, OnlyTheBackdropUntilTheFontExists) {
    Menu_c menu(false);
    menu.draw(renderer, host);
    expect_backdrop(renderer);
    EXPECT_EQ(renderer.vertices().size(), 4u);
}

TEST_F(MenuDrawTest, ItemsTheirColoursAndTheCursor) {
    make_texture(renderer, backend, FONT_TEXTURE);
    Menu_c menu(false);
    menu.draw(renderer, host);
    expect_backdrop(renderer);

    std::vector<PrintedText> texts = printed_texts(renderer);
    // Every item starts 30 % of the way across the view; the ">" cursor stands half a unit to its
    // left.
    float x = 0.3f * renderer.view_width();
    // The blank items print nothing but still take their line.
    struct Expected {
        const char* text;
        float x, y, size;
        uint32_t colour;
    };
    // Rows advance by half of each item's scale, and the text height is that same half: title 2.5
    // + 0.55 = 3.05, credits 3.05 + 0.4 = 3.45, then two blank items of 0.5 each bring "Start
    // story mode" to 4.45. Unselectable rows are dimmed, the selected row and its cursor print in
    // the selection colour, and the level row shows no "<" while its first option is chosen.
    const Expected expected[] = {
        {"FEZZLE FIGHTER", x, 2.5f, 0.55f, 0xb2b2b280},
        {MENU_CREDITS, x, 3.05f, 0.4f, 0xb2b2b280},
        {"START STORY MODE", x, 4.45f, 0.5f, 0xff0000ff},
        {">", x - 0.5f, 4.45f, 0.5f, 0xff0000ff},
        {"LEVEL SELECTION:   01 - KILL N ESCAPE  ", x, 4.95f, 0.5f, 0xffffffff},
        {"RESUME", x, 5.45f, 0.5f, 0xffffffff},
        {"SETTINGS", x, 5.95f, 0.5f, 0xffffffff},
        {"QUIT", x, 6.45f, 0.5f, 0xffffffff},
    };
    // An equal count proves that the two blank items print nothing.
    ASSERT_EQ(texts.size(), std::size(expected));
    for (size_t i = 0; i < texts.size(); ++i) {
        std::string upper;
        // Prints come back in upper case, so each expected text is raised to upper case before it
        // is compared.
        for (char c : std::string(expected[i].text))
            upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(texts[i].text, upper) << i;
        EXPECT_NEAR(texts[i].x, expected[i].x, 1e-4) << i;
        EXPECT_NEAR(texts[i].y, expected[i].y, 1e-4) << i;
        EXPECT_NEAR(texts[i].height, expected[i].size, 1e-4) << i;
        EXPECT_EQ(texts[i].colour, expected[i].colour) << i;
    }

    // An unavailable "Resume" is dimmed.
    renderer.begin_frame();
    // Replaying and ending the frame empties the batches, so the second draw's prints are read
    // back without the first draw's.
    renderer.draw();
    renderer.end_frame();
    menu.set_resume_available(false);
    menu.draw(renderer, host);
    texts = printed_texts(renderer);
    ASSERT_EQ(texts.size(), std::size(expected));
    // Index 5 is "RESUME" because the cursor mark is printed at index 3, straight after the
    // selected item.
    EXPECT_EQ(texts[5].text, "RESUME");
    EXPECT_EQ(texts[5].colour, 0xb2b2b280);
}

TEST_F(MenuDrawTest, MusicLineOnlyInTheOverlayBuild) {
    for (bool overlay : {false, true}) {
        // Each pass gets a fresh backend and renderer, because the flag is fixed when the renderer
        // is built.
        RecordingBackend_c other_backend;
        Renderer_c other{other_backend, overlay};
        other.toggle_fill();
        make_texture(other, other_backend, FONT_TEXTURE);
        Menu_c menu(false);
        host.status = "Stopped";
        menu.draw(other, host);
        std::vector<PrintedText> texts = printed_texts(other);
        ASSERT_FALSE(texts.empty());
        // The status line is printed last, at the left edge on the bottom half-unit row, with the
        // host's status in upper case.
        bool shown = texts.back().text == "MUSIC: STOPPED";
        EXPECT_EQ(shown, overlay);
        if (shown) {
            EXPECT_FLOAT_EQ(texts.back().x, 0.0f);
            EXPECT_FLOAT_EQ(texts.back().y, other.view_height() - 0.5f);
            EXPECT_EQ(texts.back().colour, 0xffff00ffu);
        }
    }
}

} // namespace

// The settings' values start at one x on every row, whatever the label's
// length, and that column leaves the longest label its room.
TEST_F(MenuDrawTest, SettingsValuesStandInOneColumn) {
    make_texture(renderer, backend, FONT_TEXTURE);
    Menu_c menu(false);
    // Three Down presses from "Start story mode" pass "Level selection" and "Resume", which is
    // selectable by default, and stop on "Settings".
    for (int i = 0; i < 3; ++i)
        menu.move_selection(+1);
    menu.activate(host);
    ASSERT_EQ(menu.current_page(), MENU_SETTINGS_PAGE);
    menu.draw(renderer, host);
    std::vector<PrintedText> texts = printed_texts(renderer);
    // Each glyph of a row, left to right, wherever one print ends and the next
    // begins; not the cursor's mark left of the items.
    const float items_left = 0.3f * renderer.view_width();
    // Gives the x of every glyph on the row at y, taking each glyph's advance as half of the
    // print's width field, and leaves out prints left of the items, such as the cursor mark.
    // Sorting merges a label and a value even when they come as separate prints.
    auto glyph_xs = [&](float y) {
        std::vector<float> xs;
        for (const PrintedText& text : texts)
            if (std::abs(text.y - y) < 1e-4f && text.x >= items_left - 1e-4f)
                for (size_t i = 0; i < text.text.size(); ++i)
                    xs.push_back(text.x + static_cast<float>(i) * text.width * 0.5f);
        std::sort(xs.begin(), xs.end());
        return xs;
    };
    std::vector<float> value_xs;
    float longest_label_end = 0.0f;
    // Settings rows start at 2.5 and advance by half of each item's scale, as on the main page.
    float y = 2.5f;
    for (const MenuItem& item : menu.items()) {
        if (!item.options.empty()) {
            std::vector<float> xs = glyph_xs(y);
            // Glyph index text.size() is the ':', the next one the space after it, and text.size()
            // + 2 the slot that holds "<" or a blank before the value.
            size_t first_value_glyph = item.text.size() + 2; // after "Label: "
            ASSERT_GT(xs.size(), first_value_glyph) << item.text;
            value_xs.push_back(xs[first_value_glyph]);
            longest_label_end = std::max(longest_label_end, xs[item.text.size()]); // the ':'
        }
        y += item.scale * 0.5f;
    }
    // Only rows that have options are measured; Controls and Back are skipped.
    ASSERT_EQ(value_xs.size(), 6u); // quality, clouds, ghosts, sound and the two volumes
    for (float x : value_xs)
        EXPECT_NEAR(x, value_xs.front(), 1e-4);
    // The value column must start past the colon of the longest label, or long labels would run
    // into their values.
    EXPECT_GT(value_xs.front(), longest_label_end);
}

namespace {

// Looks for text anywhere inside any print, so a notice matches on a part of it such as "100%".
bool shows(const Renderer_c& renderer, const std::string& text) {
    for (const PrintedText& printed : printed_texts(renderer))
        if (printed.text.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace

// A notice (a replay the game could not play) stays under the main page's
// items until the player activates one; other pages do not show it.
TEST_F(MenuDrawTest, ANoticeShowsOnTheMainPageUntilAnItemIsActivated) {
    make_texture(renderer, backend, FONT_TEXTURE);
    Menu_c menu(false);
    menu.set_notice("NOT PLAYED: 100% OTHER LEVEL");
    menu.draw(renderer, host);
    EXPECT_TRUE(shows(renderer, "100%"));

    // The selection is on "Start story mode", so this activation also asks the host for story
    // mode, and it clears the notice.
    menu.activate(host);
    EXPECT_TRUE(menu.current_notice().empty());
    renderer.draw(); // replays and empties the batches
    menu.draw(renderer, host);
    EXPECT_FALSE(shows(renderer, "100%"));
}
