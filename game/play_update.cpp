// The Play screen's update: level start, controls, the fixed-step loop,
// objectives, the queues of new objects and the rooms around the view.
#include "app/app_options.h"
#include "game/game.h"

#include "actors/character.h"
#include "audio/music_player.h"
#include "game/settings.h"
#include "input/input.h"
#include "render/renderer.h"
#include "texgen/texture_table.h"
#include "world/level_grid.h"
#include "world/level_parser.h"

#include <memory>

namespace {

constexpr int32_t BUILTIN_LEVEL_COUNT = 20;
constexpr float CLOUD_REGENERATION_SECONDS = 0.015f;
constexpr int32_t SOUND_SURVIVED = 1;
constexpr int32_t SOUND_CHASE_LOST = 2;

} // namespace

// Everything from the last level is reset before the new level text reaches room_set. The time
// limit of -1 is replaced straight away by the objective's seconds.
void Game_c::start_level() {
    refresh_file_level(level_table,
                       LevelText{app_options.level_file_text, app_options.level_file_size});
    level_text = ::level_text(level_table, level_index);
    won = lost = false;
    time_limit = -1.0f;
    exit_is_open = false;
    kills.store(0, std::memory_order_relaxed);
    player_has_acted = false;
    exit_reached.store(false, std::memory_order_relaxed);
    // Objects queued by the old level's last steps belong to no room now.
    discard_pending_queues();
    room_set.start_level(level_text);
    // The hero is found again by play_update once his room has been built.
    hero_character = nullptr;
    hero_snapshot = HeroSnapshot{};

    LevelObjective objective = read_objective(level_text);
    objective_flags = objective.flags;
    time_limit = objective.seconds;
    kill_target = objective.kill_target;
    // Survive and chase levels open the exit from the start; on a chase level apply_exit_reached
    // also needs the time limit.
    if (objective_flags & (LEVEL_FLAG_SURVIVE | LEVEL_FLAG_CHASE))
        exit_is_open = true;
    room_set.request_build(find_hero_room(level_text));
}

// The dropped objects are deleted here, because nothing else takes them; clearing the scratch list
// leaves no pointers to deleted objects behind.
void Game_c::discard_pending_queues() {
    pending.blasts.take_all(blast_scratch);
    pending.statics.take_all(object_scratch);
    for (Object_c* object : object_scratch)
        delete object;
    pending.moving.take_all(object_scratch);
    for (Object_c* object : object_scratch)
        delete object;
    object_scratch.clear();
}

// Each object passes into room_set through a unique_ptr, and the scratch list is cleared so it
// keeps no pointers the rooms now own.
void Game_c::drain_pending_queues() {
    pending.blasts.take_all(blast_scratch);
    for (const BlastRecord& blast : blast_scratch)
        room_set.blast(blast);
    pending.statics.take_all(object_scratch);
    for (Object_c* object : object_scratch)
        room_set.place_static_object(std::unique_ptr<Object_c>(object));
    pending.moving.take_all(object_scratch);
    for (Object_c* object : object_scratch)
        room_set.place_moving_object(std::unique_ptr<Object_c>(object));
    object_scratch.clear();
}

void Game_c::play_update(float dt) {
    Input_c& input = *services.input;
    Renderer_c& renderer = *services.renderer;
    if (services.music != nullptr)
        services.music->play(game_song());
    if (room_set.room_count() == 0)
        room_set.request_build(find_hero_room(level_text));

    if (clouds_mode() == CLOUDS_CHANGE_SHAPES) {
        cloud_countdown -= dt;
        if (cloud_countdown <= 0.0f) {
            request_texture(CLOUD_TEXTURE);
            cloud_countdown = CLOUD_REGENERATION_SECONDS;
        }
    }
    for (auto& corner : background_scroll)
        corner[0] += dt * 0.015f;

    // The lookup runs every frame until the hero is found, and the snapshot is taken at once,
    // without waiting for a step.
    if (hero_character == nullptr) {
        hero_character = room_set.find_hero();
        take_hero_snapshot();
    }
    if (input.key_pressed(KEY_P) || input.pad_button_pressed(0, PAD_START))
        paused = !paused;
    // F3 runs one step of exactly 1/60 s, even while paused.
    bool single_step = app_options.overlay() && handle_debug_keys();

    bool hero_dead = hero_character != nullptr && !hero_character->alive;
    // A win moves to the next level index, while a death or a time-out restarts the same one.
    if ((hero_dead || won || lost) && input.key_pressed(KEY_SPACE)) {
        if (won) {
            level_index += 1;
            if (level_index >= BUILTIN_LEVEL_COUNT) {
                target_state = GameState::Menu;
                menu.set_resume_available(false);
                return;
            }
        }
        paused = false;
        start_level();
        camera_target[0] = camera_target[1] = 0.0f;
        renderer.zoom = 0.5f;
        // With dt at zero, the clock adds no time, so the restart frame runs no steps unless it is
        // single-stepping; with hero_dead cleared, no drag starts either.
        dt = 0.0f;
        level_time = 0.0f;
        hero_dead = false;
    }

    bool dragging = hero_dead && input.mouse_button_down(MOUSE_RIGHT);
    if (dragging) {
        float dx = 0.0f, dy = 0.0f;
        input.mouse_motion(&dx, &dy);
        // The camera moves against the mouse motion, 0.05 units for each count.
        renderer.camera_x -= dx * 0.05f;
        renderer.camera_y -= dy * 0.05f;
        update_view(false);
    }
    slow_motion = input.control_down() || input.pad_button_down(0, PAD_LEFT_TRIGGER);
    drain_pending_queues();

    if (input.key_pressed(KEY_ESCAPE) || input.pad_button_down(0, PAD_BACK)) {
        target_state = GameState::Menu;
        menu.set_resume_available(true);
    }

    float step_time = single_step ? STEP_SECONDS : dt;
    step_clock.begin_frame(step_time, slow_motion, extra_slow);
    // screen_time is not slowed by slow motion; it drives the pulsing of the end and pause texts.
    screen_time += step_time;
    while (step_clock.next_step())
        step_world(single_step);
    step_clock.drop_excess();

    if (hero_character != nullptr) {
        const Vec3& head = hero_character->points[PART_HEAD].position;
        camera_target[0] = head.x - renderer.view_width() * 0.5f;
        camera_target[1] = head.y - renderer.view_height() * 0.5f;
        cursor_texture = hero_character->weapon_icon();
    }
    if (kills.load(std::memory_order_relaxed) >= kill_target)
        exit_is_open = true;
    update_view(true);
}

