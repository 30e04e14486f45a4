// The near arm and the throw. The arm reaches from the shoulder toward the
// aim point for a second after each aim; a throw turns the reach around for
// half a second: the hand starts pointing away from the target (the wind-up),
// swings through and ends pointing at it, and the body is let go there.
#include "actors/character.h"
#include "actors/thrown_objects.h"

namespace {
constexpr float ARM_PULL = 5.0f;          // share of the gap the hand closes per second
constexpr float THROWN_SIZE_SHARE = 0.1f; // of the thrower's height
} // namespace

void Character_c::arm_and_throw(float dt) {
    const Vec3& shoulder = points[PART_NEAR_SHOULDER].position;
    PointMass& hand = points[PART_NEAR_HAND];

    // -1 as a throw starts, +1 when none runs; taken before the timer moves.
    float swing = throw_duration > 0.0f ? 1.0f - 2.0f * (throw_timer / throw_duration) : 1.0f;
    bool release = false;
    if (throw_timer > 0.0f) {
        throw_timer -= dt;
        release = throw_timer <= 0.0f && can_throw;
    }

    // An aim point on the shoulder gives no direction: the arm hangs this
    // step, and a release then lets the body drop from the hand.
    Vec3 to_aim = aim_target - shoulder;
    float distance = length(to_aim);
    Vec3 reach;
    if (distance > 0.0f) {
        reach = to_aim * (arm_reach * swing / distance);
        hand.position += (shoulder + reach - hand.position) * (ARM_PULL * dt);
    }
    if (release)
        release_throw(reach);
    aim_hold -= dt;
}

// The throw sets the body off along the reach at a speed of its own: the
// speed factor x LAUNCH_SPEED_PER_FACTOR at full reach (the wind-up's last
// step lets go at about 93 % of it), whatever the thrower's size or mass.
//
// Chosen by measurement (docs/throwing.md). A one-step force of reach x mass
// x factor x height leaves at 2-3 units/s, far below the 14-22 units/s a
// body needs to hurt a figure (|v|^2 > 100 x height), so nothing thrown could
// ever stun or kill. Taken as an impulse instead, reach x factor x height
// grows with the square of the figure: 164 units/s for a rock on 6 x 3
// levels (a 16-unit screen crossed in a tenth of a second, no rock can be
// seen, let alone dodged) but only 59 on 7 x 5 levels. At 0.5 per factor a
// rock leaves at ~31 units/s everywhere: above the hit speed of every figure
// up to a big red guard on 5 x 3 levels (22 units/s; gravity only bends the
// path), and a rock takes half a second to cross the screen, which a player
// sees and can fly out of. A shuriken (~77) is the fast, hard-to-dodge
// weapon; a bomb (~23) is lobbed.
void Character_c::release_throw(const Vec3& reach) {
    const ThrownKind* thrown = thrown_kind(weapon);
    if (!thrown || !world)
        return; // nothing to throw, or no world to throw it into
    std::unique_ptr<RigidBody_c> body =
        make_thrown(weapon, points[PART_NEAR_HAND].position, THROWN_SIZE_SHARE * height, id);
    if (!body)
        return;
    body->thrown_by_hero = is_hero();
    body->world = world;
    if (arm_reach > 0.0f)
        body->velocity += reach * (thrown->speed_factor * LAUNCH_SPEED_PER_FACTOR / arm_reach);
    world->queue_moving_object(body.release());
}
