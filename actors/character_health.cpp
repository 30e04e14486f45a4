#include "actors/character_health.h"

float CharacterHealth::health_share() const {
    float health =
        death_threshold_ > 0.0f ? (death_threshold_ - total_damage_) / death_threshold_ : 0.0f;
    if (health < 0.0f)
        health = 0.0f;
    return health;
}

bool CharacterHealth::stun(float seconds) {
    if (!mortal_ || invulnerable_timer_ > 0.0f)
        return false;
    limp_ = true;
    stun_timer_ = seconds;
    return true;
}

void CharacterHealth::relax(bool request) {
    if (request && stun_timer_ <= 0.0f && relax_rest_ <= 0.0f) {
        limp_ = true;
        relaxed_ = true;
        stun_timer_ = RELAX_TIME;
        relax_rest_ = RELAX_TIME + RELAX_REST;
    }
}

void CharacterHealth::die() {
    alive_ = false;
    limp_ = true;
}

void CharacterHealth::revive() {
    alive_ = true;
    limp_ = false;
}

// Getting up from a blow gives a moment's grace; getting up from a relax does
// not. A figure killed while stunned stays a limp ragdoll.
void CharacterHealth::tick(float dt, float grace_on_waking) {
    if (invulnerable_timer_ > 0.0f)
        invulnerable_timer_ -= dt;
    if (relax_rest_ > 0.0f)
        relax_rest_ -= dt;
    if (stun_timer_ > 0.0f) {
        stun_timer_ -= dt;
        if (stun_timer_ <= 0.0f && alive_) {
            limp_ = false;
            if (grace_on_waking > 0.0f && !relaxed_)
                invulnerable_timer_ = grace_on_waking;
            relaxed_ = false;
        }
    }
}

// One part at a time, in part order: a figure hurt all over gets its parts
// back one by one.
void CharacterHealth::heal(BodyPart* parts, int32_t count, float dt) const {
    if (!alive_ || limp_)
        return;
    for (int32_t i = 0; i < count; ++i) {
        BodyPart& part = parts[i];
        if (part.damage > 0.0f) {
            part.damage = part.damage > HEAL_RATE * dt ? part.damage - HEAL_RATE * dt : 0.0f;
            break;
        }
    }
}

void CharacterHealth::count_damage(const BodyPart* parts, int32_t count) {
    total_damage_ = 0.0f;
    for (int32_t i = 0; i < count; ++i)
        total_damage_ += parts[i].damage;
}
