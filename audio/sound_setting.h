// The player's sound setting, chosen on the settings page and read by the
// effect requests and the music player the moment they act. Process-wide.
#pragma once

#include <cstdint>

inline constexpr int32_t SOUND_MUSIC_AND_EFFECTS = 0;
inline constexpr int32_t SOUND_EFFECTS_ONLY = 1;
inline constexpr int32_t SOUND_OFF = 2;
inline constexpr int32_t SOUND_SETTING_COUNT = 3;

// Any thread; the menu writes from the main thread, effect requests read from
// worker tasks. Values outside 0 ... 2 are ignored.
void set_sound_setting(int32_t setting);
int32_t sound_setting();

// "Music and sound effects", "Sound effects only", "Off"; "" outside the range.
const char* sound_setting_name(int32_t setting);
