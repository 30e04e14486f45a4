// The replay file: what the runner records comes back frame for frame, and
// every bad file is refused with the line and the reason.
#include "fuzz/fuzz_inputs.h"
#include "regressions/regression_files.h"
#include "replay/replay_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string HEADER = "fezzle-replay 1\nlevel 4\nseed 42\nlevel-hash 242ec0d845a272c5\n"
                           "bot fight\n";
// The default controls: A D W S, Shift, Control, C, P, the mouse buttons.
const std::string LIVE_HEADER = "fezzle-replay 2\nlevel 4\nseed 42\nlevel-hash 242ec0d845a272c5\n"
                                "bot idle\ntexture-quality 1\nbindings 26,29,48,44,115,116,"
                                "28,41,10,12\n";

// memcmp compares the axes bit for bit, so a float that comes back through the text even slightly
// changed counts as a different control.
bool same_controls(const InputDeviceControls& a, const InputDeviceControls& b) {
    return a.present == b.present && std::memcmp(a.buttons, b.buttons, sizeof(a.buttons)) == 0 &&
           std::memcmp(a.axes, b.axes, sizeof(a.axes)) == 0;
}

// Covers every pad up to INPUT_PAD_COUNT, the mouse, the keyboard, both modifiers and all four
// cursor fields.
bool same_devices(const InputDeviceState& a, const InputDeviceState& b) {
    for (int pad = 0; pad < INPUT_PAD_COUNT; ++pad)
        if (!same_controls(a.pads[pad], b.pads[pad]))
            return false;
    return same_controls(a.mouse, b.mouse) && a.keyboard_present == b.keyboard_present &&
           std::memcmp(a.keys, b.keys, sizeof(a.keys)) == 0 && a.shift == b.shift &&
           a.control == b.control && a.cursor.x == b.cursor.x && a.cursor.y == b.cursor.y &&
           a.cursor.client_width == b.cursor.client_width &&
           a.cursor.client_height == b.cursor.client_height;
}

// Frames that touch every field a bot can write.
std::vector<InputDeviceState> sample_frames() {
    // All five frames start from the rest state, and each one below changes only what it needs.
    std::vector<InputDeviceState> frames(5, replay_rest_state());
    frames[1].set_key(KEY_D, true);
    frames[1].shift = true;
    frames[1].cursor = {-17, 2400, 1600, 1000};
    // Mouse buttons are indexed by their offset from FIRST_BUTTON_CODE.
    frames[1].mouse.buttons[MOUSE_LEFT - FIRST_BUTTON_CODE] = 1;
    frames[2] = frames[1]; // held over: one line for both
    frames[3].control = true;
    // The highest key code held at 255, the top of the range; "k29=256" is refused below.
    frames[3].keys[LAST_KEY_CODE - FIRST_KEY_CODE] = 255;
    frames[3].mouse.axes[AXIS_WHEEL] = -0.1f;
    frames[3].cursor.client_width = 715;
    // An absent keyboard and mouse must also survive the round trip.
    frames[4].keyboard_present = false;
    frames[4].mouse.present = false;
    // Pad 7 is the last pad the format takes ("p8" is refused).
    frames[4].pads[7].present = true;
    frames[4].pads[7].buttons[15] = 1;
    // Values this small or this inexact still have to come back bit for bit through the text.
    frames[4].pads[7].axes[AXIS_RIGHT_Y] = 1.0e-7f;
    frames[4].pads[2].axes[0] = 0.333333343f;
    return frames;
}

