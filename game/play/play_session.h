// The level in play: its text and number, its rooms, the hero, the objectives
// and the level clock, the fixed-step clock with pause and slow motion, the
// hero's controls, the view (play_view.h) and the rooms kept around it, the queues
// through which the world grows during a step, and the world step itself.
// The game object owns one session for the whole run and shows it on the
// Play screen; every other screen leaves it standing.
//
// Data flows one way through a frame: the game hands `update` the frame time
// and the pointer; the session reads the input, runs fixed steps whose room and
// pair phases are tasks on the workers (world/world_step.h), and says in its
// result what the screens around it should do. The HUD, the debug overlay,
// the headless runner and the tests read it through the const accessors
// (the Play screen draws it whole from them: game/play/play_draw.h);
// what they may set up goes through the named methods at the end.
//
// Threads: actors reach the session only through the WorldContext_c it
// implements; the queue operations, kill counting, the exit and sounds are
// safe from worker tasks; everything else is main-thread only. The job
// thread builds and disposes of the rooms through the room set's own lock.
#pragma once

#include "actors/world_context.h"
#include "game/play/pending_queues.h"
#include "game/play/play_objectives.h"
#include "game/play/play_view.h"
#include "game/play/step_clock.h"
#include "world/level_table.h"
#include "world/room_set.h"
#include "world/world_step.h"

#include <cstdint>
#include <optional>
#include <vector>

class Character_c;
class BackgroundQueue_c;
class Renderer_c;
class SoundPlayer_c;
class TextureRequests_c;
struct GameServices;

// The overlay build's switches, flipped by its debug keys.
struct DebugSwitches {
    bool debug = false;      // F1: debug view, free camera, no clock
    bool extra_slow = false; // F4 held: time at 0.4 on top of slow motion
    bool finish_gl = false;  // F9: glFinish after the replay
};

// What one play update asks of the screens around it.
struct PlayRequests {
    bool to_menu = false;          // leave for the menu
    bool resume_available = false; // ... offering "Resume" there
    // Start the level of `level_index()` at the end of the game's update,
    // where a new game starts its first level (Space after an end).
    bool start_level = false;
    // The hero's weapon as the mouse cursor; unset when the update did not get that far.
    std::optional<int32_t> cursor_texture;
    float screen_seconds = 0.0f; // time the Play screen's own clock moves on
};

class PlaySession_c final : public WorldContext_c {
  public:
    // `services` is the game's own record, read as it changes; the job thread
    // builds the rooms, `textures` regenerates the clouds and the actors'
    // sounds go to `sound`, the game's own player.
    PlaySession_c(const GameServices& services, BackgroundQueue_c& jobs,
                  TextureRequests_c& textures, SoundPlayer_c& sound);
    ~PlaySession_c() override;
    PlaySession_c(const PlaySession_c&) = delete;
    PlaySession_c& operator=(const PlaySession_c&) = delete;

    // --- the game's calls (main thread) ---
    // Entering the Play screen: continues the level when `resume`, starts
    // the level chosen last otherwise.
    void enter(bool resume);
    // Starts the level of `level_index()` afresh. Every start is the same
    // start, whatever was played before it in this run: the random numbers
    // drawn again from the game's seed, the view, the step clock and the
    // pause as a new game has them. So a level played after others, or after
    // a death, plays back from a new game (a best run, its ghost).
    void restart_level();
    // Counts the level starts; the app sees a new attempt begin by it.
    int64_t level_starts() const { return level_starts_; }
    // World steps since the level started (paused ones too): where a ghost
    // of the level's best run stands.
    int64_t steps_since_start() const { return steps_since_start_; }
    // One Play screen update of `dt` seconds; `mouse` is where the pointer
    // is in view units.
    PlayRequests update(float dt, const float mouse[2]);
    // Every frame, whatever the screen: rooms built since the last frame
    // arrive first, retired ones are disposed of last.
    void take_built_rooms() { room_set.take_built_rooms(); }
    // ... or, for a recorded frame, exactly the rooms it took.
    void take_built_rooms(const int32_t* wanted, size_t count) {
        room_set.take_built_rooms(wanted, count);
    }
    void request_dispose() { room_set.request_dispose(); }
    // The texture quality rooms built from now on grow their plants for.
    void set_texture_quality(int32_t quality) { room_set.set_texture_quality(quality); }
    // Every frame, whatever the screen: the view's zoom eases (PlayView::end_frame).
    void end_view_frame(float dt);
    // The level the next start plays: 0 is the "-l" file, 1 ... 20 the built-in levels.
    void set_level_index(int32_t index) { level_index_ = index; }
    // The camera, the zoom, the pointer and slow motion as a new game has
    // them: what decides which rooms run must not carry over from a level
    // played before into one that is recorded or played back.
    void reset_view();
    // The "-l" file's text, read again at every level start.
    void set_file_level(const LevelText& text) { file_level = text; }

    // --- parts of the update, public for the tests ---
    // Starts the level of `level_index`: objectives read, the old rooms
    // retired, the hero's room requested.
    void start_level();
    // The active rectangle from the view; with `manage_rooms`, the rooms'
    // visibility and the builds of the rooms around the visible ones.
    void update_view(bool manage_rooms);
    // The overlay build's debug keys (game/play/debug_keys.cpp); true when
    // F3 asks for a single step this frame.
    bool handle_debug_keys();
    // Points the session at the hero once his room has arrived.
    void look_for_hero();

