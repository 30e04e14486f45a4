// The player's settings as they are kept between runs: one `key = value` per
// line, '#' starts a comment. Reading and writing the text only; where the
// file lives and how it reaches the disk are the app's.
//
// Reading never fails as a whole: an unknown key, a bad value, an overlong
// line or a damaged file leaves the entries concerned at their defaults and
// adds one warning line each, so the game always starts. Pure; any thread.
#pragma once

#include "input/key_bindings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SavedSettings {
    int32_t texture_quality = 2; // 0 low, 1 medium, 2 high
    int32_t clouds = 1;          // 0 change shapes, 1 scroll only
    bool ghosts = true;          // a best run's ghost runs beside the player
    int32_t sound = 0;           // 0 music and effects, 1 effects only, 2 off
    int32_t music_volume = 70;   // per cent; audio/sound_setting.h says why
    int32_t effects_volume = 100;
    bool full_screen = true;
    // Frames a second at most: -1 the display's own rate ("display"), 0 no
    // cap, else 1 ... 1000. Kept as the file has it; --max-fps wins for a run.
    int32_t max_fps = -1;
    KeyBindings keys;
    bool operator==(const SavedSettings&) const = default;
};

// More than this is not a settings file this game wrote: it is left unread.
inline constexpr size_t SETTINGS_FILE_LIMIT = 64 * 1024;

struct SettingsReading {
    SavedSettings settings;
    std::vector<std::string> warnings; // one line each, without the newline
};

SettingsReading parse_settings(std::string_view text);
// Every entry, with a comment line on top; parse_settings reads it back unchanged.
std::string format_settings(const SavedSettings& settings);
