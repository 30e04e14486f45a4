// One step of a figure's body, in the room's task. The order matters: the
// health scaling and pending impulses go in before the links are solved, the
// arm pulls its hand before the integration, and the box is refreshed last so
// the pairs of this step see where the figure now is.
#include <cmath>

#include "actors/character.h"

namespace {
constexpr int32_t LINK_PASSES = 3;
constexpr float UPRIGHT_ANGLE = 0.7878981f;
constexpr float STANDING_SPRING = 0.15f;
} // namespace

void Character_c::spin_up_propeller() {
    hat->spin += hat->spin_up_step;
    if (hat->spin > PROPELLER_SPIN_MAX)
        hat->spin = PROPELLER_SPIN_MAX;
}

void Character_c::update(float dt) {
    previous_foot_target = foot_target;

    // Damage shrinks every link and the height, down to 70 % at the threshold.
    float health =
        death_threshold > 0.0f ? (death_threshold - total_damage) / death_threshold : 0.0f;
    if (health < 0.0f)
        health = 0.0f;
    float scale = HEALTHY_SCALE_MIN + (1.0f - HEALTHY_SCALE_MIN) * health;
    for (int32_t i = 0; i < link_count; ++i)
        links[i].rest_length = scale * links[i].natural_length;
    height = scale * full_height;

    // Healing works on one part at a time, in part order.
    if (alive && !limp) {
        for (BodyPart& part : parts) {
            if (part.damage > 0.0f) {
                part.damage = part.damage > HEAL_RATE * dt ? part.damage - HEAL_RATE * dt : 0.0f;
                break;
            }
        }
    }

    // Moving the previous position adds velocity; halving what is left makes
    // a pending impulse act over the next frames, twice its value in total.
    for (int32_t i = 0; i < CHARACTER_PART_COUNT; ++i) {
        points[i].previous_position -= impulses[i];
        impulses[i] *= 0.5f;
    }

    if (invulnerable_timer > 0.0f)
        invulnerable_timer -= dt;
    if (relax_rest > 0.0f)
        relax_rest -= dt;
    if (diving > 0.0f)
        diving -= dt;
    if (stun_timer > 0.0f) {
        stun_timer -= dt;
        // A stun that runs out wakes only the living: a figure killed while
        // stunned stays a limp ragdoll. Getting up from a blow gives the hero
        // a moment's grace; getting up from a relax does not.
        if (stun_timer <= 0.0f && alive) {
            limp = false;
            if (is_hero() && !relaxed)
                invulnerable_timer = HERO_INVULNERABLE_TIME;
            relaxed = false;
        }
    }
    if (limp && throw_timer > 0.0f)
        throw_timer = 0.0f;

    // In the debug view the arm hangs free, so the links can be watched. The
    // view is the world's own, not the process's: a ghost's game made beside
    // the player's never sees the player's debug keys.
    const bool arm_hangs_free = world != nullptr && world->debug_mode();
    if (!arm_hangs_free && !limp && aim_hold > 0.0f)
        arm_and_throw(dt);

    for (int32_t pass = 0; pass < LINK_PASSES; ++pass)
        for (int32_t i = 0; i < link_count; ++i)
            satisfy(links[i], points.get(), dt);
    for (int32_t i = 0; i < point_count; ++i)
        integrate(points[i], dt);
    for (int32_t pass = 0; pass < LINK_PASSES; ++pass)
        for (int32_t i = 0; i < link_count; ++i)
            satisfy(links[i], points.get(), dt);

    time += dt;

    // Standing: while something lies under the feet, the head is lifted toward
    // its standing level above the bottom of last step's box.
    PointMass& head = points[PART_HEAD];
    float head_radius = parts[PART_HEAD].radius;
    if (on_ground && alive && !limp) {
        float top = bounds_max.y - 0.99f * height;
        if (head.position.y + head_radius > top) {
            float deficit = top - head_radius - head.position.y;
            head.previous_position.y += -deficit * (3.0f / height) * STANDING_SPRING;
            spin_up_propeller();
        }
    }

    // The head sprite turns with the neck; with the neck straight below, the
    // angle is the upright one.
    Vec3 d = head.position - points[PART_NECK].position;
    parts[PART_HEAD].angle = UPRIGHT_ANGLE - (std::atan2(-1.0f, 0.0f) - std::atan2(d.y, d.x));

    hat->angle += dt * hat->spin * 60.0f;
    hat->spin *= PROPELLER_SPIN_DECAY;
    if (hat->spin < 0.0f)
        hat->spin = 0.0f;
    hat->phase += 2.0f * dt;

    guard_behaviour();

    total_damage = 0.0f;
    for (const BodyPart& part : parts)
        total_damage += part.damage;
    hero_death_check();

    if (shows_stun)
        hat->stunned = limp && alive;
    if (!alive) {
        hat->shown = false;
        hat->propeller = false;
    }
    compute_bounds(dt);
}
