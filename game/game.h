// The game object: which screen shows, the fade between screens, the menu,
// the current level with its rooms and hero, the objective state, the camera
// target and the mouse cursor. The shell calls `update` once per frame with
// the frame time, then `draw`, which only batches primitives.
//
// Data flows one way through a frame: input is read at the top of `update`;
// play runs fixed steps whose room and pair phases are tasks on the workers,
// each phase drained before the next; `draw` batches; the renderer replays.
// Actors reach the game only through the WorldContext_c it implements: the
// queue operations, kill counting, the exit and sounds are safe from worker
// tasks; everything else here is main-thread only. The job thread builds and
// disposes rooms and generates textures; it hands them back through the room
// set's and the texture cache's own locks.
#pragma once

#include "actors/world_context.h"
#include "audio/sound_player.h"
#include "game/game_state.h"
#include "game/menu.h"
#include "game/menu_host.h"
#include "game/pending_queues.h"
#include "game/screen_fade.h"
#include "game/step_clock.h"
#include "texgen/job_thread.h"
#include "world/level_table.h"
#include "world/room_set.h"
#include "world/world_step.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <utility>
#include <vector>

class Character_c;
class Input_c;
class MusicPlayer_c;
class Renderer_c;
class TaskManager_c;

// What the game runs on. The music player may be missing (the headless
// runner); the sound player is the game's own.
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
};

class Game_c final : public MenuHost_c, public WorldContext_c {
  public:
    explicit Game_c(const GameServices& services);
    ~Game_c() override;
    Game_c(const Game_c&) = delete;
    Game_c& operator=(const Game_c&) = delete;

    // Once, after construction: starts the sound, queues the start textures
    // and sets the first screen.
    void start();
    // At tear-down: stops the sound and the job thread.
    void shutdown();
    void update(float dt);
    void draw();

    // --- play (game/play_update.cpp) ---
    void start_level();
    void play_update(float dt);
    void update_view(bool manage_rooms);
    // The overlay build's debug keys (game/debug_keys.cpp); true when F3
    // asks for a single step this frame.
    bool handle_debug_keys();
    // One fixed step of the world and the play around it (game/play_step.cpp).
    void step_world(bool single_step);

    // --- MenuHost_c ---
    void set_target(GameState state) override { target_state = state; }
    void set_level_index(int index) override { level_index = index; }
    void set_resume(bool on) override { resume = on; }
    void set_cursor_texture(int texture) override { cursor_texture = texture; }
    void play_menu_song() override;
    const char* music_status() const override;

    // --- WorldContext_c ---
    void queue_moving_object(Object_c* object) override { pending.moving.push(object); }
    void queue_static_object(Object_c* object) override { pending.statics.push(object); }
    void queue_blast(const BlastRecord& blast) override { pending.blasts.push(blast); }
    void add_kills(int count) override { kills.fetch_add(count, std::memory_order_relaxed); }
    bool player_acted() const override { return player_has_acted; }
    bool exit_open() const override { return exit_is_open; }
    int32_t level_flags() const override { return static_cast<int32_t>(objective_flags); }
    bool debug_mode() const override { return debug; }
    HeroSnapshot hero() const override { return hero_snapshot; }
    void hero_reached_exit() override { exit_reached.store(true, std::memory_order_relaxed); }
    void play_sound(int effect, float threshold, float strength) override;

    // --- state, public as the screens and tests read it ---
    GameServices services;
    int32_t cursor_texture = 13;
    bool running = true;
    const char* title = "Fezzle Fighter";
    SoundPlayer_c sound;
    bool not_started = true;
    JobThread_c jobs;
    RoomSet_c room_set; // after `jobs`: its jobs point at it
    WorldStep_c world_step;
    int32_t drawn_frames = 0;
    StepClock step_clock;
    bool extra_slow = false;
    bool slow_motion = false;
    bool paused = false;
    float camera_target[2] = {0.0f, 0.0f};
    Vec3 view_min;
    Vec3 view_max;
    int32_t visible_rooms = 0;
    Character_c* hero_character = nullptr; // lives in a room as long as the level
    GameState state = GameState::None;
    GameState target_state = GameState::None;
    Menu_c menu;
    bool resume = false;
    LevelTable level_table;
    LevelText level_text;
    int32_t level_index = -1;
    ScreenFade fade;
    float screen_time = 5.0f;
    float title_duration = 5.0f;
    float story_time = 60.0f;
    float story_duration = 60.0f;
    float previous_mouse[2] = {0.0f, 0.0f};
    float mouse[2] = {0.0f, 0.0f};
    float cursor_size = 0.4f;
    float cursor_hotspot[2] = {0.1f, 0.01f};
    float background_scroll[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    float view_zoom = 0.0f;
    float level_time = 0.0f;
    bool won = false;
    bool lost = false;
    float time_limit = -1.0f;
    uint32_t objective_flags = 0;
    bool exit_is_open = false;
    int32_t kill_target = 0;
    std::atomic<int32_t> kills{0};
    bool player_has_acted = false;
    // Debug switches of the overlay build.
    bool debug = false;
    bool finish_gl = false; // glFinish after the replay (F9)
    int32_t collision_pairs = 0;
    float cloud_countdown = 0.0f;

  private:
    void apply_state_change();
    void request_texture(int32_t number);
    void release_texture(int32_t number);
    void draw_veil();
    void draw_cursor();
    void play_draw();
    void draw_end_texts();
    void draw_hud();
    void draw_debug_overlay();
    void drain_pending_queues();
    void discard_pending_queues();
    void gather_controls();
    void apply_exit_reached();
    void check_objectives();
    void take_hero_snapshot();

    PendingQueues pending;
    std::vector<BlastRecord> blast_scratch;
    std::vector<Object_c*> object_scratch;
    HeroSnapshot hero_snapshot;
    std::atomic<bool> exit_reached{false};
};
