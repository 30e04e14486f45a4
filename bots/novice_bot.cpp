#include "bots/novice_bot.h"

#include "actors/character.h"
#include "bots/bot_pointer.h"
#include "game/game.h"
#include "platform/input_devices.h"
#include "render/renderer.h"

#include <cmath>

namespace {
// After pressing for the next weapon a person looks at the cursor before
// pressing again; presses decided in the meantime saw the old weapon.
constexpr int WEAPON_PRESS_PAUSE = NOVICE_REACTION_FRAMES + 5;
} // namespace

NoviceBot_c::NoviceBot_c(uint32_t seed)
    : play(style()), random_state(0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(seed) << 17)) {
    new_aim_error();
}

PlayStyle NoviceBot_c::style() {
    PlayStyle s;
    s.lead_throws = false;
    s.dodge_projectiles = false;
    s.relax = false;
    s.slow_motion_dodging = false;
    s.slow_motion_reach = NOVICE_SLOW_MOTION_REACH;
    return s;
}

// xorshift64*: the bot's own numbers, never the game's.
float NoviceBot_c::next_unit() {
    random_state ^= random_state >> 12;
    random_state ^= random_state << 25;
    random_state ^= random_state >> 27;
    uint64_t r = random_state * 0x2545F4914F6CDD1Dull;
    return static_cast<float>(r >> 40) / static_cast<float>(1u << 24);
}

// Uniform over a disc of the error's radius.
void NoviceBot_c::new_aim_error() {
    float angle = next_unit() * 6.2831853f;
    float radius = NOVICE_AIM_ERROR * std::sqrt(next_unit());
    play.set_aim_offset(Vec3(std::cos(angle) * radius, std::sin(angle) * radius));
}

void NoviceBot_c::drive(const Game_c& game, InputDeviceState& devices, int frame) {
    // Decide on the game as it is now, into a scratch copy of the devices.
    InputDeviceState scratch = devices;
    play.drive(game, scratch, frame);
    Decision now;
    for (int i = 0; i < INPUT_KEY_COUNT; ++i)
        now.keys[static_cast<size_t>(i)] = scratch.keys[i];
    now.shift = scratch.shift;
    now.control = scratch.control;
    now.fire = scratch.mouse.buttons[MOUSE_LEFT - FIRST_BUTTON_CODE] != 0;
    now.next_weapon = scratch.mouse.buttons[MOUSE_RIGHT - FIRST_BUTTON_CODE] != 0;
    now.aimed = play.aimed();
    now.aim = play.aim_point();
    decisions[static_cast<size_t>(decided % static_cast<int>(decisions.size()))] = now;
    ++decided;

    // Act on the decision made a reaction time ago.
    if (decided <= NOVICE_REACTION_FRAMES)
        return;
    const Decision& then = decisions[static_cast<size_t>((decided - 1 - NOVICE_REACTION_FRAMES) %
                                                         static_cast<int>(decisions.size()))];
    for (int i = 0; i < INPUT_KEY_COUNT; ++i)
        devices.keys[i] = then.keys[static_cast<size_t>(i)];
    devices.shift = then.shift;
    devices.control = then.control;
    if (then.next_weapon && frame - last_weapon_press >= WEAPON_PRESS_PAUSE) {
        devices.mouse.buttons[MOUSE_RIGHT - FIRST_BUTTON_CODE] = 1;
        last_weapon_press = frame;
    }

    const Character_c* hero = game.session().hero_character();
    if (hero == nullptr)
        return;
    // A throw begins in a step, and slow motion runs steps on some frames
    // only: the button is held until the hero has begun one.
    bool throwing = hero->arm().throw_timer() > 0.0f;
    if (throwing && !was_throwing) {
        last_throw_frame = frame;
        new_aim_error();
    }
    was_throwing = throwing;
    if (then.aimed)
        point_at(game, then.aim, devices);
    if (then.fire && !throwing && frame - last_throw_frame >= NOVICE_THROW_FRAMES)
        devices.mouse.buttons[MOUSE_LEFT - FIRST_BUTTON_CODE] = 1;
}

// The pointer goes over the target, kept within a few units of the shoulder
// along the same line, as the play bot points.
void NoviceBot_c::point_at(const Game_c& game, const Vec3& world, InputDeviceState& devices) const {
    point_toward(game, game.session().hero_character()->aim_origin(), world, devices);
}
