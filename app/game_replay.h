// Playing a recorded run back in the game's window ("-replay FILE", the
// runner's replay format). The level starts at once, as the runner starts it,
// and every frame takes its controls from the recording instead of the
// devices, advances the game by exactly one 60th of a second and waits for the
// job thread, so the world grows as it did when the run was recorded; the
// view keeps the recording's client area, so the pointer aims where it did.
// When the recorded frames run out the live devices take over: the level
// goes on, or its end shows, as the recording left it.
//
// Data flows one way: file -> frames -> the device record the game's input
// reads. Main thread only.
#pragma once

#include "platform/input_devices.h"
#include "replay/replay.h"
#include "world/level_text.h"

#include <memory>
#include <string>

class Game_c;

class GameReplay_c {
  public:
    // Reads and checks the file against the level texts it could have been
    // recorded on: the built-in levels, and level 0 for the "-l" file.
    // False with a message for the player when it cannot be played here.
    bool load(const char* path, LevelText file_level, std::string& error);

    // Starts the recorded level with the recorded seed; once, right after the
    // game's start, before its first update.
    void begin(Game_c& game) const;

    // The next recorded frame into `devices` and, when the runner restarted
    // the level there, the level ended first. False once the frames are
    // played out: `devices` is left alone.
    bool next_frame(Game_c& game, InputDeviceState& devices);
    // The timing of the frame next_frame gave last: a recording of the
    // player's own play (a best run) says each frame's length and view, and
    // the game takes in just the rooms that frame took.
    const ReplayFrameTiming& frame_timing() const { return timing; }

    bool playing() const { return player != nullptr; }
    const Replay& recording() const { return replay; }

  private:
    Replay replay;
    std::unique_ptr<ReplayPlayer_c> player;
    ReplayFrameTiming timing;
    std::vector<int32_t> rooms;
};
