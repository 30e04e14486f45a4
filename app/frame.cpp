#include "app/best_run_watch.h"
#include "app/best_runs.h"
#include "app/frame_profiler.h"
#include "app/game_recording.h"
#include "app/game_replay.h"
#include "app/game_services_options.h"
#include "app/ghost_keeper.h"
#include "app/replay_view.h"
#include "app/shell.h"
#include "app/shell_state.h"
#include "app/timedemo.h"
#include "app/timer.h"
#include "app/user_settings.h"
#include "audio/music_player.h"
#include "bots/drive_bot.h"
#include "bots/novice_bot.h"
#include "bots/play_bot.h"
#include "game/game.h"
#include "input/input.h"
#include "platform/file_store.h"
#include "platform/input_sdl.h"
#include "render/gl_backend.h"
#include "render/renderer.h"
#include "replay/replay_frame.h"
#include "tasks/task_manager.h"
#include "texgen/texture_generator.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

namespace {

// The singletons of one window's life, created in this order by app_init and
// released after the tear-down, before the GL context goes.
struct Singletons {
    std::unique_ptr<TaskManager_c> task_manager;
    std::unique_ptr<GlBackend_c> graphics;
    std::unique_ptr<Renderer_c> renderer;
    std::unique_ptr<Game_c> game;
    std::unique_ptr<Timer_c> timer;
    std::unique_ptr<MusicPlayer_c> music;
    std::unique_ptr<Input_c> input;
    // "-replay FILE": the recording, and the device record the game reads
    // while it plays (the live devices' record once it has played out).
    std::unique_ptr<GameReplay_c> replay;
    // "-record FILE": the recording; while it waits for a level and while it
    // records, the game reads `replay_devices` too, copied from the live ones.
    std::unique_ptr<GameRecording_c> recording;
    InputDeviceState replay_devices;
    // "-timedemo FILE": the replay above plays unpaced and this times its frames.
    std::unique_ptr<TimedemoClock_c> timedemo;
    // The player's own play (none of the three above): his best runs, the
    // ghost of the level in play, and a best run he is watching. The game
    // reads `replay_devices` then too, copied from the live ones while he plays.
    std::unique_ptr<BestRuns_c> best_runs;
    std::unique_ptr<GhostKeeper_c> ghosts;
    std::unique_ptr<BestRunWatch_c> watch;
    // "-bot NAME": the bot at the controls while a level is in play.
    SimBot bot = SimBot::Idle;
    std::unique_ptr<PlayBot_c> play_bot;
    std::unique_ptr<NoviceBot_c> novice_bot;
    int bot_frames = 0;
    int64_t best_runs_listed = -1; // the runs' write count the menu last heard of
};
Singletons singletons;

constexpr float REPLAY_FRAME_SECONDS = 1.0f / 60.0f;

// Opens the replay the command line names; a file that cannot be played here
// leaves the game to start as usual, with the reason on the menu.
void open_replay(Game_c& game) {
    const bool timedemo = app_options.timedemo_path != nullptr;
    const char* path = timedemo ? app_options.timedemo_path : app_options.replay_path;
    if (path == nullptr)
        return;
    auto replay = std::make_unique<GameReplay_c>();
    std::string error;
    if (!replay->load(path, LevelText{app_options.level_file_text, app_options.level_file_size},
                      error)) {
        std::fprintf(stderr, "%s not played: %s\n", timedemo ? "Timedemo" : "Replay",
                     error.c_str());
        game.set_menu_notice("Replay not played: " + error);
        // Checked before the window opened; a file changed since ends the run.
        if (timedemo) {
            shell.exit_code = 2;
            request_quit(shell.window);
        }
        return;
    }
    singletons.replay_devices = replay_rest_state();
    replay->begin(game);
    if (timedemo)
        singletons.timedemo =
            std::make_unique<TimedemoClock_c>(static_cast<size_t>(replay->recording().frames));
    singletons.replay = std::move(replay);
    // The recording aimed through the runner's client area; the view keeps it.
    singletons.renderer->resize(REPLAY_CLIENT_WIDTH, REPLAY_CLIENT_HEIGHT);
}

bool replay_playing() {
    return singletons.replay != nullptr && singletons.replay->playing();
}

bool recording_now() {
    return singletons.recording != nullptr && singletons.recording->recording();
}

// The live devices for this frame; a level that starts now starts afresh and
// is recorded from this frame on, in the runner's client area as a replay
// will show it.
void feed_recording_frame() {
    const bool was_recording = recording_now();
    const auto seed =
        static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    singletons.replay_devices = *input_device_state();
    if (!singletons.recording->before_update(*singletons.game, seed))
        return;
    if (!was_recording)
        singletons.renderer->resize(REPLAY_CLIENT_WIDTH, REPLAY_CLIENT_HEIGHT);
    singletons.recording->record(singletons.replay_devices);
}

bool players_own_play() {
    return singletons.best_runs != nullptr;
}

// The menu learns which levels have a best run, at the start and after each write.
void list_best_runs() {
    BestRuns_c& runs = *singletons.best_runs;
    if (runs.written() == singletons.best_runs_listed)
        return;
    singletons.best_runs_listed = runs.written();
    std::vector<bool> kept(LEVEL_COUNT, false);
    for (int32_t level = 0; level < LEVEL_COUNT; ++level)
        kept[static_cast<size_t>(level)] = runs.has_run(level);
    singletons.game->set_best_runs(std::move(kept));
}

// The menu asked for a best run: it plays, or the menu says why it cannot.
void start_watching() {
    Game_c& game = *singletons.game;
    const int32_t level = game.take_watch_request();
    if (level < 0)
        return;
    Replay run;
    std::string error;
    if (!singletons.best_runs->load(level, run, error)) {
        std::fprintf(stderr, "Best run not played: %s\n", error.c_str());
        game.set_menu_notice("Best run not played: " + error);
        return;
    }
    singletons.watch = std::make_unique<BestRunWatch_c>(run, game);
}

// A frame of the player's own play: his devices, or a watched run's.
// Returns the frame's timing.
ReplayFrameTiming feed_players_frame(float dt_ms) {
    const InputDeviceState& live = *input_device_state();
    ReplayFrameTiming timing{frame_micros(dt_ms), singletons.renderer->pixel_width,
                             singletons.renderer->pixel_height};
    if (singletons.watch == nullptr) {
        singletons.replay_devices = live;
        if (singletons.bot != SimBot::Idle && singletons.game->state() == GameState::Play) {
            drive_bot(singletons.bot, *singletons.game, singletons.replay_devices,
                      singletons.bot_frames++, *singletons.play_bot, singletons.novice_bot.get());
            // Escape and Space stay the player's: back to the menu, and on
            // after the level ends.
            singletons.replay_devices.set_key(KEY_ESCAPE, live.key(KEY_ESCAPE) != 0);
            singletons.replay_devices.set_key(KEY_SPACE, live.key(KEY_SPACE) != 0);
        }
        return timing;
    }
    Game_c& game = *singletons.game;
    const bool escape = live.key(KEY_ESCAPE) != 0;
    if (!singletons.watch->before_update(game, escape, singletons.replay_devices, timing)) {
        singletons.watch.reset();
        game.stop_watching();
        singletons.replay_devices = replay_rest_state();
        singletons.renderer->resize(shell.window->drawable_width, shell.window->drawable_height);
        return ReplayFrameTiming{frame_micros(dt_ms), 0, 0};
    }
    // The run's view, as it aimed through it.
    take_frame_view(*singletons.renderer, timing);
    return timing;
}

// After the update of the player's own frame.
void end_players_frame(const ReplayFrameTiming& timing) {
    Game_c& game = *singletons.game;
    singletons.best_runs->after_update(game, singletons.replay_devices, timing);
    if (singletons.watch == nullptr)
        start_watching();
    singletons.ghosts->after_update(game);
    list_best_runs();
}

// Once the level is left the recording is written and the view is the window's again.
void end_recording_frame() {
    if (!recording_now())
        return;
    singletons.recording->after_update(*singletons.game);
    if (!recording_now())
        singletons.renderer->resize(shell.window->drawable_width, shell.window->drawable_height);
}

// One recorded frame's devices; when the recording has played out, the live
// devices from then on and the view back to the window's own size. True in
// the frame it plays out.
bool feed_replay_frame() {
    const bool was_playing = singletons.replay->playing();
    if (singletons.replay->next_frame(*singletons.game, singletons.replay_devices))
        return false;
    singletons.replay_devices = *input_device_state();
    if (!was_playing)
        return false;
    singletons.renderer->resize(shell.window->drawable_width, shell.window->drawable_height);
    // A best run played out: the player goes on with his own controls.
    singletons.game->stop_watching();
    // Where the recording left the level, for the player and for scripts.
    const PlayObjectives& outcome = singletons.game->session().objectives();
    std::fprintf(stderr, "Replay of level %d played out: %s\n",
                 static_cast<int>(singletons.replay->recording().level),
                 outcome.won ? "won" : (outcome.lost ? "lost" : "still in play"));
    return true;
}

// A frame of a recording of the player's own play: its length, in its view.
float live_replay_frame() {
    const ReplayFrameTiming& timing = singletons.replay->frame_timing();
    take_frame_view(*singletons.renderer, timing);
    return frame_seconds(timing.micros);
}

// The recording has played out: the figures, and the end of the run.
void finish_timedemo() {
    const TimedemoClock_c& clock = *singletons.timedemo;
    const TimedemoFigures figures = summarise_timedemo(clock.frames(), clock.wall_seconds());
    const std::string line =
        app_options.timedemo_json ? timedemo_json(figures) : timedemo_text(figures);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    if (app_options.frame_times_path != nullptr &&
        !write_frame_times(app_options.frame_times_path, clock.frames())) {
        std::fprintf(stderr, "Frame times not written: %s\n", app_options.frame_times_path);
        shell.exit_code = 1;
    }
    request_quit(shell.window);
}

// As the runner does between frames: the job thread's rooms arrive before
// the next frame, and frames come no faster than 60 a second (a timedemo's
// as fast as they can).
void finish_replay_frame(std::chrono::steady_clock::time_point frame_start) {
    while (singletons.game->jobs().pending() > 0)
        std::this_thread::yield();
    if (singletons.timedemo != nullptr)
        return;
    const auto frame = std::chrono::duration<float>(REPLAY_FRAME_SECONDS);
    std::this_thread::sleep_until(
        frame_start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame));
}

