/*
 * Moves the player's settings between the file and the running game. load_user_settings reads the
 * file before the command line and spreads it over the process-wide settings and the options.
 * start_keeping_settings then records what the run starts with. keep_user_settings asks the keeper
 * what the file should hold and writes it atomically when that changed, or at exit regardless. The
 * shell's settings_file is the state they share.
 */
#include "app/user_settings.h"

#include "app/shell_state.h"
#include "audio/sound_setting.h"
#include "game/settings.h"
#include "platform/file_store.h"

#include <cstdio>
#include <string>

namespace {

SavedSettings read_file(const std::string& path) {
    // An empty path means there is no place for the file: the defaults are used and nothing is
    // printed.
    if (path.empty())
        return {};
    std::string text, error;
    switch (read_small_file(path, SETTINGS_FILE_LIMIT, text, error)) {
    case FileRead::Missing:
        // A missing file is not reported; the defaults are used silently.
        return {};
    case FileRead::TooLarge:
        std::fprintf(stderr, "settings: %s is larger than %zu bytes; defaults used\n", path.c_str(),
                     SETTINGS_FILE_LIMIT);
        return {};
    case FileRead::Failed:
        std::fprintf(stderr, "settings: %s; defaults used\n", error.c_str());
        return {};
    case FileRead::Read:
        break;
    }
    // A file that parses with warnings still gives what it could, and each warning names the file.
    SettingsReading reading = parse_settings(text);
    for (const std::string& warning : reading.warnings)
        std::fprintf(stderr, "%s (%s)\n", warning.c_str(), path.c_str());
    return reading.settings;
}

SavedSettings run_settings(const AppOptions& options) {
    return current_settings(options.key_bindings, options.full_screen);
}

} // namespace

void load_user_settings(AppOptions& options) {
    shell.settings_file.path = user_config_path("settings.ini");
    const SavedSettings s = read_file(shell.settings_file.path);
    shell.settings_file.from_file = s;
    set_clouds_mode(s.clouds);
    set_ghosts_shown(s.ghosts);
    set_sound_setting(s.sound);
    set_music_volume(s.music_volume);
    set_effects_volume(s.effects_volume);
    options.full_screen = s.full_screen;
    options.max_fps = s.max_fps;
    options.texture_quality = s.texture_quality;
    options.key_bindings = s.keys;
}

void start_keeping_settings(const AppOptions& options) {
    // The process-wide texture quality follows the command line from here.
    set_texture_quality(options.texture_quality);
    shell.settings_file.keeper.start(shell.settings_file.from_file, run_settings(options));
}

void carry_settings_into_options(AppOptions& options, const KeyBindings& game_keys) {
    // The quality is read from the process-wide setting, which the menu may have changed since
    // start.
    options.texture_quality = texture_quality();
    options.key_bindings = game_keys;
}

SavedSettings current_settings(const KeyBindings& keys, bool full_screen) {
    SavedSettings now;
    now.texture_quality = texture_quality();
    now.clouds = clouds_mode();
    now.ghosts = ghosts_shown();
    now.sound = sound_setting();
    now.music_volume = music_volume();
    now.effects_volume = effects_volume();
    now.full_screen = full_screen;
    now.keys = keys;
    return now;
}

void keep_user_settings(const SavedSettings& now, bool at_exit) {
    if (shell.settings_file.path.empty())
        return;
    SavedSettings record = shell.settings_file.keeper.to_keep(now);
    // A record equal to the last one written is skipped, except at exit, which writes it once
    // more.
    if (!shell.settings_file.keeper.take_if_changed(record) && !at_exit)
        return;
    std::string error;
    if (!write_file_atomically(shell.settings_file.path, format_settings(record), error))
        std::fprintf(stderr, "settings not saved: %s\n", error.c_str());
}
