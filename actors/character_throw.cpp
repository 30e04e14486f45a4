// The near arm and the throw: the arm (actors/throwing_arm.h) says where the
// hand reaches and when the body leaves; here the hand is pulled there and
// the thrown body is made.
#include "actors/character.h"
#include "actors/thrown_objects.h"

void Character_c::arm_and_throw(float dt) {
    const Vec3& shoulder = points[PART_NEAR_SHOULDER].position;
    PointMass& hand = points[PART_NEAR_HAND];
    ArmSwing swing = arm_.swing(shoulder, dt);
    if (swing.reaches)
        hand.position += (shoulder + swing.reach - hand.position) * (ARM_PULL * dt);
    if (swing.release)
        release_throw(swing.reach);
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
    const int32_t weapon = arm_.weapon();
    const ThrownKind* thrown = thrown_kind(weapon);
    if (!thrown || !world)
        return; // nothing to throw, or no world to throw it into
    std::unique_ptr<RigidBody_c> body =
        make_thrown(weapon, points[PART_NEAR_HAND].position, THROWN_SIZE_SHARE * body_.height, id_);
    if (!body)
        return;
    body->thrown_by_hero = is_hero();
    body->attach_to(world);
    const float arm_reach = arm_.reach();
    if (arm_reach > 0.0f)
        body->velocity += reach * (thrown->speed_factor * LAUNCH_SPEED_PER_FACTOR / arm_reach);
    world->queue_moving_object(body.release());
}