    // --- reading (HUD, overlay, runner, tests) ---
    const RoomSet_c& rooms() const { return room_set; }
    const Character_c* hero_character() const { return hero_; }
    // The same hero, for a test that fights or kills him.
    Character_c* hero_character() { return hero_; }
    // Draws the hero where the Play screen finds no room drawing him: he
    // lives in a room, and the session only points at him.
    void draw_hero(Renderer_c& renderer) const;
    const PlayObjectives& objectives() const { return objectives_; }
    const StepClock& step_clock() const { return step_clock_; }
    bool paused() const { return paused_; }
    // Control held this frame: the world runs at 0.4 of real time.
    bool slowed() const { return slow_motion; }
    const DebugSwitches& debug_switches() const { return debug_; }
    bool moving_pairs() const { return world_step.tests_moving_pairs(); }
    int32_t collision_pairs() const { return collision_pairs_; }
    int32_t level_index() const { return level_index_; }
    const LevelText& level_text() const { return level_text_; }
    // The middle of the level's exit cell; false for a level without one.
    bool exit_centre(Vec3& centre) const {
        centre = exit_centre_;
        return has_exit_;
    }
    const PlayView& view() const { return view_; }
    int32_t visible_rooms() const { return visible_rooms_; }
    const Vec3& view_min() const { return view_min_; }
    const Vec3& view_max() const { return view_max_; }
    const float (&background_scroll() const)[4][2] { return background_scroll_; }

    // --- setting up a scenario (tests, the headless runner) ---
    void set_kills(int32_t kills) { objectives_.kills.store(kills, std::memory_order_relaxed); }
    void set_level_time(float seconds) { objectives_.level_time = seconds; }
    void set_time_limit(float seconds) { objectives_.time_limit = seconds; }
    // The level's outcome, as a test wants it or as the runner ends a level.
    void set_won(bool won) { objectives_.won = won; }
    void set_lost(bool lost) { objectives_.lost = lost; }
    void set_paused(bool paused) { paused_ = paused; }
    // As the last view update would have found it.
    void set_visible_rooms(int32_t count) { visible_rooms_ = count; }
    // The figures the overlay's first line shows.
    void set_step_statistics(float frame_dt, int steps_run, int steps_wanted, int32_t pairs) {
        step_clock_.frame_dt = frame_dt;
        step_clock_.steps_run = steps_run;
        step_clock_.steps_wanted = steps_wanted;
        collision_pairs_ = pairs;
    }

    // --- WorldContext_c ---
    void queue_moving_object(Object_c* object) override { pending.moving.push(object); }
    void queue_static_object(Object_c* object) override { pending.statics.push(object); }
    void queue_blast(const BlastRecord& blast) override { pending.blasts.push(blast); }
    void add_kills(int count) override {
        objectives_.kills.fetch_add(count, std::memory_order_relaxed);
    }
    bool player_acted() const override { return objectives_.player_acted; }
    bool exit_open() const override { return objectives_.exit_open; }
    int32_t level_flags() const override { return static_cast<int32_t>(objectives_.flags); }
    bool debug_mode() const override { return debug_.debug; }
    HeroSnapshot hero() const override { return hero_snapshot; }
    PlayerView player_view() const override { return screen_view; }
    void hero_reached_exit() override {
        objectives_.exit_reached.store(true, std::memory_order_relaxed);
    }
    void play_sound(int effect, float threshold, float strength) override;

  private:
    void drain_pending_queues();
    void discard_pending_queues();
    void regenerate_clouds(float dt);
    // One fixed step of the world and the play around it (game/play/play_step.cpp).
    void step_world(bool single_step);
    void gather_controls();
    void apply_exit_reached();
    void check_objectives();
    void take_hero_snapshot();

    const GameServices& services;
    SoundPlayer_c& sound;
    TextureRequests_c& textures;

    LevelTable level_table;
    LevelText file_level;
    LevelText level_text_;
    int32_t level_index_ = -1;
    int64_t level_starts_ = 0;
    int64_t steps_since_start_ = 0;
    PlayObjectives objectives_;
    Character_c* hero_ = nullptr; // lives in a room as long as the level
    HeroSnapshot hero_snapshot;
    Vec3 exit_centre_; // read from the grid at level start
    bool has_exit_ = false;
    PlayerView screen_view; // taken with the snapshot: what the screen shows

    StepClock step_clock_;
    bool slow_motion = false;
    bool paused_ = false;
    DebugSwitches debug_;
    int32_t collision_pairs_ = 0;

    PlayView view_;
    Vec3 view_min_;
    Vec3 view_max_;
    int32_t visible_rooms_ = 0;
    float background_scroll_[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    float cloud_countdown = 0.0f;
    float mouse[2] = {0.0f, 0.0f};
    float previous_mouse[2] = {0.0f, 0.0f};
    bool weapon_latch = false; // the weapon button was down last step (each hero starts free)

    // The queues before the rooms: objects in a room may still hold the
    // session as their world while the set lets go of them.
    PendingQueues pending;
    std::vector<BlastRecord> blast_scratch;
    std::vector<Object_c*> object_scratch;
    RoomSet_c room_set;
    WorldStep_c world_step;
};
