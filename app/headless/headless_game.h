// The game without a window: a null graphics backend, input devices that a
// bot or a test fills, no sound and no textures. The headless runner, the
// benchmarks and the game-flow tests drive it one frame at a time, exactly as
// the shell drives the real game. Main thread only.
#pragma once

#include "app/headless/sim_options.h"
#include "bots/novice_bot.h"
#include "bots/play_bot.h"
#include "game/game.h"
#include "input/input.h"
#include "platform/input_devices.h"
#include "render/null_backend.h"
#include "render/renderer.h"
#include "replay/replay.h"
#include "tasks/task_manager.h"

#include <memory>

// How a headless game is made. The runner's sets the process-wide options for
// its worker count; a ghost's (a best run played again beside the player's
// game, on a thread of its own) leaves them and the player's settings alone
// and plays at the texture quality and with the controls it was recorded with.
struct HeadlessSetup {
    int level = 1;
    int threads = 0;
    uint32_t seed = 1;
    int task_capacity = TASK_RING_CAPACITY;
    bool set_process_options = true;
    // Without the process options: the "-l" level's text (alive for the run).
    LevelText file_level;
    int32_t texture_quality = -1;          // -1: the options'
    const KeyBindings* bindings = nullptr; // null: the options'
};

class HeadlessGame_c {
  public:
    // Sets the process-wide options for `threads` workers (0: inline tasks)
    // and starts `level` with the game's random numbers seeded from `seed`.
    // Every room build is waited for before the next frame, so the same seed
    // and inputs play the same game on any number of workers.
    HeadlessGame_c(int level, int threads, uint32_t seed = 1,
                   int task_capacity = TASK_RING_CAPACITY);
    explicit HeadlessGame_c(const HeadlessSetup& setup);
    ~HeadlessGame_c();
    HeadlessGame_c(const HeadlessGame_c&) = delete;
    HeadlessGame_c& operator=(const HeadlessGame_c&) = delete;

    // The bot's input, then the game's update of 1/60 s; returns the steps run.
    int update(SimBot bot);
    // Ends the level as a lost chase ends it and presses Space in the next
    // update(bot), so the play update restarts it the way a player does.
    void restart_level() { restart_requested = true; }
    // A recorded frame in place of the bot: its devices, and the level ended
    // first when the runner restarted it there.
    int update(const InputDeviceState& frame, bool restart);
    // A frame of the player's own play: its devices, its length, its view
    // and exactly the rooms it took in.
    int update(const InputDeviceState& frame, const ReplayFrameTiming& timing,
               const std::vector<int32_t>& rooms);
    // A frame as the player's own game makes one (for the tests of his
    // recordings): the bot's controls, `micros` long, taking in the rooms
    // that have arrived, whichever they are.
    int update_as_player(SimBot bot, int32_t micros);
    // The game's update with the devices as the caller left them.
    int update();
    // From now on every update(bot) adds its frame to `replay` (null: stop);
    // frames past MAX_REPLAY_FRAMES are left out.
    void record_into(Replay* replay) { recording = replay; }
    // The rest of the frame: replay into the null backend, the frame's drain,
    // and the room builds the mode waits for.
    void finish_frame();
    // The same without waiting for the room builds, as the player's game
    // goes on: rooms arrive when the job thread has them ready.
    void finish_frame_unwaited();
    // update() and finish_frame(), `count` times.
    void frames(int count);
    // Long play for the soak: from the next update on the hero cannot die
    // and the play bot keeps off the exit, so the level never ends.
    void play_on(bool on);

    TaskManager_c tasks;
    NullBackend_c backend;
    Renderer_c renderer;
    InputDeviceState devices;
    Input_c input;
    std::unique_ptr<Game_c> game;

  private:
    PlayBot_c play_bot;
    NoviceBot_c novice_bot;
    bool restart_requested = false;
    int frame_number = 0;
    Replay* recording = nullptr;
    bool playing_on = false;
    float frame_seconds_ = 1.0f / 60.0f; // the next update's
};
