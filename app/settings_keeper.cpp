#include "app/settings_keeper.h"

void SettingsKeeper_c::start(const SavedSettings& from_file, const SavedSettings& run) {
    file = from_file;
    run_start = run;
    written = from_file;
    screen_changed = false;
    quality_changed = false;
}

SavedSettings SettingsKeeper_c::to_keep(const SavedSettings& now) {
    // Once the player has changed one, it is theirs for the rest of the run,
    // even when changed back to what the command line said.
    screen_changed = screen_changed || now.full_screen != run_start.full_screen;
    quality_changed = quality_changed || now.texture_quality != run_start.texture_quality;
    SavedSettings keep = now;
    if (!screen_changed)
        keep.full_screen = file.full_screen;
    if (!quality_changed)
        keep.texture_quality = file.texture_quality;
    // Nothing in the game changes the cap: the file's stays, whatever --max-fps says.
    keep.max_fps = file.max_fps;
    return keep;
}

bool SettingsKeeper_c::take_if_changed(const SavedSettings& record) {
    if (record == written)
        return false;
    written = record;
    return true;
}
