#include "actors/throwing_arm.h"

int32_t ThrowingArm::weapon_icon() const {
    return weapon_ >= 0 && weapon_ < WEAPON_COUNT ? WEAPON_ICONS[weapon_] : -1;
}

void ThrowingArm::next_weapon() {
    weapon_ = weapon_ >= 0 ? (weapon_ + 1) % WEAPON_COUNT : WEAPON_ROCK;
}

void ThrowingArm::aim_at(const Vec3& target, bool fire) {
    aim_target_ = target;
    aim_hold_ = AIM_HOLD_TIME;
    // Holding fire starts the next throw only once the last one has ended.
    if (fire && throw_timer_ <= 0.0f)
        throw_timer_ = THROW_TIME;
}

void ThrowingArm::follow(const Vec3& target) {
    if (aim_hold_ > 0.0f)
        aim_target_ = target;
}

void ThrowingArm::throw_at(const Vec3& target) {
    aim_hold_ = AIM_HOLD_TIME;
    throw_timer_ = THROW_TIME;
    aim_target_ = target;
}

void ThrowingArm::drop_throw() {
    if (throw_timer_ > 0.0f)
        throw_timer_ = 0.0f;
}

ArmSwing ThrowingArm::swing(const Vec3& shoulder, float dt) {
    ArmSwing out;
    // -1 as a throw starts, +1 when none runs; taken before the timer moves.
    float swing = THROW_TIME > 0.0f ? 1.0f - 2.0f * (throw_timer_ / THROW_TIME) : 1.0f;
    if (throw_timer_ > 0.0f) {
        throw_timer_ -= dt;
        out.release = throw_timer_ <= 0.0f && can_throw_;
    }

    // An aim point on the shoulder gives no direction: the arm hangs this
    // step, and a release then lets the body drop from the hand.
    Vec3 to_aim = aim_target_ - shoulder;
    float distance = length(to_aim);
    if (distance > 0.0f) {
        out.reaches = true;
        out.reach = to_aim * (reach_ * swing / distance);
    }
    aim_hold_ -= dt;
    return out;
}
