// State the shell's entry point, window procedure and frame share. Private to
// app/; main thread only.
#pragma once

#include "app/user_settings.h"
#include "platform/window.h"

#include <cstdint>

struct ShellState {
    GlWindow_c* window = nullptr;
    int32_t* keys = nullptr;
    // A new window is made after this one closes (the full-screen switch).
    int32_t recreate_window = 0;
    int32_t full_screen_request = 0;
    // The windowed F2 toggle: one switch per press.
    bool maximised = false;
    bool toggle_armed = false;
    // Title statistics of the overlay build.
    float title_time_ms = 0.0f;
    int32_t title_frames = 0;
    // What the run ends with when it ends normally (a timedemo that could
    // not write its frame times ends with 1).
    int32_t exit_code = 0;
    // The player's settings file.
    UserSettingsFile settings_file;
};

extern ShellState shell;
