#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "../render/recording_backend.h"
#include "game/menu.h"
#include "game/story_screen.h"
#include "game/story_text.h"
#include "game/title_screen.h"
#include "screen_fakes.h"

namespace {

// Each control is held over two frames: keys skip in the frame they go down
// only, the pad's Start and A in every frame they are held.
TEST(SkipTest, KeysCountWhenPressedPadButtonsWhileHeld) {
    struct Case {
        const char* name;
        int key;
        ScriptedInput_c::PadButton pad;
        bool first, second;
    };
    const Case cases[] = {
        {"nothing", -1, {0, -1}, false, false},
        {"Escape", KEY_ESCAPE, {0, -1}, true, false},
        {"Space", KEY_SPACE, {0, -1}, true, false},
        {"Return", KEY_RETURN, {0, -1}, true, false},
        {"Backspace", KEY_BACKSPACE, {0, -1}, false, false},
        {"pad Start", -1, {0, PAD_START}, true, true},
        {"pad A", -1, {0, PAD_A}, true, true},
        {"pad Back", -1, {0, PAD_BACK}, false, false},
        {"second pad's A", -1, {1, PAD_A}, false, false},
    };
    for (const Case& c : cases) {
        ScriptedInput_c input;
        auto frame = [&]() -> const Input_c& {
            if (c.key >= 0)
                return input.frame({c.key});
            if (c.pad.code >= 0)
                return input.frame({}, {c.pad});
            return input.frame({});
        };
        EXPECT_EQ(skip_requested(frame()), c.first) << c.name;
        EXPECT_EQ(skip_requested(frame()), c.second) << c.name;
    }
}

TEST(TitleTest, LeavesForTheMenuOnceTheTimeIsBelowZero) {
    FakeHost_c host;
    float screen_time = TITLE_DURATION;
    EXPECT_FALSE(title_update(host, screen_time, 2.5f, false));
    EXPECT_EQ(host.cursor_texture, -1);
    EXPECT_FALSE(title_update(host, screen_time, 2.5f, false)); // exactly 0 is not over yet
    EXPECT_EQ(host.target, GameState::None);
    EXPECT_TRUE(title_update(host, screen_time, 0.001f, false));
    EXPECT_EQ(host.target, GameState::Menu);
    EXPECT_LT(screen_time, 0.0f);
}

TEST(StoryTest, LeavesForLevelOneOnceTheTimeIsBelowZero) {
    FakeHost_c host;
    float story_time = STORY_DURATION;
    for (int frame = 0; frame < 60; ++frame)
        ASSERT_FALSE(story_update(host, story_time, 1.0f, false, false)) << frame;
    EXPECT_EQ(host.target, GameState::None);
    EXPECT_EQ(host.cursor_texture, -1);
    EXPECT_TRUE(story_update(host, story_time, 0.001f, false, false));
    EXPECT_EQ(host.target, GameState::Play);
    EXPECT_EQ(host.level_index, 1);
}

// Holding the pad's A button skips the title, and the story as soon as it is
// shown, and the story always leads to level 1.
TEST(ScreensTest, HeldPadButtonSkipsTitleAndStory) {
    FakeHost_c host;
    ScriptedInput_c input;
    float screen_time = TITLE_DURATION;
    EXPECT_TRUE(
        title_update(host, screen_time, 0.016f, skip_requested(input.frame({}, {{0, PAD_A}}))));
    EXPECT_EQ(host.target, GameState::Menu);
    for (int frame = 0; frame < 30; ++frame) // through the fade and the menu
        input.frame({}, {{0, PAD_A}});

    host.level_index = 7; // a level played before
    float story_time = STORY_DURATION;
    const Input_c& held = input.frame({}, {{0, PAD_A}});
    EXPECT_TRUE(story_update(host, story_time, 0.016f, skip_requested(held), back_requested(held)));
    EXPECT_EQ(host.target, GameState::Play);
    EXPECT_EQ(host.level_index, 1);
}

// Escape goes back to the menu; Return, Space or the pad's A and Start skip
// to level 1; other keys let the story run.
TEST(StoryTest, EscapeLeavesForTheMenuAndTheSkipKeysForLevelOne) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        ScriptedInput_c::PadButton pad;
        GameState target;
        int level_index;
    };
    const Case cases[] = {
        {"Escape", {KEY_ESCAPE}, {0, -1}, GameState::Menu, -1},
        {"pad Back", {}, {0, PAD_BACK}, GameState::Menu, -1},
        {"Escape with Space", {KEY_ESCAPE, KEY_SPACE}, {0, -1}, GameState::Menu, -1},
        {"Return", {KEY_RETURN}, {0, -1}, GameState::Play, 1},
        {"Space", {KEY_SPACE}, {0, -1}, GameState::Play, 1},
        {"pad Start", {}, {0, PAD_START}, GameState::Play, 1},
        {"Backspace", {KEY_BACKSPACE}, {0, -1}, GameState::None, -1},
        {"W", {KEY_W}, {0, -1}, GameState::None, -1},
    };
    for (const Case& c : cases) {
        FakeHost_c host;
        ScriptedInput_c input;
        input.frame({});
        const Input_c* frame = nullptr;
        if (c.keys.size() == 2)
            frame = &input.frame({c.keys[0], c.keys[1]});
        else if (c.keys.size() == 1)
            frame = &input.frame({c.keys[0]});
        else
            frame = &input.frame({}, {c.pad});
        float story_time = STORY_DURATION;
        bool leaves =
            story_update(host, story_time, 0.016f, skip_requested(*frame), back_requested(*frame));
        EXPECT_EQ(leaves, c.target != GameState::None) << c.name;
        EXPECT_EQ(host.target, c.target) << c.name;
        EXPECT_EQ(host.level_index, c.level_index) << c.name;
    }
}