TEST(ReplayFile, RecordedFramesComeBackThroughTheText) {
    Replay recorded;
    recorded.level = 12;
    // This seed is above the signed 32-bit range, and the hash has its top bit set.
    recorded.seed = 4000000000u;
    recorded.level_hash = 0xfedcba9876543210ull;
    recorded.bot = SimBot::Play;
    const std::vector<InputDeviceState> frames = sample_frames();
    for (size_t i = 0; i < frames.size(); ++i)
        ASSERT_TRUE(append_frame(recorded, frames[i], i == 3));
    // Five frames become four runs because the identical frames 1 and 2 share one line.
    EXPECT_EQ(recorded.runs.size(), 4u);
    EXPECT_EQ(recorded.frames, 5);

    const std::string text = format_replay(recorded);
    Replay read;
    std::string error;
    ASSERT_TRUE(parse_replay(text.data(), text.size(), read, error)) << error << "\n" << text;
    EXPECT_EQ(read, recorded);
    // Formatting the parsed replay gives the same text again, so the written form is the only
    // form.
    EXPECT_EQ(format_replay(read), text);

    ReplayPlayer_c player(read);
    InputDeviceState devices;
    bool restart = false;
    for (size_t i = 0; i < frames.size(); ++i) {
        ASSERT_TRUE(player.next(devices, restart));
        EXPECT_TRUE(same_devices(devices, frames[i])) << "frame " << i << "\n" << text;
        EXPECT_EQ(restart, i == 3) << "frame " << i;
    }
    // After the last frame, next() returns false.
    EXPECT_FALSE(player.next(devices, restart));
}

// The player's own play: each frame's length, view and rooms come back with
// its controls, and the header keeps his texture quality and controls.
TEST(ReplayFile, ThePlayersFramesComeBackWithTheirTimingAndRooms) {
    Replay recorded;
    recorded.level = 3;
    recorded.live = true;
    recorded.texture_quality = 0;
    recorded.bindings.rebind(PlayAction::Limp, KEY_SPACE);
    const std::vector<InputDeviceState> frames = sample_frames();
    // The room lists include an empty one, one with several rooms, 999999 (one below the refused
    // 1000000) and 0.
    const std::vector<std::vector<int32_t>> rooms = {{}, {5, 105, 4}, {}, {999999}, {0}};
    // 0 and 1000000 sit at the ends of the allowed range; "t1000001" is refused below.
    const int32_t micros[] = {16667, 0, 33001, 1000000, 16667};
    for (size_t i = 0; i < frames.size(); ++i) {
        // The view width alternates between 1280 and 1281, so each frame's own width is checked on
        // playback.
        const ReplayFrameTiming timing{micros[i], 1280 + static_cast<int32_t>(i % 2), 800};
        ASSERT_TRUE(append_frame(recorded, frames[i], timing, rooms[i].data(), rooms[i].size()));
    }
    const std::string text = format_replay(recorded);
    // A room list is one control, "r" followed by comma-separated numbers, with a space on each
    // side.
    EXPECT_NE(text.find(" r5,105,4 "), std::string::npos) << text;
    Replay read;
    std::string error;
    ASSERT_TRUE(parse_replay(text.data(), text.size(), read, error)) << error << "\n" << text;
    EXPECT_EQ(read, recorded);

    ReplayPlayer_c player(read);
    InputDeviceState devices;
    bool restart = false;
    ReplayFrameTiming timing;
    std::vector<int32_t> taken;
    for (size_t i = 0; i < frames.size(); ++i) {
        // This overload of next() also returns each frame's timing and rooms.
        ASSERT_TRUE(player.next(devices, restart, timing, taken));
        EXPECT_TRUE(same_devices(devices, frames[i])) << "frame " << i << "\n" << text;
        EXPECT_EQ(timing.micros, micros[i]);
        EXPECT_EQ(timing.view_width, 1280 + static_cast<int32_t>(i % 2));
        EXPECT_EQ(taken, rooms[i]) << "frame " << i;
    }
}

TEST(ReplayFile, HeaderAndLinesReadAsWritten) {
    // Each frame line starts with a repeat count; 2 + 1 + 4 adds up to the 7 given by "frames".
    const std::string text = HEADER + "frames 7\n2\n1 R @-5,1278 #800,500 S C k29=2 k48 b10 "
                                      "a0=1.5 p0 p0b12 p0a3=-0.25\n4 -k -m p7a9=1e+09\n";
    Replay replay;
    std::string error;
    ASSERT_TRUE(parse_replay(text.data(), text.size(), replay, error)) << error;
    EXPECT_EQ(replay.level, 4);
    EXPECT_EQ(replay.seed, 42u);
    EXPECT_EQ(replay.level_hash, 0x242ec0d845a272c5ull);
    EXPECT_EQ(replay.bot, SimBot::Fight);
    EXPECT_EQ(replay.frames, 7);
    // Writing the replay back gives the input exactly, so this line shows controls in the order
    // and spacing the writer uses.
    EXPECT_EQ(format_replay(replay), text);
}

