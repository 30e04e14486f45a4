// Steering a figure: every control pushes the head point only. A point keeps
// no velocity of its own, so moving its position makes the next Verlet step
// carry it on, and the links pass the motion to the body. The game calls
// these once per step for the hero; guards call propel from their behaviour.
#include "actors/character.h"

void Character_c::move_left(bool fast) {
    if (health_.in_control()) {
        body_.spin_up_propeller();
        points[PART_HEAD].position.x += (fast ? -FAST_SIDEWAYS : -SLOW_SIDEWAYS) * body_.height;
    }
    body_.facing = -1.0f;
}

void Character_c::move_right(bool fast) {
    if (health_.in_control()) {
        body_.spin_up_propeller();
        points[PART_HEAD].position.x += (fast ? FAST_SIDEWAYS : SLOW_SIDEWAYS) * body_.height;
    }
    body_.facing = 1.0f;
}

// The lift is a fixed distance whatever the figure's size: the factor is
// worked out per height first and multiplied back.
void Character_c::move_up(bool fast) {
    if (!health_.in_control())
        return;
    body_.spin_up_propeller();
    float k = (3.0f / body_.height) * (fast ? FAST_UP : SLOW_UP);
    points[PART_HEAD].position.y += k * body_.height;
}

void Character_c::move_down(bool fast) {
    if (!health_.in_control())
        return;
    body_.spin_up_propeller();
    points[PART_HEAD].position.y += (fast ? FAST_SIDEWAYS : SLOW_SIDEWAYS) * body_.height;
    body_.start_dive();
}

void Character_c::propel(float dx, float dy) {
    if (!health_.in_control())
        return;
    body_.spin_up_propeller();
    points[PART_HEAD].position.x += dx * body_.height;
    points[PART_HEAD].position.y += dy * body_.height;
}

void Character_c::relax(bool request) {
    health_.relax(request);
}

void Character_c::raise_hands() {
    points[PART_FAR_HAND].position.y -= body_.height * HANDS_RAISE;
    points[PART_NEAR_HAND].position.y -= body_.height * HANDS_RAISE;
}
