/*
 * Writes one frame of bot input. drive_bot first clears every key, mouse button and modifier, then
 * lets the chosen bot set only what it wants held this frame. The simple bots live here: run_right
 * holds right with shift and hops on a cycle, and fight steers toward the nearest living
 * character, points at its head and fires. The play and novice bots receive the same cleared
 * record.
 */
#include "bots/drive_bot.h"

#include "actors/character.h"
#include "bots/bot_pointer.h"
#include "bots/novice_bot.h"
#include "bots/play_bot.h"
#include "game/game.h"
#include "platform/input_devices.h"
#include "render/renderer.h"

#include <cmath>

namespace {

void release_everything(InputDeviceState& devices) {
    // Because everything is cleared each frame, a key or button stays down only while a bot sets
    // it again every frame.
    for (auto& key : devices.keys)
        key = 0;
    for (auto& button : devices.mouse.buttons)
        button = 0;
    devices.shift = false;
    devices.control = false;
}

// The living guard nearest to the hero's head, or null.
const Character_c* nearest_guard(const Game_c& game, const Vec3& from) {
    const Character_c* best = nullptr;
    float best_distance = 0.0f;
    for (const RoomHandle& room : game.session().rooms().rooms()) {
        for (const auto& object : room->actors()) {
            if (object->kind_code() != KIND_CHARACTER)
                continue;
            const auto& guard = static_cast<const Character_c&>(*object);
            if (!guard.alive())
                continue;
            // Squared distance orders the candidates the same way as true distance, with no square
            // root needed.
            float distance = length_squared(guard.head_position() - from);
            if (best == nullptr || distance < best_distance) {
                best = &guard;
                best_distance = distance;
            }
        }
    }
    return best;
}

void point_mouse_at(const Game_c& game, InputDeviceState& devices, const Vec3& world) {
    put_pointer_over(game, world, devices);
}

void run_right(InputDeviceState& devices, int frame) {
    devices.set_key(KEY_D, true);
    devices.shift = true;
    // A hop now and then lifts the hero over steps and small walls.
    devices.set_key(KEY_W, frame % 120 < 15);
}

void fight(const Game_c& game, InputDeviceState& devices, int frame) {
    const Character_c* hero = game.session().hero_character();
    if (hero == nullptr || !hero->alive())
        return;
    Vec3 head = hero->head_position();
    const Character_c* guard = nearest_guard(game, head);
    if (guard == nullptr) {
        run_right(devices, frame); // nobody left: look for the exit
        return;
    }
    Vec3 target = guard->head_position();
    float dx = target.x - head.x;
    // Within 2 units horizontally neither A nor D is pressed, so the hero does not jitter back and
    // forth over the target.
    if (dx < -2.0f)
        devices.set_key(KEY_A, true);
    else if (dx > 2.0f)
        devices.set_key(KEY_D, true);
    // A smaller y counts as above here; the hero jumps whenever the target is over a unit higher,
    // and otherwise hops for 12 of every 90 frames.
    bool target_above = target.y < head.y - 1.0f;
    devices.set_key(KEY_W, target_above || frame % 90 < 12);
    point_mouse_at(game, devices, target);
    // Hold fire while the guard is within a couple of screens; a throw takes half a second.
    if (std::fabs(dx) < 20.0f)
        devices.mouse.buttons[MOUSE_LEFT - FIRST_BUTTON_CODE] = 1;
    // Switch weapons now and then: one press of the right button.
    if (frame % 300 == 299)
        devices.mouse.buttons[MOUSE_RIGHT - FIRST_BUTTON_CODE] = 1;
}

} // namespace

void drive_bot(SimBot bot, const Game_c& game, InputDeviceState& devices, int frame,
               PlayBot_c& play, NoviceBot_c* novice) {
    release_everything(devices);
    switch (bot) {
    case SimBot::Right:
        run_right(devices, frame);
        break;
    case SimBot::Fight:
        fight(game, devices, frame);
        break;
    case SimBot::Play:
        play.drive(game, devices, frame);
        break;
    case SimBot::Novice:
        // Without a novice bot nothing is set, so this frame everything stays released.
        if (novice != nullptr)
            novice->drive(game, devices, frame);
        break;
    default:
        break;
    }
}
