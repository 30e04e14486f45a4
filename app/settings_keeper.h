// Decides what the settings file should hold while the game runs. The file is
// read before the command line, and the command line wins for the run; but
// "-w" or "-tl" say how to run this once, not what the player prefers, so
// such a setting is kept as the file had it until the player changes it in
// the game. Pure; main thread.
#pragma once

#include "game/settings_file.h"

class SettingsKeeper_c {
  public:
    // `from_file`: what the file gave (defaults where it gave nothing);
    // `run`: the settings the run starts with, command line applied.
    void start(const SavedSettings& from_file, const SavedSettings& run);

    // The record to keep for the settings the game runs with `now`.
    SavedSettings to_keep(const SavedSettings& now);

    // Whether `record` differs from what was last written (or read); if so it
    // becomes the last written, so a write that fails is not retried every frame.
    bool take_if_changed(const SavedSettings& record);

  private:
    SavedSettings file;
    SavedSettings run_start;
    SavedSettings written;
    bool screen_changed = false;
    bool quality_changed = false;
};
