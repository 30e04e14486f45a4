// "Watch best run": a best run played back in the game's window. As "-replay"
// plays a recording, each frame takes its controls, its length, its view and
// the rooms it took in from the run, and the room builds are waited for
// after every frame; the game plays with the controls and the texture
// quality the run was recorded with, and its win is not the player's. The
// player's own Escape leaves it for the menu; two seconds after its last
// frame the game goes back to the menu by itself.
//
// Data flows one way: the run -> the device record the game's input reads.
// Main thread only.
#pragma once

#include "platform/input_devices.h"
#include "replay/replay.h"

#include <memory>
#include <vector>

class Game_c;

class BestRunWatch_c {
  public:
    // Starts `run`'s level as a new game starts it.
    BestRunWatch_c(const Replay& run, Game_c& game);

    // Before the game's update: the frame's devices and timing from the run
    // (the rest state once it has played out). False when the watch is over:
    // the player pressed Escape, or the run ended long enough ago; the game
    // is then on its way to the menu.
    bool before_update(Game_c& game, bool escape_pressed, InputDeviceState& devices,
                       ReplayFrameTiming& timing);
    // After the frame: the rooms the next frame takes in are waited for (and
    // only those: the textures the job thread makes meanwhile can come later).
    void finish_frame(const Game_c& game);

  private:
    // The run's next frame into the `next_*` fields; false once played out.
    bool read_next();

    Replay run;
    std::unique_ptr<ReplayPlayer_c> player;
    InputDeviceState next_devices;
    ReplayFrameTiming next_timing;
    std::vector<int32_t> next_rooms;
    bool next_read = false; // the next_* fields hold a frame
    std::vector<int32_t> rooms;
    int32_t frames_after_end = 0;
};