void update_title_statistics(float dt_ms) {
    shell.title_time_ms += dt_ms;
    shell.title_frames += 1;
    if (shell.title_time_ms > 1000.0f) {
        if (singletons.renderer->is_windowed()) {
            char title[128];
            int fps = static_cast<int>(static_cast<float>(shell.title_frames) * 1000.0f /
                                       shell.title_time_ms);
            std::snprintf(title, sizeof(title), "%s - FPS: %d - frame time: %.1fms",
                          singletons.game->title(), fps,
                          shell.title_time_ms / static_cast<float>(shell.title_frames));
            set_window_title(shell.window, title);
        }
        shell.title_time_ms = 0.0f;
        shell.title_frames = 0;
    }
}

// What the menu changed reaches the options a re-created window starts its
// game from (Alt+Enter), and the settings file when it changes.
void keep_run_settings() {
    carry_settings_into_options(app_options, singletons.game->services().key_bindings);
    keep_user_settings(current_settings(app_options.key_bindings, shell.full_screen_request == 1),
                       false);
}

} // namespace

bool app_init(GlWindow_c* window, int32_t* keys) {
    shell.window = window;
    shell.keys = keys;

    singletons.task_manager =
        std::make_unique<TaskManager_c>(app_options.worker_threads, TASK_RING_CAPACITY);
    singletons.graphics = std::make_unique<GlBackend_c>();
    singletons.graphics->set_viewport(window->drawable_width, window->drawable_height);
    TextureGenerator_c::publish_labels(app_options.overlay());
    singletons.renderer = std::make_unique<Renderer_c>(*singletons.graphics, app_options.overlay());
    GameServices services;
    services.renderer = singletons.renderer.get();
    services.tasks = singletons.task_manager.get();
    fill_from_options(services, app_options);
    // A recorded run playing back is not the player's win.
    if (app_options.replay_path == nullptr)
        services.progress_path = user_data_path("progress.ini");
    singletons.game = std::make_unique<Game_c>(services);
    singletons.timer = std::make_unique<Timer_c>();
    singletons.music = std::make_unique<MusicPlayer_c>();
    singletons.game->set_music(singletons.music.get());

    singletons.renderer->set_view_defaults();
    singletons.renderer->set_windowed(window->full_screen_mode == 0);
    init_input_devices(window);
    singletons.renderer->text_printer.set_font_texture(18);
    if (!singletons.renderer->is_windowed())
        show_mouse_cursor(false);
    FrameProfiler::init(app_options.worker_threads + 4);
    singletons.game->start();
    open_replay(*singletons.game);
    const LevelText file_level{app_options.level_file_text, app_options.level_file_size};
    if (app_options.record_path != nullptr && singletons.replay == nullptr)
        singletons.recording =
            std::make_unique<GameRecording_c>(app_options.record_path, file_level);
    // A recording played or made is not the player's own play: it keeps no best run.
    if (singletons.replay == nullptr && singletons.recording == nullptr &&
        app_options.replay_path == nullptr && app_options.timedemo_path == nullptr) {
        singletons.best_runs = std::make_unique<BestRuns_c>(user_data_path("best"), file_level);
        singletons.ghosts = std::make_unique<GhostKeeper_c>(*singletons.best_runs, file_level);
        if (app_options.bot_name != nullptr &&
            !sim_bot_from_name(app_options.bot_name, singletons.bot))
            std::fprintf(stderr, "No bot called %s: the player plays\n", app_options.bot_name);
        singletons.play_bot = std::make_unique<PlayBot_c>();
        singletons.novice_bot = std::make_unique<NoviceBot_c>(1u);
        list_best_runs();
    }
    singletons.input = std::make_unique<Input_c>(&singletons.replay_devices, show_mouse_cursor);
    singletons.game->set_input(singletons.input.get());
    return true;
}

