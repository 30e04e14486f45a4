// One fixed step of the world. Phases run as tasks on the workers and each is
// drained before the next begins, so no task of one phase overlaps another
// and the main thread never touches a room while its task runs:
//   rooms step -> begin_step (main) -> pairs interact -> migration (main).
// Pair tasks may share an object (a character touching two bodies, a pair
// listed both ways), so each pair task holds both objects' pair locks, taken
// in address order; `interact` takes no other object lock, so no two tasks
// can wait on each other.
#include "game/game.h"

#include "actors/character.h"
#include "core/profile_marks.h"
#include "input/input.h"
#include "render/renderer.h"
#include "tasks/task_manager.h"

#include <bit>
#include <cstring>

namespace {

// Task arguments are plain words, so a float travels as its 32-bit pattern, and word_float turns
// the same bits back into the same value with no rounding on the way.
uintptr_t float_word(float value) {
    return static_cast<uintptr_t>(std::bit_cast<uint32_t>(value));
}
float word_float(uintptr_t word) {
    return std::bit_cast<float>(static_cast<uint32_t>(word));
}

// Runs on a worker. `room` is the Room_c address and `dt` is the step length packed by float_word.
// Each room is its own task, so the rooms of one phase step in parallel.
void room_step_task(uintptr_t room, uintptr_t dt, uintptr_t, uintptr_t) {
    reinterpret_cast<Room_c*>(room)->step(word_float(dt));
    ProfileMarks::mark(ProfileMarks::ROOM_LANE, 0x808080);
}

// The pair lock covers only `interact`; the profile mark is taken after it is released.
void pair_task(uintptr_t first, uintptr_t second, uintptr_t dt, uintptr_t) {
    Object_c& a = *reinterpret_cast<Object_c*>(first);
    Object_c& b = *reinterpret_cast<Object_c*>(second);
    {
        ObjectPairLock hold(a, b);
        a.interact(b, word_float(dt));
    }
    ProfileMarks::mark(ProfileMarks::PHYSICS_LANE, 0xFF0000);
}

} // namespace

// With no hero the snapshot is a default HeroSnapshot, so later code reads a cleared record rather
// than the last step's.
void Game_c::take_hero_snapshot() {
    hero_snapshot = hero_character != nullptr ? hero_character->snapshot() : HeroSnapshot{};
}

// Dereferences the hero without a check: step_world calls this only while a live hero exists. The
// controls here are the fixed keys, the pad and the mouse, and a stick counts only past 0.3 of its
// range.
void Game_c::gather_controls() {
    Input_c& input = *services.input;
    Renderer_c& renderer = *services.renderer;
    Character_c& hero = *hero_character;
    bool survive = (objective_flags & LEVEL_FLAG_SURVIVE) != 0;
    float pad_x = input.pad_axis(0, 0), pad_y = input.pad_axis(0, 1);

    // Left wins when left and right are both held, and up wins over down below, so opposite inputs
    // never cancel each other.
    bool left = input.key_down(KEY_A) || input.key_down(KEY_LEFT) || pad_x < -0.3f ||
                input.pad_button_down(0, PAD_DPAD_LEFT);
    bool right = input.key_down(KEY_D) || input.key_down(KEY_RIGHT) || pad_x > 0.3f ||
                 input.pad_button_down(0, PAD_DPAD_RIGHT);
    bool up = input.key_down(KEY_W) || input.key_down(KEY_UP) || pad_y < -0.3f ||
              input.pad_button_down(0, PAD_DPAD_UP);
    bool down = input.key_down(KEY_S) || input.key_down(KEY_DOWN) || pad_y > 0.3f ||
                input.pad_button_down(0, PAD_DPAD_DOWN);
    bool relax = input.key_down(KEY_C) || input.key_down(KEY_SLASH);
    // Running is unavailable in survive levels.
    bool fast = !survive && (input.shift_down() || input.pad_button_down(0, PAD_LEFT_SHOULDER));
    // In debug the left mouse button does not fire; the right shoulder still does.
    bool fire = (!debug && input.mouse_button_down(MOUSE_LEFT)) ||
                input.pad_button_down(0, PAD_RIGHT_SHOULDER);
    bool middle = input.mouse_button_down(MOUSE_MIDDLE);
    bool next = input.mouse_button_down(MOUSE_RIGHT) || input.pad_button_down(0, PAD_X);
    float aim_x = input.pad_axis(0, 3), aim_y = input.pad_axis(0, 4);
    // Example: a stick at (0.2, 0.2) has a length of about 0.28 and does not aim; at (0.3, 0.3)
    // the length is about 0.42 and it does.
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
    // The latch makes one hold of the button change the weapon only once; it clears only on a step
    // where the button is up.
    if (next && !hero.weapon_latch) {
        hero.next_weapon();
        hero.weapon_latch = true;
    }
    if (!next)
        hero.weapon_latch = false;

    bool any_action = fire || middle || next;
    bool mouse_moved = mouse[0] != previous_mouse[0] || mouse[1] != previous_mouse[1];
    // The aim is set only when something could have changed it, so a resting mouse does not pull
    // back an aim that the stick set.
    if (mouse_moved || any_action || pad_aims) {
        // The stick wins over the mouse. It aims 3 hero heights times its deflection away from the
        // aim origin: with height 2 and stick (1, 0), the aim is 6 units to the right.
        if (pad_aims) {
            const Vec3& origin = hero.aim_origin();
            hero.aim_at(origin.x + aim_x * hero.height * 3.0f,
                        origin.y + aim_y * hero.height * 3.0f, fire);
        } else {
            // The mouse is in view units, so adding the camera position gives a world point.
            hero.aim_at(renderer.camera_x + mouse[0], renderer.camera_y + mouse[1], fire);
        }
        previous_mouse[0] = mouse[0];
        previous_mouse[1] = mouse[1];
    }
    // Aiming alone, whether by the stick or by moving the mouse, does not count as acting.
    if (left || right || up || down || relax || fast || any_action)
        player_has_acted = true;
}