// The exchange clears the flag, so each arrival at the exit is handled once. On a chase level,
// reaching the exit wins only before the time limit; on any other level it wins only once the exit
// is open.
void Game_c::apply_exit_reached() {
    if (!exit_reached.exchange(false, std::memory_order_relaxed))
        return;
    if (objective_flags & LEVEL_FLAG_CHASE) {
        if (level_time < time_limit)
            won = true;
    } else if (exit_is_open) {
        won = true;
    }
}

void Game_c::check_objectives() {
    if (hero_character == nullptr)
        return;
    // The !won test makes the survive sound play only once.
    if ((objective_flags & LEVEL_FLAG_SURVIVE) && level_time > time_limit && !won) {
        play_sound(SOUND_SURVIVED, 0.05f, 0.1f);
        won = true;
    }
    // After a time-out the sound plays once, but the hero is killed again on every later step.
    if ((objective_flags & LEVEL_FLAG_CHASE) && level_time > time_limit) {
        if (!lost) {
            play_sound(SOUND_CHASE_LOST, 0.05f, 0.1f);
            lost = true;
        }
        hero_character->explode_kill();
    }
    bool survive = (objective_flags & LEVEL_FLAG_SURVIVE) != 0;
    // The level clock runs only after the first input, and never after a loss, while paused, with
    // a dead hero or in debug mode. After a win it stops, except on survive levels, where it keeps
    // counting; while paused, single steps do not advance it.
    if (player_has_acted && !lost && !paused && hero_character->alive && (!won || survive) &&
        !debug)
        level_time += STEP_SECONDS;
}

// The rectangle reaches one zoom's share of the view beyond each edge. With zoom 0.5 and w = 16 it
// spans x - 8 to x + 24; outside debug mode, doubling that about its centre at x + 8 gives x - 24
// to x + 40.
void Game_c::update_view(bool manage_rooms) {
    Renderer_c& renderer = *services.renderer;
    float x = renderer.camera_x, y = renderer.camera_y, z = renderer.zoom;
    float w = renderer.view_width(), h = renderer.view_height();
    view_min = Vec3(x - w * z, y - h * z);
    view_max = Vec3(x + w + w * z, y + h + h * z);
    if (!debug) {
        // Rooms exist well beyond the screen: the rectangle doubles about its centre.
        Vec3 centre = (view_min + view_max) * 0.5f;
        Vec3 size = view_max - view_min;
        view_min = centre - size;
        view_max = centre + size;
    }
    if (!manage_rooms)
        return;
    // The visible count set here is what step_world compares with 48 and play_draw with 32.
    visible_rooms = 0;
    for (const RoomHandle& room : room_set.rooms()) {
        room->set_view(view_min, view_max);
        if (!room->visible)
            continue;
        ++visible_rooms;
        int32_t r = room->index;
        // Rooms are indexed 100 to a row. For room 205 this asks for 204, 105, 206 and 305; for
        // room 300 it skips the left neighbour and asks for 200, 301 and 400.
        if (r % 100 != 0)
            room_set.request_build(r - 1);
        if (r >= 100)
            room_set.request_build(r - 100);
        if ((r + 1) % 100 != 0)
            room_set.request_build(r + 1);
        room_set.request_build(r + 100);
    }
}
