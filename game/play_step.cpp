// The game's part of one fixed step, around the world's own step
// (world/world_step.h): the camera's glide, the hero's controls and his
// snapshot for the guards before it; the hero beyond the level's edges, the
// exit and the objectives after it.
#include "game/game.h"

#include "actors/character.h"
#include "core/profile_marks.h"
#include "input/input.h"
#include "render/renderer.h"

#include <cmath>

// Without a hero the snapshot falls back to a default HeroSnapshot, so no step reads one left over
// from the old hero.
void Game_c::take_hero_snapshot() {
    hero_snapshot = hero_character != nullptr ? hero_character->snapshot() : HeroSnapshot{};
}

// step_world calls this only with a live hero, and the reference below relies on that.
void Game_c::gather_controls() {
    Input_c& input = *services.input;
    Renderer_c& renderer = *services.renderer;
    Character_c& hero = *hero_character;
    // On survive levels the fast movement is never passed on.
    bool survive = (objective_flags & LEVEL_FLAG_SURVIVE) != 0;
    // The sticks count as pressed beyond 0.3 either way, the same threshold the aim stick uses
    // below.
    float pad_x = input.pad_axis(0, 0), pad_y = input.pad_axis(0, 1);

    bool left = input.key_down(KEY_A) || input.key_down(KEY_LEFT) || pad_x < -0.3f ||
                input.pad_button_down(0, PAD_DPAD_LEFT);
    bool right = input.key_down(KEY_D) || input.key_down(KEY_RIGHT) || pad_x > 0.3f ||
                 input.pad_button_down(0, PAD_DPAD_RIGHT);
    bool up = input.key_down(KEY_W) || input.key_down(KEY_UP) || pad_y < -0.3f ||
              input.pad_button_down(0, PAD_DPAD_UP);
    bool down = input.key_down(KEY_S) || input.key_down(KEY_DOWN) || pad_y > 0.3f ||
                input.pad_button_down(0, PAD_DPAD_DOWN);
    bool relax = input.key_down(KEY_C) || input.key_down(KEY_SLASH);
    bool fast = !survive && (input.shift_down() || input.pad_button_down(0, PAD_LEFT_SHOULDER));
    // In debug mode the left mouse button does not fire.
    bool fire = (!debug && input.mouse_button_down(MOUSE_LEFT)) ||
                input.pad_button_down(0, PAD_RIGHT_SHOULDER);
    bool middle = input.mouse_button_down(MOUSE_MIDDLE);
    bool next = input.mouse_button_down(MOUSE_RIGHT) || input.pad_button_down(0, PAD_X);
    float aim_x = input.pad_axis(0, 3), aim_y = input.pad_axis(0, 4);
    bool pad_aims = std::sqrt(aim_x * aim_x + aim_y * aim_y) > 0.3f;

    // When both directions are held, left beats right and up beats down.
    if (left)
        hero.move_left(fast);
    else if (right)
        hero.move_right(fast);
    if (up)
        hero.move_up(fast);
    else if (down)
        hero.move_down(fast);
    hero.relax(relax);
    // The latch allows one weapon change per press; holding the button does not cycle the weapons
    // every step.
    if (next && !hero.weapon_latch) {
        hero.next_weapon();
        hero.weapon_latch = true;
    }
    if (!next)
        hero.weapon_latch = false;

    bool any_action = fire || middle || next;
    bool mouse_moved = mouse[0] != previous_mouse[0] || mouse[1] != previous_mouse[1];
    // The aim changes only when the mouse moved, an action is held or the pad aims, so an unmoved
    // mouse leaves the hero's last aim alone.
    if (mouse_moved || any_action || pad_aims) {
        if (pad_aims) {
            const Vec3& origin = hero.aim_origin();
            // The pad aims up to three hero heights from the aim origin: a full right stick, (1,
            // 0), aims 3 × height to the right.
            hero.aim_at(origin.x + aim_x * hero.height * 3.0f,
                        origin.y + aim_y * hero.height * 3.0f, fire);
        } else {
            // The mouse position within the view plus the camera's corner gives the world point.
            hero.aim_at(renderer.camera_x + mouse[0], renderer.camera_y + mouse[1], fire);
        }
        previous_mouse[0] = mouse[0];
        previous_mouse[1] = mouse[1];
    }
    // The first control input sets this, and check_objectives only starts counting level time
    // after it.
    if (left || right || up || down || relax || fast || any_action)
        player_has_acted = true;
}

void Game_c::step_world(bool single_step) {
    Renderer_c& renderer = *services.renderer;
    ProfileMarks::mark(ProfileMarks::MAIN_LANE, 0x0000FF);

    bool hero_missing_or_dead = hero_character == nullptr || !hero_character->alive;
    // A standing world still gets its world_step call, with false for running.
    bool world_stands = visible_rooms >= 48 || (paused && !single_step);
    if (!world_stands) {
        if (!debug && !(hero_missing_or_dead && services.input->mouse_button_down(MOUSE_RIGHT))) {
            // The camera moves a quarter of the remaining way each step: from 0 toward a target at
            // 8 it goes to 2, then 3.5, then 4.875.
            renderer.camera_x += (camera_target[0] - renderer.camera_x) * 0.25f;
            renderer.camera_y += (camera_target[1] - renderer.camera_y) * 0.25f;
            renderer.zoom = 0.5f;
        }
        if (hero_character != nullptr && hero_character->alive)
            gather_controls();
        take_hero_snapshot();
    }
    bool hero_outside = world_step.step(room_set, !world_stands, STEP_SECONDS);
    collision_pairs = world_step.pair_count();
    // Checked every step, not once: a hero outside while a stun still
    // protects him dies when it wears off.
    if (hero_outside && hero_character != nullptr)
        hero_character->explode_kill();
    apply_exit_reached();
    check_objectives();
    ProfileMarks::mark(ProfileMarks::ROOM_LANE, 0xFFFFFF);
    ProfileMarks::mark(ProfileMarks::ROOM_LANE, 0x000000);
}
