/*
 * Drives a Game_c without a window. The constructor builds the task manager, a renderer on the
 * null backend sized to the replay client area and devices at the replay rest state, then starts
 * the level. Each update overload fills the devices from a bot, a recorded frame, or a frame with
 * its own timing and rooms. All of them then call the plain update(), which runs one game update
 * of frame_seconds_. finish_frame then renders, drains the tasks and waits for pending jobs.
 */
#include "app/headless/headless_game.h"

#include "actors/character.h"

#include "app/app_options.h"
#include "app/game_services_options.h"
#include "app/replay_view.h"
#include "bots/drive_bot.h"
#include "platform/input_codes.h"

#include <chrono>
#include <thread>

namespace {

// The default frame length; overloads given another length restore it after their update, so it
// applies to that frame only.
constexpr float FRAME_SECONDS = 1.0f / 60.0f;

// Returns the count so the call can sit in the initializer of tasks, the first declared member,
// which writes the options before any other member is built.
int set_options(int threads) {
    app_options.variant = threads == 0 ? BuildVariant::Single : BuildVariant::Release;
    app_options.profiling = 0;
    app_options.worker_threads = threads;
    app_options.full_screen = false;
    return threads;
}

HeadlessSetup runner_setup(int level, int threads, uint32_t seed, int task_capacity) {
    HeadlessSetup setup;
    setup.level = level;
    setup.threads = threads;
    setup.seed = seed;
    setup.task_capacity = task_capacity;
    return setup;
}

} // namespace

HeadlessGame_c::HeadlessGame_c(int level, int threads, uint32_t seed, int task_capacity)
    : HeadlessGame_c(runner_setup(level, threads, seed, task_capacity)) {}

HeadlessGame_c::HeadlessGame_c(const HeadlessSetup& setup)
    : tasks(setup.set_process_options ? set_options(setup.threads) : setup.threads,
            setup.task_capacity),
      renderer(backend, false), input(&devices), novice_bot(setup.seed) {
    renderer.set_view_defaults();
    // Matches the recording's client area, so recorded cursor positions map to the same view
    // points.
    renderer.resize(REPLAY_CLIENT_WIDTH, REPLAY_CLIENT_HEIGHT);
    // The state a replayed frame starts from, so recorded frames say only what differs.
    devices = replay_rest_state();
    GameServices services;
    services.renderer = &renderer;
    services.tasks = &tasks;
    services.input = &input;
    services.start_sound = false;
    services.generate_textures = false;
    services.job_start_delay = std::chrono::milliseconds(0);
    if (setup.set_process_options) {
        fill_from_options(services, app_options);
    } else {
        // A game beside the player's reads nothing the main thread writes.
        services.file_level = setup.file_level;
        services.player_settings = false;
    }
    // A negative quality or null bindings keep what the options or defaults already put in
    // services.
    if (setup.texture_quality >= 0)
        services.texture_quality = setup.texture_quality;
    if (setup.bindings != nullptr)
        services.key_bindings = *setup.bindings;
    game = std::make_unique<Game_c>(services);
    game->start();
    game->begin_level_afresh(setup.level, setup.seed);
}

HeadlessGame_c::~HeadlessGame_c() {
    game->shutdown();
}

int HeadlessGame_c::update(SimBot bot) {
    drive_bot(bot, *game, devices, frame_number, play_bot, &novice_bot);
    // The flag is read before it is cleared so the appended frame carries it; the level is marked
    // lost and Space held, so this update's play step restarts it.
    const bool restart = restart_requested;
    if (restart) {
        restart_requested = false;
        game->session().set_lost(true);
        devices.set_key(KEY_SPACE, true);
    }
    if (recording != nullptr)
        append_frame(*recording, devices, restart);
    return update();
}

int HeadlessGame_c::update(const InputDeviceState& frame, bool restart) {
    devices = frame;
    if (restart)
        game->session().set_lost(true);
    return update();
}

int HeadlessGame_c::update(const InputDeviceState& frame, const ReplayFrameTiming& timing,
                           const std::vector<int32_t>& rooms) {
    devices = frame;
    // take_only_rooms limits intake to the listed rooms and is reset to null afterwards, so later
    // updates take any room that arrives.
    take_frame_view(renderer, timing);
    frame_seconds_ = frame_seconds(timing.micros);
    game->take_only_rooms(&rooms);
    const int steps = update();
    game->take_only_rooms(nullptr);
    frame_seconds_ = FRAME_SECONDS;
    return steps;
}

void HeadlessGame_c::play_on(bool on) {
    playing_on = on;
    play_bot.keep_off_exit(on);
}

int HeadlessGame_c::update() {
    ++frame_number;
    // Reapplied every update, so whichever hero the session holds at that moment is covered.
    if (playing_on && game->session().hero_character() != nullptr)
        game->session().hero_character()->make_immortal();
    game->update(frame_seconds_);
    // A hero carried through the open exit does not end long play either.
    if (playing_on && game->session().objectives().won)
        game->session().set_won(false);
    // The runner adds this as the frame's step count.
    return game->session().step_clock().steps_run;
}

// Unlike update(bot), it appends no frame to the recording.
int HeadlessGame_c::update_as_player(SimBot bot, int32_t micros) {
    drive_bot(bot, *game, devices, frame_number, play_bot, &novice_bot);
    if (restart_requested) {
        restart_requested = false;
        game->session().set_lost(true);
        devices.set_key(KEY_SPACE, true);
    }
    frame_seconds_ = frame_seconds(micros);
    const int steps = update();
    frame_seconds_ = FRAME_SECONDS;
    return steps;
}

void HeadlessGame_c::finish_frame_unwaited() {
    renderer.begin_frame();
    renderer.draw();
    renderer.end_frame();
    tasks.drain();
}

void HeadlessGame_c::finish_frame() {
    finish_frame_unwaited();
    // The runner is far faster than real time. Every room build is waited
    // for, so rooms arrive at the same frame on any number of workers and a
    // run is the same run whatever the thread count.
    while (game->jobs().pending() > 0)
        std::this_thread::yield();
}

void HeadlessGame_c::frames(int count) {
    for (int i = 0; i < count; ++i) {
        update();
        finish_frame();
    }
}
