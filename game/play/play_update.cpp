// The Play screen's update: the song, the clouds, pause, the debug keys, the
// end of a level and the way on, the fixed-step loop, the view's target and
// the rooms around the view.
#include "game/play/play_session.h"

#include "actors/character.h"
#include "audio/music_player.h"
#include "game/game_services.h"
#include "game/settings.h"
#include "game/texture_requests.h"
#include "input/bound_controls.h"
#include "render/renderer.h"
#include "texgen/texture_table.h"
#include "world/level_grid.h"

namespace {

// Winning the level at index 19 and pressing space leaves for the menu with no resume, because the
// index then reaches this count.
constexpr int32_t BUILTIN_LEVEL_COUNT = 20;
constexpr float CLOUD_REGENERATION_SECONDS = 0.015f;

} // namespace

// The countdown runs on frame time and, at zero or below, asks for a new cloud texture and
// restarts at 0.015 s; with 1/60 s frames (about 0.0167 s) it drops below zero every frame, so a
// request goes out each frame, while at 120 frames a second it goes out every second frame.
void PlaySession_c::regenerate_clouds(float dt) {
    if (clouds_mode() != CLOUDS_CHANGE_SHAPES)
        return;
    cloud_countdown -= dt;
    if (cloud_countdown <= 0.0f) {
        textures.request(CLOUD_TEXTURE);
        cloud_countdown = CLOUD_REGENERATION_SECONDS;
    }
}

// The screen changes are handed back in the returned requests rather than made here: a level start
// or a final win returns at once, before any step runs.
PlayRequests PlaySession_c::update(float dt, const float mouse_at[2]) {
    Input_c& input = *services.input;
    PlayRequests requests;
    mouse[0] = mouse_at[0];
    mouse[1] = mouse_at[1];
    if (services.music != nullptr)
        services.music->play(game_song());
    // With no rooms at all, the room that holds the hero in the level text is built first.
    if (room_set.room_count() == 0)
        room_set.request_build(find_hero_room(level_text_));

    regenerate_clouds(dt);
    for (auto& corner : background_scroll_)
        corner[0] += dt * 0.015f;

    if (hero_ == nullptr)
        look_for_hero();
    const KeyBindings& keys = services.key_bindings;
    if (bound_pressed(input, keys.code(PlayAction::Pause)) ||
        input.pad_button_pressed(0, PAD_START))
        paused_ = !paused_;
    // F3 runs one step of exactly 1/60 s, even while paused.
    bool single_step = services.overlay && handle_debug_keys();

    bool hero_dead = hero_ != nullptr && !hero_->alive();
    // A win moves to the next level index, while a death or a time-out restarts the same index;
    // either way this frame runs no step.
    if ((hero_dead || objectives_.won || objectives_.lost) && input.key_pressed(KEY_SPACE)) {
        if (objectives_.won) {
            level_index_ += 1;
            if (level_index_ >= BUILTIN_LEVEL_COUNT) {
                requests.to_menu = true;
                requests.resume_available = false;
                return requests;
            }
        }
        requests.start_level = true;
        return requests;
    }

    // The drag only works with a dead hero, and step_world skips its glide while the same button
    // is held, so the glide cannot pull the dragged view back; update_view(false) moves the
    // rectangle without touching the rooms.
    bool dragging = hero_dead && input.mouse_button_down(MOUSE_RIGHT);
    if (dragging) {
        float dx = 0.0f, dy = 0.0f;
        input.mouse_motion(&dx, &dy);
        view_.drag(dx, dy);
        update_view(false);
    }
    slow_motion = bound_down(input, keys.code(PlayAction::SlowMotion)) ||
                  input.pad_button_down(0, PAD_LEFT_TRIGGER);
    // Objects queued by earlier steps go into their rooms before this frame's steps run.
    drain_pending_queues();

    // Escape does not return early, so the rest of this frame still steps the world.
    if (input.key_pressed(KEY_ESCAPE) || input.pad_button_down(0, PAD_BACK)) {
        requests.to_menu = true;
        requests.resume_available = true;
    }

    float step_time = single_step ? STEP_SECONDS : dt;
    step_clock_.begin_frame(step_time, slow_motion, debug_.extra_slow);
    requests.screen_seconds = step_time;
    // At most five steps run: a 0.1 s frame calls for about six, five run, and drop_excess throws
    // away the rest, so the clock never carries much more than a step's time into the next frame.
    while (step_clock_.next_step())
        step_world(single_step);
    step_clock_.drop_excess();

    // The view is aimed after the steps, so the next frame's glides head for where the head ended
    // up in this frame.
    if (hero_ != nullptr) {
        view_.aim_at(hero_->point_masses()[PART_HEAD].position, services.renderer->view_size());
        requests.cursor_texture = hero_->weapon_icon();
    }
    // The kill count is checked after the steps, so kills made in them count this frame; nothing
    // here closes the exit again.
    if (objectives_.kill_count() >= objectives_.kill_target)
        objectives_.exit_open = true;
    update_view(true);
    return requests;
}
