// The hero's controls, read once per fixed step from the input: the player's
// bound controls, the arrow keys and the pad move him, the mouse (at the world
// point drawn under the pointer) or the right stick aims, and any of them
// counts as the player's first action, which starts the level clock.
#include "game/play/play_session.h"

#include "actors/character.h"
#include "game/game_services.h"
#include "input/bound_controls.h"
#include "render/renderer.h"

#include <cmath>

void PlaySession_c::gather_controls() {
    const Input_c& input = *services.input;
    const ViewSize screen = services.renderer->view_size();
    Character_c& hero = *hero_;
    bool survive = objectives_.survive();
    const KeyBindings& keys = services.key_bindings;
    auto held = [&](PlayAction action) { return bound_down(input, keys.code(action)); };
    float pad_x = input.pad_axis(0, 0), pad_y = input.pad_axis(0, 1);

    bool left = held(PlayAction::MoveLeft) || input.key_down(KEY_LEFT) || pad_x < -0.3f ||
                input.pad_button_down(0, PAD_DPAD_LEFT);
    bool right = held(PlayAction::MoveRight) || input.key_down(KEY_RIGHT) || pad_x > 0.3f ||
                 input.pad_button_down(0, PAD_DPAD_RIGHT);
    bool up = held(PlayAction::MoveUp) || input.key_down(KEY_UP) || pad_y < -0.3f ||
              input.pad_button_down(0, PAD_DPAD_UP);
    bool down = held(PlayAction::MoveDown) || input.key_down(KEY_DOWN) || pad_y > 0.3f ||
                input.pad_button_down(0, PAD_DPAD_DOWN);
    bool relax = held(PlayAction::Limp) || input.key_down(KEY_SLASH);
    bool fast = !survive && (held(PlayAction::Run) || input.pad_button_down(0, PAD_LEFT_SHOULDER));
    // In debug mode the mouse drags the camera instead.
    bool fire =
        (!debug_.debug && held(PlayAction::Throw)) || input.pad_button_down(0, PAD_RIGHT_SHOULDER);
    bool middle = input.mouse_button_down(MOUSE_MIDDLE);
    bool next = held(PlayAction::NextWeapon) || input.pad_button_down(0, PAD_X);
    float aim_x = input.pad_axis(0, 3), aim_y = input.pad_axis(0, 4);
    bool pad_aims = std::sqrt(aim_x * aim_x + aim_y * aim_y) > 0.3f;

    if (left)
        hero.move_left(fast);
    else if (right)
        hero.move_right(fast);
    if (up)
        hero.move_up(fast);
    else if (down)
        hero.move_down(fast);
    hero.relax(relax);
    // The button changes the weapon once per press, however long it is held.
    if (next && !weapon_latch) {
        hero.next_weapon();
        weapon_latch = true;
    }
    if (!next)
        weapon_latch = false;

    bool any_action = fire || middle || next;
    bool mouse_moved = mouse[0] != previous_mouse[0] || mouse[1] != previous_mouse[1];
    if (mouse_moved || any_action || pad_aims) {
        if (pad_aims) {
            const Vec3& origin = hero.aim_origin();
            hero.aim_at(origin.x + aim_x * hero.height() * 3.0f,
                        origin.y + aim_y * hero.height() * 3.0f, fire);
        } else {
            Vec3 at = world_under_pointer(view_.stepped(), screen, mouse[0], mouse[1]);
            hero.aim_at(at.x, at.y, fire);
        }
        previous_mouse[0] = mouse[0];
        previous_mouse[1] = mouse[1];
    } else {
        // A pointer held still while the camera glides covers other ground:
        // the arm goes on reaching for what is under it, not for where it was.
        Vec3 at = world_under_pointer(view_.stepped(), screen, mouse[0], mouse[1]);
        hero.follow_aim(at.x, at.y);
    }
    if (left || right || up || down || relax || fast || any_action)
        objectives_.player_acted = true;
}
