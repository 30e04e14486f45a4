// The settings the settings page changes and the rest of the game reads where
// it acts on them. The app keeps them in the settings file (app/settings_keeper.h
// decides what is written); here they are only the values of this run. The
// sound setting lives with the audio (audio/sound_setting.h).
//
// Threads: any thread may read; the menu writes on the main thread.
#pragma once

#include <cstdint>

inline constexpr int32_t CLOUDS_CHANGE_SHAPES = 0;
inline constexpr int32_t CLOUDS_SCROLL_ONLY = 1;
inline constexpr int32_t CLOUDS_MODE_COUNT = 2;

// Whether the play screen keeps regenerating the cloud texture ("Change
// shapes") or only lets it drift ("Scroll only", the default). Values outside
// the range are ignored.
int32_t clouds_mode();
void set_clouds_mode(int32_t mode);
// Whether a level with a best run shows its ghost (on at first).
bool ghosts_shown();
void set_ghosts_shown(bool shown);

inline constexpr int32_t TEXTURE_QUALITY_COUNT = 3;

// The texture quality (0 Low, 1 Medium, 2 High), read and written as an
// atomic. The game starts it from its services and hands it to the job
// thread every frame, so a change in the settings menu reaches the next
// textures generated. Values outside the range are ignored.
int32_t texture_quality();
void set_texture_quality(int32_t quality);
