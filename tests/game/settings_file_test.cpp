/*
 * Checks the settings text format. format_settings then parse_settings returns the same values,
 * and the defaults come out as one fixed text. Loose spacing, comments and lower-case key names
 * are read. Each bad entry keeps its default with one warning naming its line, while a file with
 * NUL bytes or over SETTINGS_FILE_LIMIT falls back to all defaults.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/settings_file.h"

namespace {

// Moves settings off the defaults shown below, key bindings included, so an entry dropped or
// misread in the round trip makes the comparison fail.
SavedSettings changed_settings() {
    SavedSettings s;
    s.texture_quality = 0;
    s.clouds = 0;
    s.sound = 2;
    s.ghosts = false;
    s.music_volume = 35;
    s.effects_volume = 0;
    s.full_screen = false;
    s.max_fps = 0;
    s.keys.rebind(PlayAction::MoveLeft, KEY_J);
    s.keys.rebind(PlayAction::Throw, KEY_SPACE);
    // Control is slow_motion's default, so the equality check also covers the swapped pair.
    s.keys.rebind(PlayAction::Run, BIND_CONTROL); // swaps with slow motion
    return s;
}

TEST(SettingsFile, EveryEntryComesBackAsWritten) {
    SavedSettings written = changed_settings();
    SettingsReading read = parse_settings(format_settings(written));
    EXPECT_TRUE(read.warnings.empty()) << read.warnings.front();
    EXPECT_EQ(read.settings, written);
}

TEST(SettingsFile, DefaultsWrittenAsTheReadmeShowsThem) {
    // The order and spelling of every entry is fixed here; any change to the written text breaks
    // this test.
    EXPECT_EQ(format_settings(SavedSettings{}),
              "# Fezzle Fighter settings, rewritten by the game when they change.\n"
              "texture_quality = high\nclouds = scroll_only\nsound = music_and_effects\n"
              "ghosts = on\nmusic_volume = 70\neffects_volume = 100\nscreen = full_screen\n"
              "max_fps = display\n"
              "move_left = A\nmove_right = D\nmove_up = W\nmove_down = S\nrun = Shift\n"
              "slow_motion = Control\nlimp = C\npause = P\nthrow = MouseLeft\n"
              "next_weapon = MouseRight\n");
}

TEST(SettingsFile, SpacesCommentsBlankLinesAndKeyCaseAreAccepted) {
    // Covers CRLF endings, a blank line, a leading tab and spaces, no spaces around the equals
    // sign, lower-case key names and a last line without a newline.
    SettingsReading read = parse_settings(
        "# mine\r\n\n   music_volume=7  \r\n\tmove_up =  keypad8\nthrow = mousemiddle");
    EXPECT_TRUE(read.warnings.empty());
    EXPECT_EQ(read.settings.music_volume, 7);
    EXPECT_EQ(read.settings.keys.code(PlayAction::MoveUp), KEY_PAD_8);
    EXPECT_EQ(read.settings.keys.code(PlayAction::Throw), MOUSE_MIDDLE);
}

// One damaged entry and the number of warnings it should raise.
struct BadInput {
    const char* name;
    std::string text;
    size_t warnings;
};

// Each case names what a damaged or hand-edited file may hold. The good entry
// beside the bad one must survive it, and the bad one keep its default.
TEST(SettingsFile, BadInputKeepsTheDefaultWithOneWarningPerEntry) {
    const std::string good = "music_volume = 40\n";
    // move_left = D fails because D is move_right's default: unlike rebind in changed_settings,
    // the parser rejects the clash instead of swapping. The twenty-digit volume checks that
    // overflow gives a warning, not a wrapped value.
    const BadInput cases[] = {
        {"unknown key", "fullscreen = yes\n", 1},
        {"no equals sign", "texture_quality high\n", 1},
        {"empty value", "texture_quality =\n", 1},
        {"unknown word", "clouds = sometimes\n", 1},
        {"ghosts neither on nor off", "ghosts = yes\n", 1},
        {"volume above 100", "effects_volume = 101\n", 1},
        {"frame cap above 1000", "max_fps = 1001\n", 1},
        {"negative frame cap", "max_fps = -1\n", 1},
        {"frame cap as a word", "max_fps = vsync\n", 1},
        {"negative volume", "effects_volume = -1\n", 1},
        {"volume with a unit", "effects_volume = 50%\n", 1},
        {"volume too long for an int", "effects_volume = 99999999999999999999\n", 1},
        {"unknown key name", "pause = Banana\n", 1},
        {"escape cannot be bound", "pause = Escape\n", 1},
        {"line too long", "sound = off" + std::string(300, ' ') + "\n", 1},
        {"binary garbage", "\x01\x02\xff\xfe\n", 1},
        {"two bad lines", "screen = big\nrun = \n", 2},
        {"key bound twice", "move_left = D\n", 1},
    };
    for (const BadInput& c : cases) {
        SettingsReading read = parse_settings(good + c.text);
        EXPECT_EQ(read.warnings.size(), c.warnings) << c.name;
        // Only the good entry differs from the defaults, whatever the bad line held.
        SavedSettings expected;
        expected.music_volume = 40;
        EXPECT_EQ(read.settings, expected) << c.name;
    }
}

TEST(SettingsFile, ADamagedFileGivesTheDefaultsAndOneWarning) {
    const std::string cases[] = {
        std::string("music_volume = 40\n\0\0\0", 21),
        "music_volume = 40\n" + std::string(SETTINGS_FILE_LIMIT, '#'),
    };
    for (const std::string& text : cases) {
        SettingsReading read = parse_settings(text);
        EXPECT_EQ(read.warnings.size(), 1u);
        EXPECT_EQ(read.settings, SavedSettings{});
    }
}

TEST(SettingsFile, WarningsNameTheLine) {
    SettingsReading read = parse_settings("sound = off\n\nclouds = sometimes\n");
    ASSERT_EQ(read.warnings.size(), 1u);
    EXPECT_EQ(read.warnings[0], "settings line 3: bad entry \"clouds = sometimes\"; default kept");
    EXPECT_EQ(read.settings.sound, 2);
}

} // namespace
