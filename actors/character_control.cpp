// Steering a figure: every control pushes the head point only. A point keeps
// no velocity of its own, so moving its position makes the next Verlet step
// carry it on, and the links pass the motion to the body. The game calls
// these once per step for the hero; guards call propel from their behaviour.
#include "actors/character.h"

namespace {
constexpr float SLOW_SIDEWAYS = 0.0166f;
constexpr float FAST_SIDEWAYS = 0.05f;
constexpr float SLOW_UP = -0.03f;
constexpr float FAST_UP = -0.1f;
constexpr float HANDS_RAISE = 0.002f;

constexpr int32_t WEAPON_ICONS[WEAPON_COUNT] = {25, 27, 29};
} // namespace

void Character_c::move_left(bool fast) {
    if (alive && !limp) {
        spin_up_propeller();
        points[PART_HEAD].position.x += (fast ? -FAST_SIDEWAYS : -SLOW_SIDEWAYS) * height;
    }
    facing = -1.0f;
}

void Character_c::move_right(bool fast) {
    if (alive && !limp) {
        spin_up_propeller();
        points[PART_HEAD].position.x += (fast ? FAST_SIDEWAYS : SLOW_SIDEWAYS) * height;
    }
    facing = 1.0f;
}

// The lift is a fixed distance whatever the figure's size: the factor is
// worked out per height first and multiplied back.
void Character_c::move_up(bool fast) {
    if (!alive || limp)
        return;
    spin_up_propeller();
    float k = (3.0f / height) * (fast ? FAST_UP : SLOW_UP);
    points[PART_HEAD].position.y += k * height;
}

void Character_c::move_down(bool fast) {
    if (!alive || limp)
        return;
    spin_up_propeller();
    points[PART_HEAD].position.y += (fast ? FAST_SIDEWAYS : SLOW_SIDEWAYS) * height;
    diving = HERO_DIVE_TIME;
}

void Character_c::propel(float dx, float dy) {
    if (!alive || limp)
        return;
    spin_up_propeller();
    points[PART_HEAD].position.x += dx * height;
    points[PART_HEAD].position.y += dy * height;
}

void Character_c::relax(bool request) {
    if (request && stun_timer <= 0.0f && relax_rest <= 0.0f) {
        limp = true;
        relaxed = true;
        stun_timer = RELAX_TIME;
        relax_rest = RELAX_TIME + RELAX_REST;
    }
}

void Character_c::next_weapon() {
    weapon = weapon >= 0 ? (weapon + 1) % WEAPON_COUNT : WEAPON_ROCK;
}

void Character_c::aim_at(float x, float y, bool fire) {
    aim_target = Vec3(x, y);
    aim_hold = aim_hold_duration;
    // Holding fire starts the next throw only once the last one has ended.
    if (fire && throw_timer <= 0.0f)
        throw_timer = throw_duration;
}

void Character_c::follow_aim(float x, float y) {
    if (aim_hold > 0.0f)
        aim_target = Vec3(x, y);
}

int32_t Character_c::weapon_icon() const {
    return weapon >= 0 && weapon < WEAPON_COUNT ? WEAPON_ICONS[weapon] : -1;
}

void Character_c::raise_hands() {
    points[PART_FAR_HAND].position.y -= height * HANDS_RAISE;
    points[PART_NEAR_HAND].position.y -= height * HANDS_RAISE;
}