void app_window_changed(GlWindow_c* window) {
    shell.window = window;
    shell.maximised = false;
    shell.title_time_ms = 0.0f;
    shell.title_frames = 0;
    singletons.graphics->set_viewport(window->drawable_width, window->drawable_height);
    singletons.renderer->forget_last_picture();
    singletons.renderer->set_windowed(window->full_screen_mode == 0);
    if (!singletons.renderer->is_windowed())
        show_mouse_cursor(false);
}

void app_viewport(int width, int height) {
    if (singletons.graphics)
        singletons.graphics->set_viewport(width, height);
    if (singletons.renderer)
        singletons.renderer->forget_last_picture();
}

void app_resize(int width, int height) {
    if (singletons.renderer && !replay_playing() && !recording_now() && singletons.watch == nullptr)
        singletons.renderer->resize(width, height);
}

void app_update(uint32_t) {
    if (!singletons.game->running())
        request_quit(shell.window);
    // F2 switches between the normal and the maximised window, once per press;
    // in full screen it does nothing (whichever mode the run started in).
    if (shell.window->full_screen_mode == 1)
        return;
    if (shell.keys[WINDOW_KEY_F2] != 0) {
        if (shell.toggle_armed) {
            set_window_maximised(shell.window, !shell.maximised);
            shell.maximised = !shell.maximised;
            shell.toggle_armed = false;
        }
    } else {
        shell.toggle_armed = true;
    }
}