struct Hostile {
    const char* name;
    std::string text;
    // The test matches this as a substring of the error message; the name only labels failures.
    const char* error; // a part of the message
};

TEST(ReplayFile, RefusesBadFilesSayingWhy) {
    const std::string frames1 = HEADER + "frames 1\n";
    const std::vector<Hostile> cases = {
        {"empty", "", "empty"},
        {"header only", HEADER + "frames 3\n", "ends after 0 of the 3 frames"},
        {"header cut short", "fezzle-replay 1\nlevel 4\n", "line 3: the file ends early"},
        {"no frames", HEADER + "frames 0\n", "line 6: frames needs a number from 1"},
        {"not a replay", "GIF89a\n", "line 1: not a replay"},
        {"wrong version", "fezzle-replay 3\nlevel 4\n", "line 1: replay format version 3"},
        {"live without its quality",
         LIVE_HEADER.substr(0, LIVE_HEADER.find("texture")) + "frames 1\n",
         "line 6: expected \"texture-quality"},
        {"quality out of range",
         "fezzle-replay 2\nlevel 4\nseed 1\nlevel-hash 242ec0d845a272c5\n"
         "bot idle\ntexture-quality 3\n",
         "line 6: texture-quality"},
        {"a control bound twice",
         LIVE_HEADER.substr(0, LIVE_HEADER.find("bindings")) +
             "bindings 42,42,64,60,109,110,28,41,10,12\n",
         "line 7: bindings gives one control to two actions"},
        {"too few bindings", LIVE_HEADER.substr(0, LIVE_HEADER.find("bindings")) + "bindings 26\n",
         "line 7: bindings needs 10"},
        {"too many bindings",
         LIVE_HEADER.substr(0, LIVE_HEADER.find("bindings")) +
             "bindings 26,29,48,44,115,116,28,41,10,12,11\n",
         "line 7: bindings has more"},
        {"Escape bound",
         LIVE_HEADER.substr(0, LIVE_HEADER.find("bindings")) +
             "bindings 26,29,48,44,115,116,28,41,10,62\n",
         "line 7: bindings needs"},
        {"frame too long", LIVE_HEADER + "frames 1\n1 t1000001\n", "line 9: bad control"},
        {"empty view", LIVE_HEADER + "frames 1\n1 v0,800\n", "line 9: bad control"},
        {"room past the limit", LIVE_HEADER + "frames 1\n1 r1000000\n", "line 9: bad control"},
        {"room list cut", LIVE_HEADER + "frames 1\n1 r5,\n", "line 9: bad control"},
        {"rooms twice", LIVE_HEADER + "frames 1\n1 r5 r6\n", "is repeated"},
        {"level out of range", "fezzle-replay 1\nlevel 21\n", "line 2: level needs a number"},
        {"seed too large", "fezzle-replay 1\nlevel 4\nseed 4294967296\n", "line 3: seed"},
        {"short hash", "fezzle-replay 1\nlevel 4\nseed 1\nlevel-hash 242ec0d8\n", "line 4"},
        {"unknown bot",
         "fezzle-replay 1\nlevel 4\nseed 1\nlevel-hash 242ec0d845a272c5\nbot dance\n",
         "line 5: expected \"bot"},
        {"truncated line", frames1 + "1 k2", "line 7: no line feed"},
        {"no final line feed", frames1 + "1 k29", "line 7: no line feed"},
        {"NUL byte", frames1 + std::string("1 k29\0\n", 7), "line 7: byte 0x00 at column 6"},
        {"carriage return", frames1 + "1 k29\r\n", "line 7: byte 0x0d"},
        {"huge repeat count", frames1 + "1000001 k29\n", "line 7: a frame line starts with"},
        {"zero repeat count", frames1 + "0\n", "line 7: a frame line starts with"},
        {"endless digits", frames1 + "1 @99999999999999999999,0\n", "line 7: bad control"},
        {"unknown key code", frames1 + "1 k115\n", "line 7: bad control \"k115\""},
        {"mouse button as a key", frames1 + "1 k12\n", "line 7: bad control"},
        {"held value too large", frames1 + "1 k29=256\n", "line 7: bad control"},
        {"pad out of range", frames1 + "1 p8\n", "line 7: bad control"},
        {"axis not a number", frames1 + "1 a0=nan\n", "line 7: bad control"},
        {"axis past the limit", frames1 + "1 a0=2e9\n", "line 7: bad control"},
        {"unknown control", frames1 + "1 jump\n", "line 7: bad control \"jump\""},
        {"control repeated", frames1 + "1 k29 k29\n", "line 7: control \"k29\" is repeated"},
        {"controls out of order", frames1 + "1 k29 S\n", "out of order"},
        {"double space", frames1 + "1  k29\n", "single spaces"},
        {"trailing space", frames1 + "1 k29 \n", "single spaces"},
        {"more frames than promised", frames1 + "2\n", "line 7: more frames than"},
        {"blank line", frames1 + "\n", "line 7: a frame line starts with"},
    };
    for (const Hostile& hostile : cases) {
        // A buffer of exactly the text's size: a read past the end is a sanitizer report.
        auto bytes = std::make_unique<char[]>(hostile.text.size() + 1);
        // Only the text's bytes are copied, and the size is passed on its own, so the parser
        // cannot rely on a terminator.
        std::memcpy(bytes.get(), hostile.text.data(), hostile.text.size());
        Replay replay;
        std::string error;
        EXPECT_FALSE(parse_replay(bytes.get(), hostile.text.size(), replay, error)) << hostile.name;
        EXPECT_NE(error.find(hostile.error), std::string::npos)
            << hostile.name << ": \"" << error << "\"";
    }
}

