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

// The throw is an impulse along the reach: the body leaves at reach x speed
// factor x height whatever its mass. Applied as a one-step force (velocity +=
// f x dt / mass) it would leave sixty times slower, below the speed at which
// any body hurts a figure, and thrown rocks and shurikens could never stun or
// kill a guard.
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
    body->velocity += reach * (thrown->speed_factor * height);
    world->queue_moving_object(body.release());
}
