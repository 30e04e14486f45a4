// The debug overlay's statistics lines and the debug view of a level, read
// back from the batches of a real play draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "actors/character.h"
#include "actors/level_bodies.h"
#include "core/colour.h"
#include "core/profile_marks.h"
#include "debug_game.h"
#include "screen_fakes.h"

namespace {

// The debug-view test below counts white outlines for the ground, crate, guard, hero and exit of
// this one room.
const char* const LEVEL = "16 2\n"
                          "K:1\n"
                          "H      C    G E \n"
                          "XXXXXXXXXXXXXXXX\n";

// The font has capitals only: lower-case letters print as upper-case.
std::string shown_as(std::string text) {
    // Each char goes through unsigned char so that negative char values never reach std::toupper.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The overlay's lines, bottom first: red text of size 0.35 at x = 0.
std::vector<PrintedText> overlay_lines(const Renderer_c& renderer) {
    std::vector<PrintedText> out;
    // Any text at x = 0 with height 0.35 counts, so another text of that size drawn at the left
    // edge would be taken for an overlay line too.
    for (const PrintedText& text : printed_texts(renderer))
        if (text.x == 0.0f && std::abs(text.height - 0.35f) < 1e-5f)
            out.push_back(text);
    return out;
}

bool starts_with(const std::string& text, const std::string& prefix) {
    // rfind starting at position 0 can only match there, so this is a prefix test; only the prefix
    // is upper-cased, since the printed text already is.
    return text.rfind(shown_as(prefix), 0) == 0;
}

struct DebugOverlayTest : ::testing::Test {
    DebugGame_c t;
    DebugOverlayTest() {
        // The font texture is registered before any draw, and with filling toggled each glyph is a
        // primitive of its own, which the overlay lines are read back from.
        make_texture(t.renderer, t.backend, FONT_TEXTURE);
        t.renderer.toggle_fill(); // every glyph a primitive of its own
    }
    void draw() { t.game->draw(); }
};

TEST_F(DebugOverlayTest, FirstLineFormatsTheFrameForAKnownState) {
    t.press({KEY_F1});
    // A step of 1/64 s gives 15.625 ms and 64 frames per second; 1 and 2 print as "1/2", and 12345
    // prints with a thousands comma.
    t.game->session().set_step_statistics(1.0f / 64.0f, 1, 2, 12345);
    draw();
    std::vector<PrintedText> lines = overlay_lines(t.renderer);
    ASSERT_GE(lines.size(), 1u);
    float h = t.renderer.view_height();
    // The first line sits one line height, 0.35, below the view height.
    EXPECT_FLOAT_EQ(lines[0].y, h - 0.35f);
    EXPECT_EQ(lines[0].colour, 0xFF0000FFu);
    EXPECT_EQ(lines[0].text, shown_as("Frame time: 15.625ms - FPS: 64 - Update iterations: 1/2 - "
                                      "Collisions: 12,345"));
}

TEST_F(DebugOverlayTest, AFrameOfNoTimeShowsNoFramesPerSecond) {
    t.press({KEY_F1});
    t.game->session().set_step_statistics(0.0f, 0, 0, 0); // the frame after a level restart
    draw();
    std::vector<PrintedText> lines = overlay_lines(t.renderer);
    ASSERT_GE(lines.size(), 1u);
    // A zero frame time prints as 0 frames per second.
    EXPECT_TRUE(starts_with(lines[0].text, "Frame time: 0.000ms - FPS: 0 - ")) << lines[0].text;
}

TEST_F(DebugOverlayTest, LinesStackUpwardsWithoutHeroPadOrJob) {
    t.press({KEY_F1});
    draw();
    std::vector<PrintedText> lines = overlay_lines(t.renderer);
    // Exactly five lines with no hero, pad or job; the level test below gets six.
    ASSERT_EQ(lines.size(), 5u);
    const char* const prefixes[5] = {
        "Frame time: ", "Frame: 1 Primitives: ",
        "Rooms: Active(0) Old(0) Visible(0) Current(-1)- Tasks: 0 - Objects active(0) total(0)",
        "Music: Stopped - Texture quality: High - Mutex locks: ", "Particles: 0"};
    float h = t.renderer.view_height();
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(starts_with(lines[i].text, prefixes[i])) << lines[i].text;
        // Line i sits i + 1 line heights below the view height, so the third line is at h - 1.05.
        EXPECT_NEAR(lines[i].y, h - 0.35f * static_cast<float>(i + 1), 1e-5f);
    }
}

TEST_F(DebugOverlayTest, DebugModeShowsTheOverlayInPlaceOfTheEndTextsAndHud) {
    ASSERT_TRUE(t.start_file_level(LEVEL));
    t.game->session().update_view(true);
    t.game->session().hero_character()->explode_kill();
    auto any_text = [&](const std::string& wanted) {
        for (const PrintedText& text : printed_texts(t.renderer))
            if (text.text.find(shown_as(wanted)) != std::string::npos)
                return true;
        return false;
    };
    draw();
    EXPECT_TRUE(any_text("- You are dead -"));
    // Without debug mode the dead text and the level and kill counter are drawn, and no overlay
    // line is.
    EXPECT_TRUE(any_text("L0  KILLS 0"));
    EXPECT_FALSE(any_text("Particles:"));

    // The first frame is drawn out and ended, so the texts read after the second draw are those of
    // that draw alone.
    t.renderer.draw();
    t.renderer.end_frame();
    t.press({KEY_F1});
    draw();
    EXPECT_FALSE(any_text("- You are dead -"));
    EXPECT_FALSE(any_text("L0  KILLS 0"));
    std::vector<PrintedText> lines = overlay_lines(t.renderer);
    // With a hero in play a sixth line appears, and its fifth line reports damage and height.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_TRUE(starts_with(lines[2].text, "Rooms: Active(1) Old(0) Visible(1) Current(0)- "))
        << lines[2].text;
    EXPECT_TRUE(starts_with(lines[4].text, "Damage: ")) << lines[4].text;
    EXPECT_NE(lines[4].text.find(shown_as(" - height: ")), std::string::npos);
}

// Every room pass marks the room lane after each room, once more at the end,
// and each room marks every object it draws, all as batch commands.
TEST_F(DebugOverlayTest, RoomDrawingMarksTheRoomLane) {
    ASSERT_TRUE(t.start_file_level(LEVEL));
    t.game->session().update_view(true);
    const Room_c& room = *t.game->session().rooms().rooms().at(0);
    ASSERT_TRUE(room.visible());
    // Counted before the draw, so the objects the room marks are compared with this number.
    int objects = room.object_count();
    draw();
    int marks = 0;
    std::vector<int> colours;
    for (const RenderCommand& command : t.renderer.commands()) {
        if (command.code != CMD_PROFILE_MARK)
            continue;
        // The lane number travels in the first argument as a float and is cast back to an int
        // here.
        int lane = static_cast<int>(argument_float(command.a1));
        if (lane == ProfileMarks::ROOM_LANE) {
            ++marks;
            colours.push_back(command.a2);
        }
    }
    int rooms = t.game->session().rooms().room_count();
    // The formula reads as four marks per room, one final mark and one per object: with one room
    // and five objects that is 4 + 1 + 5 = 10.
    EXPECT_EQ(marks, 4 * rooms + 1 + objects);
    ASSERT_FALSE(colours.empty());
    // The last room-lane mark carries colour zero.
    EXPECT_EQ(colours.back(), 0x000000);
}

TEST_F(DebugOverlayTest, DebugViewOutlinesRoomsAndBodiesWithoutTexture) {
    ASSERT_TRUE(t.start_file_level(LEVEL));
    t.game->session().update_view(true);
    t.press({KEY_F1});
    draw();
    // Room outlines are drawn in blue at three-quarter alpha, packed the same way as the vertex
    // colours compared below.
    const uint32_t room_blue = pack_colour(0.0f, 0.0f, 1.0f, 0.75f);
    int room_outlines = 0, white_boxes = 0, textured_white_lines = 0;
    auto binds = t.renderer.binds();
    size_t bind = 0, first = 0;
    int texture = -1;
    for (size_t c = 0; c < t.renderer.commands().size(); ++c) {
        // Every bind recorded at or before command c takes effect, so texture holds the binding in
        // force for this command; -1 means none yet.
        while (bind < binds.size() && binds[bind].command <= static_cast<int32_t>(c))
            texture = binds[bind++].number;
        const RenderCommand& command = t.renderer.commands()[c];
        // A five-point line strip is a closed box: four corners and the first one again.
        if (command.code == PRIM_LINE_STRIP && command.count == 5) {
            const RenderVertex& v = t.renderer.vertices()[first];
            if (v.colour == room_blue)
                ++room_outlines;
            if (v.colour == 0xFFFFFFFFu) {
                ++white_boxes;
                if (texture != -1)
                    ++textured_white_lines;
            }
        }
        // Only primitive commands use vertices, so first stays the index of the next command's
        // first vertex.
        if (command.code < PRIM_LIMIT)
            first += static_cast<size_t>(command.count);
    }
    EXPECT_EQ(room_outlines, 1);
    EXPECT_GE(white_boxes, 4); // ground, crate, guard, hero and exit at least
    // No white box may be drawn while a texture is bound.
    EXPECT_EQ(textured_white_lines, 0);
}

} // namespace