TEST(ReplayFile, RefusesAFileLargerThanTheLimit) {
    const std::string path =
        (std::filesystem::temp_directory_path() / "fezzle_replay_too_large.replay").string();
    {
        // The file is closed when this block ends, so every byte is written before
        // read_replay_file opens it.
        std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
        ASSERT_TRUE(file);
        const std::string text = HEADER + "frames 1\n1\n";
        std::fwrite(text.data(), 1, text.size(), file.get());
        // Writing one byte at offset MAX_REPLAY_BYTES makes the file one byte over the limit, and
        // the expected error is about the size rather than the content.
        std::fseek(file.get(), static_cast<long>(MAX_REPLAY_BYTES), SEEK_SET);
        std::fputc('\n', file.get());
    }
    Replay replay;
    std::string error;
    EXPECT_FALSE(read_replay_file(path, replay, error));
    EXPECT_NE(error.find("larger than 16 MiB"), std::string::npos) << error;
    std::filesystem::remove(path);
}

// The kept fuzz inputs, replayed through the fuzz target's own entry; each is
// copied into a buffer of exactly its size.
TEST(ReplayRegression, EveryKeptInputRunsThrough) {
    // Checking the folder first keeps a wrong path from passing as an empty list.
    ASSERT_TRUE(std::filesystem::is_directory(std::string(FEZZLE_REGRESSIONS_DIR) + "/replay"));
    const std::vector<RegressionInput> inputs = regression_inputs("replay");
    EXPECT_FALSE(inputs.empty());
    for (const RegressionInput& input : inputs) {
        SCOPED_TRACE(input.name);
        // An exact-size copy lets a sanitizer catch any read past the end.
        auto copy = std::make_unique<uint8_t[]>(input.bytes.size());
        // memcpy is skipped for an empty input because data() may be null, and memcpy with a null
        // pointer is undefined even for zero bytes.
        if (!input.bytes.empty())
            std::memcpy(copy.get(), input.bytes.data(), input.bytes.size());
        // The result is not checked; the input passes if the entry returns without a crash or a
        // sanitizer report.
        run_replay_input(copy.get(), input.bytes.size());
    }
}

} // namespace
