// The process-wide options: filled once from the command line at start-up and
// read by the app alone, which hands each subsystem what it needs when it
// makes it (the game's services, the renderer, the scheduler). Main thread.
#pragma once

#include "input/key_bindings.h"

#include <cstdint>

// Which of the three programs is running. The programs share every source and
// differ only by this value, set by their entry point before anything starts.
enum class BuildVariant {
    Overlay, // Shurivex: profiler, debug keys, overlay, frame rate in the title
    Release, // ShurivexRelease: worker threads, none of the overlay
    Single,  // ShurivexSingle: tasks run inline on the main thread, no "-t"
};

struct AppOptions {
    bool full_screen = true;
    int32_t texture_quality = 2; // 0 low, 1 medium, 2 high
    int32_t worker_threads = 0;  // 1..32 once worked out
    // The "-l" level file exactly as read: not zero-terminated, owned for the run.
    const uint8_t* level_file_text = nullptr;
    int32_t level_file_size = 0;
    int32_t profiling = 1;
    // "-replay FILE": a recorded run to play back (the runner's format).
    const char* replay_path = nullptr;
    // "-record FILE": where the first level started from the menu is recorded.
    const char* record_path = nullptr;
    // "-timedemo FILE": a recording played as fast as frames come, then the
    // figures on stdout ("--json": as one JSON object) and the end of the run;
    // "--frame-times FILE" keeps every frame's times there too.
    const char* timedemo_path = nullptr;
    bool timedemo_json = false;
    // "-bot NAME": the runner's bot of that name plays the levels in the
    // player's place (the menus stay his): a demonstration, and how the
    // tests win a level through the game's own play. Null: the player plays.
    const char* bot_name = nullptr;
    const char* frame_times_path = nullptr;
    // "--max-fps N": frames a second at most when the buffer swap does not
    // wait for the display; 0 for no cap, -1 (the default) for the display's rate.
    int32_t max_fps = -1;
    BuildVariant variant = BuildVariant::Overlay;
    // The play actions' controls: the settings file's, then the game's.
    KeyBindings key_bindings;

    // Worker threads run the tasks (the inline variant calls them at submission).
    bool threaded() const { return variant != BuildVariant::Single; }
    // The overlay build's instruments: profiler marks, debug keys, title statistics.
    bool overlay() const { return variant == BuildVariant::Overlay; }
};

extern AppOptions app_options;
