// The player's best runs. Every level he plays from the menu is recorded as
// it is played (each frame's controls, its length, its view and the rooms it
// took in), from the level's start; when it is won in a new best time the
// recording is written beside the progress file, one file a level in the
// replay format of the player's own play, replacing the older one. "Watch
// best run" and the ghost read them back; a damaged or foreign file, or one
// recorded on a level whose text has changed since, is refused with the
// reason, never trusted.
//
// A run that went to the menu on its way is not kept: the menu's frames are
// not part of it, so it could not be played again as it went.
//
// Data flows one way: the frame's devices and timing and the game after its
// update -> the recording -> the file. Main thread only.
#pragma once

#include "platform/input_devices.h"
#include "replay/replay.h"
#include "world/level_table.h"

#include <cstdint>
#include <string>

class Game_c;

class BestRuns_c {
  public:
    // `folder`: where the best runs live, made when the first is written
    // ("": none is kept or read); `file_level`: the "-l" text, for level 0.
    BestRuns_c(std::string folder, LevelText file_level);

    // After the game's update of a frame, with what that update was given:
    // a level start begins a recording, a frame of play joins it, and a win
    // that set a new best time writes it.
    void after_update(const Game_c& game, const InputDeviceState& devices,
                      const ReplayFrameTiming& timing);

    // Level `level`'s best run file ("" without a folder).
    std::string path(int32_t level) const;
    // Level `level`'s best run, checked against the level as it stands now.
    // False with the reason for the player.
    bool load(int32_t level, Replay& replay, std::string& error) const;
    // A file stands where level `level`'s best run is kept (sound or not).
    bool has_run(int32_t level) const;
    // Counts the best runs written in this run of the game.
    int64_t written() const { return written_; }
    // The run under way, for the tests.
    const Replay& recording() const { return replay; }
    bool recording_intact() const { return recording_ && intact; }

  private:
    void begin(const Game_c& game, const InputDeviceState& devices,
               const ReplayFrameTiming& timing);
    void write();

    std::string folder;
    LevelText file_level;
    LevelTable levels;
    Replay replay;
    bool recording_ = false;
    bool intact = false;
    int64_t seen_starts = 0;
    int64_t seen_wins = 0;
    int64_t written_ = 0;
};