// The key that ends the title is still down when the menu comes up: the menu
// must not take it as a choice.
TEST(ScreensTest, KeyHeldFromTheTitleDoesNotActInTheMenu) {
    FakeHost_c host;
    ScriptedInput_c input;
    float screen_time = TITLE_DURATION;
    EXPECT_TRUE(title_update(host, screen_time, 0.016f, skip_requested(input.frame({KEY_RETURN}))));
    Menu_c menu(false);
    for (int frame = 0; frame < 30; ++frame)
        menu.update(host, read_menu_keys(input.frame({KEY_RETURN})));
    EXPECT_EQ(host.target, GameState::Menu);
    EXPECT_EQ(menu.current_page(), MENU_MAIN_PAGE);
}

TEST(TitleTest, LayoutSlidesAndGrows) {
    struct Case {
        float time, width, height;
        float title_x, title_height, address_x;
    };
    // At rest the address stands centred under the title: the title spans
    // 13 advances of 0.4 and a glyph of 0.8 (6.0), the address 24 of 0.16
    // and one of 0.32 (4.16), so it starts 0.92 to the right of the title.
    const Case cases[] = {
        {5.0f, 16.0f, 10.0f, 4.0f, 0.8f, 4.8f},    // 0.25 W, 0.3 W
        {0.0f, 16.0f, 10.0f, 5.6f, 1.2f, 6.52f},   // 0.35 W, centred
        {2.5f, 16.0f, 10.0f, 4.8f, 1.0f, 5.66f},   // half way
        {-0.5f, 16.0f, 10.0f, 5.6f, 1.24f, 6.52f}, // fading out: both at rest
        {5.0f, 32.0f, 10.0f, 8.0f, 0.8f, 9.6f},    // a wide view keeps the fractions
        {0.0f, 32.0f, 10.0f, 11.2f, 1.2f, 12.12f},
    };
    for (const Case& c : cases) {
        TitleLayout layout = title_layout(c.time, TITLE_DURATION, c.width, c.height);
        EXPECT_NEAR(layout.title_x, c.title_x, 1e-4) << c.time;
        EXPECT_NEAR(layout.title_height, c.title_height, 1e-4) << c.time;
        EXPECT_NEAR(layout.title_width, 0.8f, 1e-4) << c.time;
        EXPECT_NEAR(layout.address_x, c.address_x, 1e-4) << c.time;
        EXPECT_NEAR(layout.y, (c.height - 0.8f) * 0.5f, 1e-4) << c.time;
        EXPECT_GE(layout.alpha, 0.0f);
        EXPECT_LE(layout.alpha, 0.7f);
    }
    EXPECT_NEAR(title_layout(5.0f, 5.0f, 16, 10).alpha, (std::sin(4.5f) + 1.0f) * 0.5f, 1e-5);
    EXPECT_FLOAT_EQ(title_layout(2.0f, 5.0f, 16, 10).alpha, 0.7f);
}

