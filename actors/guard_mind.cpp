/*
 * Turns the hero snapshot and the guard's clock into drift, aim and celebration choices; it moves
 * nothing itself.
 */
#include "actors/guard_mind.h"

#include <cmath>

#include "actors/character_tuning.h"

Vec3 GuardMind::drift(const HeroSnapshot& hero, const Vec3& head, float height) const {
    float speed = aggressive_ ? GUARD_CHASE_SPEED : GUARD_WALK_SPEED;
    // Shorter guards push harder: a chasing guard of height 1.5 gets k = 2 and drifts 0.1
    // sideways.
    float k = 3.0f / height;
    float dx = k * speed;
    if (hero.head.x < head.x)
        dx = -dx;
    float dy = k * (aggressive_ ? GUARD_CHASE_SINK : 0.0f);
    if (hero.head.y < head.y)
        dy = 0.0f; // the hero is higher up
    return Vec3(dx, dy);
}

Vec3 GuardMind::aim_point(const HeroSnapshot& hero, const Vec3& shoulder) {
    Vec3 to_hero = hero.head - shoulder;
    float distance = length(to_hero);
    return distance > 0.0f ? shoulder + to_hero * (GUARD_AIM_HEIGHTS * hero.height / distance)
                           : shoulder;
}

bool GuardMind::hops() const {
    // True for a third of each 0.63 s cycle of the clock.
    return std::sin(time_ * 10.0f) < -0.5f;
}

bool GuardMind::waves() const {
    return std::sin(time_ * 20.0f) < 0.5f;
}
