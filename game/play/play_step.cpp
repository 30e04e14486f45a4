// The play around one fixed step of the world (world/world_step.h): the
// view's glide, the hero's controls and his snapshot for the guards before
// it; the hero beyond the level's edges, the exit and the objectives after it.
#include "game/play/play_session.h"

#include "actors/character.h"
#include "core/profile_marks.h"
#include "game/game_services.h"
#include "input/input.h"
#include "render/renderer.h"

namespace {

constexpr int32_t SOUND_SURVIVED = 1;
constexpr int32_t SOUND_CHASE_LOST = 2;
// With this many rooms in view the world stands still (the clock runs on).
constexpr int32_t STANDING_VISIBLE_ROOMS = 48;

} // namespace

void PlaySession_c::step_world(bool single_step) {
    ProfileMarks::mark(ProfileMarks::MAIN_LANE, 0x0000FF);

    bool hero_missing_or_dead = hero_ == nullptr || !hero_->alive();
    bool world_stands = visible_rooms_ >= STANDING_VISIBLE_ROOMS || (paused_ && !single_step);
    if (!world_stands) {
        if (!debug_.debug &&
            !(hero_missing_or_dead && services.input->mouse_button_down(MOUSE_RIGHT)))
            view_.glide();
        if (hero_ != nullptr && hero_->alive())
            gather_controls();
        take_hero_snapshot();
    }
    bool hero_outside = world_step.step(room_set, !world_stands, STEP_SECONDS);
    ++steps_since_start_;
    collision_pairs_ = world_step.pair_count();
    // Checked every step, not once: a hero outside while a stun still
    // protects him dies when it wears off.
    if (hero_outside && hero_ != nullptr)
        hero_->explode_kill();
    apply_exit_reached();
    check_objectives();
    ProfileMarks::mark(ProfileMarks::ROOM_LANE, 0xFFFFFF);
    ProfileMarks::mark(ProfileMarks::ROOM_LANE, 0x000000);
}

void PlaySession_c::apply_exit_reached() {
    if (!objectives_.exit_reached.exchange(false, std::memory_order_relaxed))
        return;
    if (objectives_.chase()) {
        if (objectives_.level_time < objectives_.time_limit)
            objectives_.won = true;
    } else if (objectives_.exit_open) {
        objectives_.won = true;
    }
}

void PlaySession_c::check_objectives() {
    if (hero_ == nullptr)
        return;
    PlayObjectives& o = objectives_;
    if (o.survive() && o.level_time > o.time_limit && !o.won) {
        play_sound(SOUND_SURVIVED, 0.05f, 0.1f);
        o.won = true;
    }
    if (o.chase() && o.level_time > o.time_limit) {
        if (!o.lost) {
            play_sound(SOUND_CHASE_LOST, 0.05f, 0.1f);
            o.lost = true;
        }
        hero_->explode_kill();
    }
    if (o.player_acted && !o.lost && !paused_ && hero_->alive() && (!o.won || o.survive()) &&
        !debug_.debug)
        o.level_time += STEP_SECONDS;
}

void PlaySession_c::take_hero_snapshot() {
    hero_snapshot = hero_ != nullptr ? hero_->snapshot() : HeroSnapshot{};
    screen_view.known = true;
    world_on_screen(view_.stepped(), services.renderer->view_size(), screen_view.min,
                    screen_view.max);
}
