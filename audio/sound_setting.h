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

// The music's and the effects' volume in per cent, 0 ... 100 (values outside
// are ignored); any thread. A change is heard at once: the music's reaches
// the MIDI output volume on the spot, the effects' the next mix.
inline constexpr int32_t VOLUME_PERCENT_MAX = 100;
// The menu song through the default sound font, 30 s offline: at 70 % about
// -22 dBFS RMS with peaks near -7 dBFS, audible beside the effects and with
// room for them; 100 % peaks at -0.8 dBFS, and the old fixed 10/128 of the
// MIDI volume (28 % here) sat near -38 dBFS.
inline constexpr int32_t MUSIC_VOLUME_DEFAULT = 70;
void set_music_volume(int32_t percent);
int32_t music_volume();
void set_effects_volume(int32_t percent);
int32_t effects_volume();
// The amplitude factor of a volume: the square of the fraction, so equal
// steps of the setting sound like roughly equal steps of loudness (50 % is
// about -12 dB, 10 % about -40 dB).
float volume_gain(int32_t percent);
// The MIDI output volume (both channels) that plays the music at `percent`.
uint32_t music_midi_volume(int32_t percent);