TEST(StoryTest, TextRisesFromTheBottomToTheTop) {
    for (float h : {10.0f, 20.0f}) {
        EXPECT_NEAR(story_line_place(0, 60.0f, h).y, 0.82f * h - 1.75f, 1e-3) << h;
        EXPECT_NEAR(story_line_place(1, 60.0f, h).y, 0.82f * h - 1.25f, 1e-3) << h;
        EXPECT_NEAR(story_line_place(STORY_LINE_COUNT - 1, 0.0f, h).y, 0.1f * h - 1.0f, 1e-3) << h;
    }
    // The wave and the fade, at a line standing mid-screen.
    float y = story_line_place(0, 30.0f, 10.0f).y;
    StoryLinePlace place = story_line_place(0, 30.0f, 10.0f);
    EXPECT_NEAR(place.x, std::sin(y / 10.0f * 3.4f) * 2.9f + 1.5f, 1e-4);
    EXPECT_NEAR(place.alpha, std::clamp(1.0f - std::fabs(y - 5.0f) / 10.0f * 3.0f, 0.0f, 0.7f),
                1e-5);
    // The last line starts far below the view, unseen.
    EXPECT_EQ(story_line_place(STORY_LINE_COUNT - 1, 60.0f, 10.0f).alpha, 0.0f);
}

TEST(StoryTest, TextLinesFitTheLayout) {
    int count = 0;
    while (STORY_LINES[count] != nullptr)
        ++count;
    ASSERT_EQ(count, STORY_LINE_COUNT);
    for (int i = 0; i < count; ++i) {
        EXPECT_LE(std::strlen(STORY_LINES[i]), static_cast<size_t>(STORY_LINE_LIMIT)) << i;
        bool blank = STORY_LINES[i][0] == '\0';
        EXPECT_EQ(blank, i == 25 || i == 32) << i; // lines 26 and 33
        for (const char* c = STORY_LINES[i]; *c != '\0'; ++c)
            EXPECT_GE(glyph_of(static_cast<unsigned char>(*c)), 0) << i << " '" << *c << "'";
    }
    EXPECT_NE(std::strchr(STORY_LINES[count - 1], '?'), nullptr);
}

struct ScreenDrawTest : ::testing::Test {
    RecordingBackend_c backend;
    Renderer_c renderer{backend, false};

    ScreenDrawTest() { renderer.toggle_fill(); }
    size_t picture_quads() const {
        size_t count = 0;
        for (const TextureBind& bind : renderer.binds())
            count += bind.number == STORY_PICTURE_TEXTURE ? 1 : 0;
        return count;
    }
};

TEST_F(ScreenDrawTest, TitleWaitsForTheFont) {
    title_draw(renderer, TITLE_DURATION);
    EXPECT_EQ(renderer.vertices().size(), 4u);
    EXPECT_EQ(renderer.vertices()[0].colour, 0xFF1D0028u);
    EXPECT_EQ(renderer.vertices()[1].colour, 0xFF330800u);

    make_texture(renderer, backend, FONT_TEXTURE);
    renderer.begin_frame();
    renderer.draw();
    renderer.end_frame();
    title_draw(renderer, 1.0f);
    std::vector<PrintedText> texts = printed_texts(renderer);
    ASSERT_EQ(texts.size(), 2u);
    TitleLayout layout = title_layout(1.0f, TITLE_DURATION, 16.0f, 10.0f);
    EXPECT_EQ(texts[0].text, "FEZZLE FIGHTER");
    EXPECT_FLOAT_EQ(texts[0].x, layout.title_x);
    EXPECT_FLOAT_EQ(texts[0].height, layout.title_height);
    EXPECT_EQ(texts[0].colour >> 24, static_cast<uint32_t>(layout.alpha * 255.0f));
    EXPECT_EQ(texts[1].y, layout.y + 1.6f);
    EXPECT_EQ(texts[1].colour >> 24, static_cast<uint32_t>(0.6f * layout.alpha * 255.0f));
}

