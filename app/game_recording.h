// Recording a level in the game's window ("-record FILE", the runner's replay
// format). The first level the player starts from the menu is recorded: it
// begins as a new game begins it (a fresh seed, the view as at start-up, no
// fade), and from then on every frame advances the game by exactly one 60th
// of a second, waits for the job thread and keeps the runner's client area,
// as a replay plays it. So `-replay FILE` and `shurivex-sim --replay FILE`
// play the level to the same end. The file is written when the player leaves
// the Play screen or the game closes.
//
// Data flows one way: the live devices -> the frame record the game reads
// -> the replay. Main thread only.
#pragma once

#include "platform/input_devices.h"
#include "replay/replay.h"
#include "world/level_text.h"

#include <cstdint>
#include <string>

class Game_c;

class GameRecording_c {
  public:
    // `path`: where the recording goes; `file_level`: the "-l" text, for a
    // level 0 recording's hash.
    GameRecording_c(std::string path, LevelText file_level);

    // Before the frame's update: when the menu has just asked for a new
    // level, begins it afresh and starts recording. True while recording.
    bool before_update(Game_c& game, uint32_t seed);
    // The frame's devices, as the game is about to read them.
    void record(const InputDeviceState& devices);
    // After the frame's update: once the Play screen is left, writes the file.
    void after_update(const Game_c& game);
    // At shutdown: writes what was recorded, if anything is still open.
    void finish(const Game_c& game);

    bool recording() const { return state == State::Recording; }

  private:
    enum class State { Waiting, Recording, Done };
    void write(const Game_c& game);

    std::string path;
    LevelText file_level;
    State state = State::Waiting;
    bool entered_play = false;
    Replay replay;
};
