// What a guard makes of the hero: which way to drift (an aggressive guard
// chases and flies), where to aim a throw, and, with the hero dead, when to
// hop and wave. It decides from the world's snapshot of the hero and the
// guard's own head; its character does the moving and the throwing. The
// figure's clock lives here because only the celebration reads it.
//
// Written only by its character, in the room's task (update).
#pragma once

#include "actors/world_context.h"
#include "core/vec3.h"

class GuardMind {
  public:
    bool aggressive() const { return aggressive_; }
    float time() const { return time_; } // seconds of updates so far
    void make_aggressive() { aggressive_ = true; }
    void tick(float dt) { time_ += dt; }

    // The push toward the hero, in shares of the guard's height: sideways
    // toward him, and down while he is lower (only when chasing).
    Vec3 drift(const HeroSnapshot& hero, const Vec3& head, float height) const;
    // GUARD_AIM_HEIGHTS of the hero's height from the shoulder toward his
    // head; the shoulder itself when the head is on it.
    static Vec3 aim_point(const HeroSnapshot& hero, const Vec3& shoulder);
    // Over a dead hero: hop now (a burst in every cycle of the clock) ...
    bool hops() const;
    // ... and have the hands up now.
    bool waves() const;

  private:
    float time_ = 0.0f;
    bool aggressive_ = false;
};