TEST_F(ScreenDrawTest, StoryPictureAndTextOnlyOnceTheyExist) {
    story_draw(renderer, STORY_DURATION);
    EXPECT_EQ(renderer.vertices().size(), 4u);

    make_texture(renderer, backend, STORY_PICTURE_TEXTURE);
    renderer.begin_frame();
    renderer.draw();
    renderer.end_frame();
    story_draw(renderer, STORY_DURATION);
    ASSERT_EQ(picture_quads(), 1u);
    ASSERT_EQ(renderer.vertices().size(), 12u); // the backdrop and two halves of the disc
    EXPECT_TRUE(printed_texts(renderer).empty());

    make_texture(renderer, backend, FONT_TEXTURE);
    renderer.begin_frame();
    renderer.draw();
    renderer.end_frame();
    story_draw(renderer, 30.0f);
    std::vector<PrintedText> texts = printed_texts(renderer);
    // The blank lines draw nothing; the skip hint comes last.
    ASSERT_EQ(texts.size(), static_cast<size_t>(STORY_LINE_COUNT - 2 + 1));
    EXPECT_NEAR(texts[0].y, story_line_place(0, 30.0f, 10.0f).y, 1e-4);
    EXPECT_NEAR(texts[0].x, story_line_place(0, 30.0f, 10.0f).x, 1e-4);
    EXPECT_EQ(texts[0].height, 0.5f);
}

// The picture holds the right half of the disc, centre on its left edge: the
// left half is the same picture mirrored, and the whole disc stands inside
// the view, as wide as it is high.
TEST_F(ScreenDrawTest, StoryDiscIsDrawnWhole) {
    make_texture(renderer, backend, STORY_PICTURE_TEXTURE);
    story_draw(renderer, STORY_DURATION);
    ASSERT_EQ(renderer.vertices().size(), 12u);
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    float centre_left = 1e9f, centre_right = -1e9f;
    for (size_t i = 4; i < 12; ++i) {
        const RenderVertex& v = renderer.vertices()[i];
        if (v.s < 0.5f) { // the disc's centre line
            // Inside the picture's first texel, never at its edge: a
            // repeating texture filtered at s = 0 blends in the far edge
            // and draws a line down the disc.
            EXPECT_GT(v.s, 0.0f);
            EXPECT_LT(v.s, 1.0f / 128.0f);
            centre_left = std::min(centre_left, v.x);
            centre_right = std::max(centre_right, v.x);
        } else {
            left = std::min(left, v.x);
            right = std::max(right, v.x);
        }
        top = std::min(top, v.y);
        bottom = std::max(bottom, v.y);
    }
    EXPECT_GE(left, 0.0f);
    EXPECT_LE(right, renderer.view_width());
    EXPECT_FLOAT_EQ(centre_left, centre_right);
    EXPECT_FLOAT_EQ(centre_left - left, right - centre_left); // two equal halves
    EXPECT_FLOAT_EQ(right - left, bottom - top);              // round, not squeezed
    EXPECT_GE(top, 0.0f);
    EXPECT_LE(bottom, renderer.view_height());
}

// "Space: skip" in small letters in the bottom right corner, inside the view.
TEST_F(ScreenDrawTest, StoryTellsItCanBeSkipped) {
    make_texture(renderer, backend, FONT_TEXTURE);
    story_draw(renderer, STORY_DURATION);
    std::vector<PrintedText> texts = printed_texts(renderer);
    ASSERT_FALSE(texts.empty());
    const PrintedText& hint = texts.back();
    EXPECT_EQ(hint.text, "SPACE: SKIP");
    EXPECT_LT(hint.height, STORY_TEXT_SIZE);
    float end = hint.x + printed_extent(hint.text, hint.width);
    EXPECT_LE(end, renderer.view_width());
    EXPECT_GT(hint.x, renderer.view_width() * 0.5f);
    EXPECT_LE(hint.y + hint.height, renderer.view_height());
    EXPECT_GT(hint.y, renderer.view_height() * 0.8f);
}

// Once both have come to rest, and through the fade to the menu, the address
// line is centred under the title, glyph for glyph as drawn.
TEST_F(ScreenDrawTest, TitleAddressCentredUnderTheTitleAtRest) {
    make_texture(renderer, backend, FONT_TEXTURE);
    for (float t : {0.0f, -0.3f}) {
        renderer.begin_frame();
        renderer.draw();
        renderer.end_frame();
        title_draw(renderer, t);
        std::vector<PrintedText> texts = printed_texts(renderer);
        ASSERT_EQ(texts.size(), 2u);
        auto centre = [](const PrintedText& text) {
            return text.x + printed_extent(text.text, text.width) * 0.5f;
        };
        EXPECT_NEAR(centre(texts[1]), centre(texts[0]), 1e-4) << t;
    }
}

} // namespace
