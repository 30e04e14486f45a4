// A figure's health: the damage it has taken against the damage that kills
// it, whether it lives, whether it lies limp (stunned, relaxed, knocked out
// or dead) and the timers that decide when it gets up and how long it then
// cannot be hurt. The damage itself sits on the body's parts (each part heals
// on its own); this part sums it once per update and on every hard hit.
//
// Written only by its character: in the room's task (update) and in pair
// tasks (hits), never both at once; the game changes it only through the
// character's named operations (revive, make_immortal ...).
#pragma once

#include <cstdint>

#include "actors/body_part.h"
#include "actors/character_tuning.h"

class CharacterHealth {
  public:
    explicit CharacterHealth(float death_threshold = GUARD_DEATH_THRESHOLD)
        : death_threshold_(death_threshold) {}

    bool alive() const { return alive_; }
    bool limp() const { return limp_; }
    // Steerable: alive and on its feet.
    bool in_control() const { return alive_ && !limp_; }
    bool mortal() const { return mortal_; }
    // Hits may stun, hurt and kill it now: mortal and past its grace.
    bool hurtable() const { return mortal_ && invulnerable_timer_ <= 0.0f; }
    // Just up from a knock-down, in the grace it gives.
    bool recovering() const { return alive_ && !limp_ && invulnerable_timer_ > 0.0f; }
    bool relaxed() const { return relaxed_; } // the limp comes from relax, not from a blow
    float total_damage() const { return total_damage_; }
    float death_threshold() const { return death_threshold_; }
    bool at_death_threshold() const { return total_damage_ >= death_threshold_; }
    float stun_timer() const { return stun_timer_; }
    float relax_rest() const { return relax_rest_; } // until the next relax may start
    float invulnerable_timer() const { return invulnerable_timer_; }
    // What is left of the health, 0 ... 1 (0 for a threshold of 0 or less).
    float health_share() const;

    // Limp for `seconds` unless immortal or in grace; whether it did.
    bool stun(float seconds);
    // Limp for the relax time when asked, unless down or resting from the last.
    void relax(bool request);
    void go_limp() { limp_ = true; }
    void die();
    // Alive and up again with the damage it has.
    void revive();
    void make_immortal() { mortal_ = false; }
    void set_death_threshold(float threshold) { death_threshold_ = threshold; }
    // No stun, hurt or death for `seconds`.
    void grant_grace(float seconds) { invulnerable_timer_ = seconds; }

    // The timers' step. A stun that runs out wakes only the living; waking
    // from a blow grants `grace_on_waking` seconds (0: none).
    void tick(float dt, float grace_on_waking);
    // Heals the first damaged part of `parts` while the figure is up.
    void heal(BodyPart* parts, int32_t count, float dt) const;
    // Sums the parts' damage into the total.
    void count_damage(const BodyPart* parts, int32_t count);

  private:
    float death_threshold_;
    float total_damage_ = 0.0f;
    float stun_timer_ = 0.0f;
    float relax_rest_ = 0.0f;
    float invulnerable_timer_ = 0.0f;
    bool alive_ = true;
    bool limp_ = false;
    bool relaxed_ = false;
    bool mortal_ = true;
};
