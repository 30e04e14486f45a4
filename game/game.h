// The game object: which screen shows, the fade between screens, the menu,
// the title and the story, and the mouse cursor; the level in play is its
// play session's (game/play/play_session.h), which the Play screen updates
// and draws. The shell calls `update` once per frame with the frame time,
// then `draw`, which only batches primitives.
//
// Data flows one way through a frame: input, the pointer included, is read
// once at the top of `update`;
// the current screen updates (play runs fixed steps whose phases are tasks on
// the workers); `draw` batches; the renderer replays. Main thread only; the
// background queue, which the game owns and alone stops, generates textures
// and builds rooms and hands them back through the texture cache's and the
// room set's own locks.
#pragma once

#include "audio/sound_player.h"
#include "game/game_services.h"
#include "game/game_state.h"
#include "game/menu.h"
#include "game/menu_host.h"
#include "game/play/ghost_track.h"
#include "game/play/play_session.h"
#include "game/progress_store.h"
#include "game/screen_fade.h"
#include "game/texture_requests.h"
#include "tasks/background_queue.h"

#include <cstdint>
#include <memory>
#include <vector>

class Game_c final : public MenuHost_c {
  public:
    explicit Game_c(const GameServices& services);
    ~Game_c();
    Game_c(const Game_c&) = delete;
    Game_c& operator=(const Game_c&) = delete;

    // Once, after construction: starts the sound, queues the start textures
    // and sets the first screen.
    void start();
    // At tear-down: stops the sound and the background queue.
    void shutdown();
    void update(float dt);
    void draw();

    // --- MenuHost_c ---
    void set_target(GameState state) override { target_state_ = state; }
    void set_level_index(int index) override { play.set_level_index(index); }
    void set_resume(bool on) override { resume = on; }
    void set_cursor_texture(int texture) override { cursor_texture = texture; }
    void play_menu_song() override;
    const char* music_status() const override;
    KeyBindings& key_bindings() override { return services_.key_bindings; }
    void watch_best_run(int level_index) override { watch_request = level_index; }

    // --- the app's hand-overs after start-up ---
    void set_input(Input_c* input) { services_.input = input; }
    void set_music(MusicPlayer_c* music) { services_.music = music; }

    // --- reading (the app, the headless runner, tests) ---
    GameState state() const { return state_; }
    GameState target_state() const { return target_state_; }
    bool running() const { return running_; }
    const char* title() const { return "Fezzle Fighter"; }
    const GameServices& services() const { return services_; }
    const Menu_c& menu() const { return menu_; }
    const BackgroundQueue_c& jobs() const { return background; }
    const PlaySession_c& session() const { return play; }
    const Progress_c& progress() const { return progress_.records(); }
    // The level just won beat its best time (or was won for the first time).
    bool new_best_time() const { return new_best; }
    // Counts the wins recorded into the progress (new_best_time tells of the last).
    int64_t wins_recorded() const { return wins_recorded_; }
    // The session's named set-ups (tests, the headless runner).
    PlaySession_c& session() { return play; }

    // --- setting up a scenario (tests) ---
    // Straight onto the Play screen without the start screens or a level start.
    void show_play_screen();
    // Level `level` from its start, as in a game just started with the random
    // numbers seeded from `seed`: the next update switches to the Play screen
    // at once and starts it. The runner, a replay and a recording all begin
    // here, so a recorded level plays back as it was played.
    void begin_level_afresh(int32_t level, uint32_t seed);
    // A recorded frame of the player's own play: the next updates take in
    // exactly the rooms of `rooms` (null: every room built since the last
    // update, as play and the runner do). The vector must outlive its use.
    void take_only_rooms(const std::vector<int32_t>* rooms) { frame_rooms = rooms; }
    // The menu asked to continue the level in play, not to start one.
    bool resume_requested() const { return resume; }
    // The HUD's pulse clock (the end texts breathe and low health throbs by it).
    void set_pulse_seconds(float seconds) { pulse_seconds = seconds; }
    // --- best runs (the app keeps them) ---
    // The level whose best run the menu asked to watch since the last call, or -1.
    int32_t take_watch_request() {
        const int32_t level = watch_request;
        watch_request = -1;
        return level;
    }
    // Which levels have a best run, indexed like the level titles.
    void set_best_runs(std::vector<bool> kept) { menu_.set_best_runs(std::move(kept)); }
    // While a best run plays back: the HUD says so, its win is not the
    // player's, and the play reads the controls and builds the rooms at the
    // texture quality it was recorded with. Off: the player's own again.
    // `from_menu`: the HUD says how to leave it ("-replay" has no way back).
    void start_watching(const KeyBindings& bindings, int32_t quality, bool from_menu);
    void stop_watching();
    bool watching() const { return watching_; }
    // Back to the menu from a best run played back (or out).
    void leave_for_menu();
    // The ghost of the level in play (null: none), drawn at the step the
    // level has reached.
    void set_ghost(std::shared_ptr<const GhostTrack_c> track) { ghost = std::move(track); }
    const GhostTrack_c* ghost_track() const { return ghost.get(); }
    // A line for the player on the menu's main page (see Menu_c::set_notice).
    void set_menu_notice(std::string text) { menu_.set_notice(std::move(text)); }

  private:
    void apply_state_change();
    void apply_play_requests(const PlayRequests& requests);
    // At the step a level is won: its time goes into the progress.
    void record_win();
    void show_progress_in_menu();
    void read_pointer();
    void draw_veil();
    void draw_cursor();
    // The Play screen (game/play/play_draw.h).
    void draw_play_screen();

    GameServices services_;
    SoundPlayer_c sound;
    BackgroundQueue_c background;
    // After the queue: each withdraws its kind of job from it as it goes.
    TextureRequests_c textures;
    PlaySession_c play;
    bool running_ = true;
    bool not_started = true;
    GameState state_ = GameState::None;
    GameState target_state_ = GameState::None;
    Menu_c menu_;
    bool resume = false;
    ScreenFade fade;
    float title_countdown = 5.0f; // seconds the title has left
    float title_duration = 5.0f;
    float pulse_seconds = 5.0f; // the Play screen's pulse clock (PlayScreen)
    float story_time = 60.0f;
    float story_duration = 60.0f;
    int32_t cursor_texture = 13;
    // The pointer in view units as this frame's devices have it (the cursor
    // is drawn there), and as the frame before had it: the one the play aims
    // by (see read_pointer).
    float pointer[2] = {0.0f, 0.0f};
    float play_pointer[2] = {0.0f, 0.0f};
    float cursor_size = 0.4f;
    float cursor_hotspot[2] = {0.1f, 0.01f};
    int32_t drawn_frames = 0; // Play screen draws, for the overlay
    ProgressStore_c progress_;
    bool win_recorded = false;      // the current win is in the progress
    bool level_start_asked = false; // the play update asked for a level start
    const std::vector<int32_t>* frame_rooms = nullptr;
    bool new_best = false;
    int64_t wins_recorded_ = 0;
    int32_t watch_request = -1;
    bool watching_ = false;
    KeyBindings player_bindings; // kept while a best run plays back
    int32_t watch_quality = 2;
    bool watch_from_menu = false;
    std::shared_ptr<const GhostTrack_c> ghost;
};
