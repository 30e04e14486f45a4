// A figure's throwing arm: the weapon in hand, the point the near arm reaches
// for and how long it keeps reaching, and the throw under way. A throw turns
// the reach around for THROW_TIME: the hand starts pointing away from the
// target (the wind-up), swings through and ends pointing at it, and the body
// is let go there. The arm decides where the hand goes and when a body
// leaves; its character moves the hand and makes the body.
//
// Written only by its character: the controls (main thread, the hero) and the
// update (the room's task, guards' aims and the swing), never both at once.
#pragma once

#include <cstdint>

#include "actors/character_tuning.h"
#include "core/vec3.h"

// One step of the swing: where the hand reaches from the shoulder and whether
// the body is let go this step.
struct ArmSwing {
    bool reaches = false; // false: the aim point is on the shoulder, the arm hangs
    Vec3 reach;
    bool release = false;
};

class ThrowingArm {
  public:
    int32_t weapon() const { return weapon_; }
    // The HUD cursor for the weapon held: 25 rock, 27 shuriken, 29 bomb, -1 none.
    int32_t weapon_icon() const;
    bool can_throw() const { return can_throw_; }
    const Vec3& aim_target() const { return aim_target_; }
    float aim_hold() const { return aim_hold_; } // time the arm keeps reaching
    bool reaching() const { return aim_hold_ > 0.0f; }
    float throw_timer() const { return throw_timer_; }
    bool throwing() const { return throw_timer_ > 0.0f; }
    float reach() const { return reach_; } // shoulder to hand, as built

    void set_reach(float reach) { reach_ = reach; }
    // Rock, shuriken, bomb, rock ... (anything else starts again at the rock).
    void next_weapon();
    void choose_weapon(int32_t weapon) { weapon_ = weapon; }
    // Throws still wind up and swing, but let nothing go.
    void disarm() { can_throw_ = false; }

    // Reaches for `target` for the aim hold; fire starts a throw unless one
    // is running.
    void aim_at(const Vec3& target, bool fire);
    // While the arm still reaches, it reaches for `target` instead.
    void follow(const Vec3& target);
    // Reaches for `target` and starts a throw at once (a guard's decision).
    void throw_at(const Vec3& target);
    // A figure that goes limp lets its throw go unfinished.
    void drop_throw();
    // One step of the reach and the throw, from the shoulder at `shoulder`.
    ArmSwing swing(const Vec3& shoulder, float dt);

  private:
    Vec3 aim_target_;
    float throw_timer_ = 0.0f;
    float aim_hold_ = 0.0f;
    float reach_ = 0.0f;
    int32_t weapon_ = WEAPON_ROCK;
    bool can_throw_ = true;
};
