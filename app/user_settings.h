// The settings file of the player's own: read once at start, before the
// command line; written whenever what it should hold changes, and at exit.
// A missing, unreadable or damaged file never stops the game: what it could
// not give takes its default, with one line on stderr. Main thread only.
#pragma once

#include "app/app_options.h"
#include "app/settings_keeper.h"
#include "game/settings_file.h"

#include <string>

// The file's place and what it held at start; the shell keeps one.
struct UserSettingsFile {
    std::string path; // empty: no home to keep it in
    SavedSettings from_file;
    SettingsKeeper_c keeper;
};

// Reads the file into the process-wide settings (clouds, sound, volumes)
// and into `options` (window mode, texture quality, key bindings).
void load_user_settings(AppOptions& options);

// After the command line: what the run starts with, so that a setting the
// command line changed is not written as the player's choice.
void start_keeping_settings(const AppOptions& options);

// What the menu changed (the texture quality, the game's bindings) reaches
// the options a re-created window (Alt+Enter) starts its new game from, which
// would otherwise go back to the command line's.
void carry_settings_into_options(AppOptions& options, const KeyBindings& game_keys);

// The settings as the game runs with them now; the bindings are the game's.
SavedSettings current_settings(const KeyBindings& keys, bool full_screen);

// Writes the file when `now` changes what it should hold, or always when
// `at_exit`. A failed write says so on stderr once and the game goes on.
void keep_user_settings(const SavedSettings& now, bool at_exit);
