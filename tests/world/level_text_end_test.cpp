// Level texts whose last byte is the last readable byte: the next page is
// unreadable, so a reader that looks one byte past the end of the text
// crashes here, without a sanitizer.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "actors/sign.h"
#include "room_test_world.h"
#include "support/guarded_bytes.h"
#include "world/level_parser.h"
#include "world/room.h"

namespace {

LevelText text_of(const GuardedBytes_c& bytes) {
    return LevelText{bytes.data(), bytes.size()};
}

TEST(LevelTextEnd, HeaderLinesCutOffByTheEndOfTheText) {
    const struct {
        const char* text;
        const char* message; // message 0, or null when there is none
        int32_t kill_target;
        int32_t seconds;
        uint32_t flags;
        int32_t grid_bytes;
    } cases[] = {
        {"16 2\n0:Hello", "Hello", 0, 0, 0, 0},
        {"16 2\n0:Hi\\", "Hi", 0, 0, 0, 0},    // an escape with nothing after it
        {"16 2\n0:Hi\\n", "Hi\n", 0, 0, 0, 0}, // a line break as the very last bytes
        {"16 2\n0:", "", 0, 0, 0, 0},
        {"16 2\n0", nullptr, 0, 0, 0, 1}, // too short for a header line: the grid
        {"16 2\nK:12", nullptr, 12, 0, 0, 0},
        {"16 2\nS:7", nullptr, 0, 7, LEVEL_FLAG_SURVIVE, 0},
        {"16 2\nC:", nullptr, 0, 0, LEVEL_FLAG_CHASE, 0},
    };
    for (const auto& c : cases) {
        GuardedBytes_c bytes(c.text);
        LevelInfo info = parse_level_header(text_of(bytes));
        if (c.message != nullptr) {
            ASSERT_GE(info.messages.size(), 1u) << c.text;
            EXPECT_EQ(info.messages[0], c.message) << c.text;
        } else {
            EXPECT_TRUE(info.messages.empty()) << c.text;
        }
        EXPECT_EQ(info.kill_target, c.kill_target) << c.text;
        EXPECT_EQ(info.seconds, c.seconds) << c.text;
        EXPECT_EQ(info.flags, c.flags) << c.text;
        LevelObjective objective = read_objective(text_of(bytes));
        EXPECT_EQ(objective.kill_target, c.kill_target) << c.text;
        EXPECT_EQ(find_grid_start(text_of(bytes)).grid.count, c.grid_bytes) << c.text;
    }
}

TEST(LevelTextEnd, FirstLineCutOffByTheEndOfTheText) {
    for (const char* text : {"16", "16 ", "16 2"}) {
        GuardedBytes_c bytes(text);
        RoomSize size = parse_room_size(text_of(bytes));
        EXPECT_EQ(size.across, 16) << text;
        EXPECT_EQ(size.down, std::string(text) == "16 2" ? 2 : 0) << text;
    }
}

// A sign made straight from the message's bytes copies no byte past them.
TEST(LevelTextEnd, SignOverAMessageThatEndsTheText) {
    GuardedBytes_c bytes("16 2\n0:Go right");
    const char* all = reinterpret_cast<const char*>(bytes.data());
    std::string_view message(all + 7, static_cast<size_t>(bytes.size() - 7));
    Sign_c sign(0.0f, 1.0f, 0.5f, message);
    EXPECT_EQ(sign.text, "Go right");
    EXPECT_FLOAT_EQ(sign.box().max.x, 8 * 0.5f);
}

// The whole build of a room from a text whose last grid row is cut off (no
// final line feed, so it builds nothing), with a sign in the row above.
TEST(LevelTextEnd, RoomWithASignOnTheLastByteOfTheText) {
    GuardedBytes_c bytes("16 2\n0:Go right\n H 0\nXXXX");
    TestWorld_c world;
    Room_c room(0, false, text_of(bytes), &world);
    int signs = 0;
    for (const auto& object : room.statics())
        if (auto* sign = dynamic_cast<Sign_c*>(object.get())) {
            EXPECT_EQ(sign->text, "Go right");
            ++signs;
        }
    EXPECT_EQ(signs, 1);
}

} // namespace