// Every room steps on the workers, active or not. The drain makes all of them finish before
// begin_step runs on the main thread, and only active rooms get begin_step.
void Game_c::run_room_tasks() {
    TaskManager_c& tasks = *services.tasks;
    float dt = STEP_SECONDS;
    for (const RoomHandle& room : room_set.rooms())
        tasks.submit_call(room_step_task, reinterpret_cast<uintptr_t>(room.get()), float_word(dt));
    tasks.drain();
    ProfileMarks::mark(ProfileMarks::PHYSICS_LANE, 0x000000);
    for (const RoomHandle& room : room_set.rooms()) {
        if (!room->active)
            continue;
        room->begin_step(dt);
        ProfileMarks::mark(ProfileMarks::PHYSICS_LANE, 0xFFFF00);
    }
}

// Pairs each actor of an active room with every static it overlaps, in any room whose bounds it
// reaches. When moving_pairs is set, it also pairs the actor with overlapping actors of rooms
// whose index is not lower, so two actors in one room are listed in both orders. The count adds to
// collision_pairs, which step_world resets.
void Game_c::build_pairs() {
    pairs.clear();
    const std::vector<RoomHandle>& rooms = room_set.rooms();
    for (const RoomHandle& a : rooms) {
        if (!a->active)
            continue;
        for (const auto& o : a->actors) {
            for (const RoomHandle& b : rooms) {
                if (!o->overlaps_room(b->bounds()))
                    continue;
                for (const auto& p : b->statics)
                    if (o->overlaps(*p))
                        pairs.emplace_back(o.get(), p.get());
                if (moving_pairs && b->index >= a->index)
                    for (const auto& p : b->actors)
                        if (p.get() != o.get() && o->overlaps(*p))
                            pairs.emplace_back(o.get(), p.get());
            }
        }
    }
    collision_pairs += static_cast<int32_t>(pairs.size());
}

void Game_c::run_pair_tasks() {
    TaskManager_c& tasks = *services.tasks;
    build_pairs();
    // No pair task starts while a task from an earlier submit may still be running.
    tasks.drain();
    ProfileMarks::mark(ProfileMarks::PHYSICS_LANE, 0xFF00FF);
    uintptr_t dt = float_word(STEP_SECONDS);
    // Tasks get only the objects' addresses, so the objects must stay alive until the drain below;
    // migration and retirement wait in step_world for this reason.
    for (const auto& [o, p] : pairs)
        tasks.submit_call(pair_task, reinterpret_cast<uintptr_t>(o), reinterpret_cast<uintptr_t>(p),
                          dt);
    tasks.drain();
    ProfileMarks::mark(ProfileMarks::PHYSICS_LANE, 0x0000FF);
}

void Game_c::step_world(bool single_step) {
    Renderer_c& renderer = *services.renderer;
    ProfileMarks::mark(ProfileMarks::MAIN_LANE, 0x0000FF);
    collision_pairs = 0;

    bool hero_missing_or_dead = hero_character == nullptr || !hero_character->alive;
    // The world stands while 48 or more rooms are visible, or while paused unless `single_step`
    // asks for one step. A standing world reads no input and moves nothing, but the drain,
    // migration, retirement and checks below still run.
    bool world_stands = visible_rooms >= 48 || (paused && !single_step);
    if (!world_stands) {
        // The camera eases a quarter of the way to its target each step: from 0 toward 100 it goes
        // 25, 43.75, 57.8. It is left alone in debug, and while the hero is missing or dead and
        // the right mouse button is held.
        if (!debug && !(hero_missing_or_dead && services.input->mouse_button_down(MOUSE_RIGHT))) {
            renderer.camera_x += (camera_target[0] - renderer.camera_x) * 0.25f;
            renderer.camera_y += (camera_target[1] - renderer.camera_y) * 0.25f;
            renderer.zoom = 0.5f;
        }
        if (hero_character != nullptr && hero_character->alive)
            gather_controls();
        take_hero_snapshot();
        run_room_tasks();
        run_pair_tasks();
    }
    // Drains again so that no task is running when the main thread moves actors between rooms.
    services.tasks->drain();
    room_set.migrate_actors();
    // Checked every step, not once: a hero outside while a stun still
    // protects him dies when it wears off.
    if (room_set.retire_beyond_edges() && hero_character != nullptr)
        hero_character->explode_kill();
    apply_exit_reached();
    check_objectives();
    ProfileMarks::mark(ProfileMarks::ROOM_LANE, 0xFFFFFF);
    ProfileMarks::mark(ProfileMarks::ROOM_LANE, 0x000000);
}
