// What the game runs on, filled by the app (or a test) before the game is
// made: the renderer, the task scheduler, the input, the music, and the
// process options the game needs. The game keeps its own copy and reads it
// as it changes (the app hands over the input and the music after start-up).
// Main thread only.
#pragma once

#include "input/key_bindings.h"
#include "world/level_text.h"

#include <chrono>
#include <cstdint>
#include <string>

class Input_c;
class MusicPlayer_c;
class Renderer_c;
class TaskManager_c;

// The music player may be missing (the headless runner); the sound player is the game's own.
struct GameServices {
    Renderer_c* renderer = nullptr;
    TaskManager_c* tasks = nullptr;
    Input_c* input = nullptr;
    MusicPlayer_c* music = nullptr;
    bool start_sound = true; // open the sound card at start (not in the headless runner)
    // Generate textures: the headless runner draws nothing and skips them,
    // which also keeps their random draws out of its reproducible runs.
    bool generate_textures = true;
    // The job thread's wait before its first job, so start-up work comes first.
    std::chrono::milliseconds job_start_delay{500};
    // The overlay build: debug keys, the statistics overlay.
    bool overlay = false;
    // The "-l" level file's text (empty when none was read); it must live for the run.
    LevelText file_level;
    // The texture quality the run starts with (0 low, 1 medium, 2 high); the
    // settings menu changes the game's own copy from there.
    int32_t texture_quality = 2;
    // Where the levels won and their best times are kept; empty: in memory only.
    std::string progress_path;
    // The play actions' controls; the controls page changes the game's copy.
    KeyBindings key_bindings;
    // The player's own game, whose settings are the process's. False for a
    // game beside it (a best run's ghost): it keeps `texture_quality` and
    // never writes the player's settings.
    bool player_settings = true;
};
