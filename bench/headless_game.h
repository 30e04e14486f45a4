// The game without a window, as the headless runner builds it: a null
// graphics backend, scripted input devices, no sound and no textures. The
// benchmarks that need real play (the game step, a play frame's batching)
// drive it one frame at a time. Main thread only.
#pragma once

#include <chrono>
#include <memory>
#include <thread>

#include "actors/random.h"
#include "app/app_options.h"
#include "app/headless/sim_bot.h"
#include "game/game.h"
#include "input/input.h"
#include "input/input_devices.h"
#include "render/null_backend.h"
#include "render/renderer.h"
#include "tasks/task_manager.h"

class HeadlessGame_c {
  public:
    // Starts `level` with `threads` workers (0: inline tasks, and every room
    // build waited for before the next frame, as in shurivex-sim; with
    // workers, only the builds before the hero's room has arrived).
    HeadlessGame_c(int level, int threads)
        : tasks((set_options(threads), threads), TASK_RING_CAPACITY), renderer(backend, false),
          input(&devices), inline_rooms(threads == 0) {
        renderer.set_view_defaults();
        renderer.resize(SIM_CLIENT_WIDTH, SIM_CLIENT_HEIGHT);
        devices.keyboard_present = true;
        devices.mouse.present = true;
        devices.cursor.client_width = SIM_CLIENT_WIDTH;
        devices.cursor.client_height = SIM_CLIENT_HEIGHT;
        GameServices services;
        services.renderer = &renderer;
        services.tasks = &tasks;
        services.input = &input;
        services.start_sound = false;
        services.generate_textures = false;
        services.job_start_delay = std::chrono::milliseconds(0);
        game = std::make_unique<Game_c>(services);
        game->start();
        game_srand(1);
        game->level_index = level;
        game->target_state = GameState::Play;
    }
    ~HeadlessGame_c() { game->shutdown(); }
    HeadlessGame_c(const HeadlessGame_c&) = delete;
    HeadlessGame_c& operator=(const HeadlessGame_c&) = delete;

    // The bot's input, then the game's update; returns the steps it ran.
    int update(SimBot bot) {
        drive_bot(bot, *game, devices, frame_number++);
        game->update(1.0f / 60.0f);
        return game->step_clock.steps_run;
    }
    // The rest of the frame: replay (into the null backend) and the drains.
    void finish_frame() {
        renderer.begin_frame();
        renderer.draw();
        renderer.end_frame();
        tasks.drain();
        // With workers the first rooms are waited for too: steps without
        // rooms cost nothing, and a run could end before the level exists.
        if (inline_rooms || game->hero_character == nullptr)
            while (game->jobs.pending() > 0)
                std::this_thread::yield();
    }

    TaskManager_c tasks;
    NullBackend_c backend;
    Renderer_c renderer;
    InputDeviceState devices;
    Input_c input;
    std::unique_ptr<Game_c> game;

  private:
    static void set_options(int threads) {
        app_options.variant = threads == 0 ? BuildVariant::Single : BuildVariant::Release;
        app_options.profiling = 0;
        app_options.worker_threads = threads;
        app_options.full_screen = false;
    }
    bool inline_rooms;
    int frame_number = 0;
};