bool app_frame() {
    Renderer_c& renderer = *singletons.renderer;
    float dt_ms = static_cast<float>(singletons.timer->elapsed_ms());
    singletons.timer->reset();

    FrameProfiler::end_frame();
    FrameProfiler::begin_frame();
    int main_lane = FrameProfiler::main_lane();
    TimedemoClock_c* timedemo = singletons.timedemo.get();
    if (timedemo != nullptr)
        timedemo->frame_begins();
    poll_input_devices();
    const bool replaying = replay_playing();
    const auto frame_start = std::chrono::steady_clock::now();
    if (singletons.replay != nullptr && feed_replay_frame() && timedemo != nullptr) {
        finish_timedemo();
        return false;
    }
    if (singletons.recording != nullptr)
        feed_recording_frame();
    ReplayFrameTiming players_timing;
    if (players_own_play())
        players_timing = feed_players_frame(dt_ms);
    // A recorded frame is a 60th of a second, as the runner and a replay run
    // it; the player's frames are whole microseconds, as his recordings keep them.
    const bool fixed_frames = replaying || recording_now();
    float frame_dt = frame_seconds(frame_micros(dt_ms));
    if (fixed_frames)
        frame_dt = REPLAY_FRAME_SECONDS;
    else if (singletons.watch != nullptr)
        frame_dt = frame_seconds(players_timing.micros); // the watched run's own frame
    if (replaying && singletons.replay->recording().live)
        frame_dt = live_replay_frame();
    singletons.game->update(frame_dt);
    end_recording_frame();
    if (players_own_play())
        end_players_frame(players_timing);
    FrameProfiler::mark(main_lane, 0x0000FF);
    if (timedemo != nullptr)
        timedemo->update_done();
    singletons.game->draw();
    FrameProfiler::mark(main_lane, 0x00FF00);
    FrameProfiler::draw_bars(renderer);
    if (timedemo != nullptr)
        timedemo->draw_done();

    const bool drawn = renderer.present();
    renderer.end_frame();
    FrameProfiler::mark(main_lane, 0xFF0000);
    if (timedemo != nullptr)
        timedemo->submit_done();

    // Every task of the frame has finished before the next frame begins.
    singletons.task_manager->drain();
    if (fixed_frames)
        finish_replay_frame(frame_start);
    if (singletons.watch != nullptr)
        singletons.watch->finish_frame(*singletons.game);
    if (singletons.game->session().debug_switches().finish_gl) {
        singletons.graphics->finish();
        FrameProfiler::mark(main_lane, 0xFF007F);
    }

    if (app_options.overlay())
        update_title_statistics(dt_ms);
    // A watched run plays with its own controls: they are not the player's settings.
    if (!singletons.game->watching())
        keep_run_settings();
    FrameProfiler::mark(main_lane, 0x00FFFF);
    if (timedemo != nullptr)
        timedemo->frame_ends();
    return drawn;
}

void app_shutdown() {
    if (singletons.recording != nullptr)
        singletons.recording->finish(*singletons.game);
    singletons.game->shutdown();
    shutdown_input_devices();
    // Released in reverse order of creation, while the GL context still exists.
    singletons.input.reset();
    singletons.watch.reset();
    singletons.ghosts.reset();
    singletons.best_runs.reset();
    singletons.timedemo.reset();
    singletons.recording.reset();
    singletons.replay.reset();
    singletons.music.reset();
    singletons.timer.reset();
    singletons.game.reset();
    singletons.renderer.reset();
    singletons.graphics.reset();
    singletons.task_manager.reset();
}
