// A door into a figure's parts for tests only: a test sets up in one line
// the wound, the stun or the hat a game would need many steps to reach. The
// game's own folders have no such door; they change a figure only through
// its named operations.
#pragma once

#include "actors/character.h"

class CharacterTestAccess {
  public:
    static CharacterBody& body(Character_c& c) { return c.body_; }
    static CharacterHealth& health(Character_c& c) { return c.health_; }
    static ThrowingArm& arm(Character_c& c) { return c.arm_; }
};

inline CharacterBody& body_of(Character_c& c) {
    return CharacterTestAccess::body(c);
}
inline CharacterHealth& health_of(Character_c& c) {
    return CharacterTestAccess::health(c);
}
inline ThrowingArm& arm_of(Character_c& c) {
    return CharacterTestAccess::arm(c);
}
// The parts' damage summed, as the figure's next update would.
inline void recount_damage(Character_c& c) {
    health_of(c).count_damage(body_of(c).parts, CHARACTER_PART_COUNT);
}
