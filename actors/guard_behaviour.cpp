// What a guard does on its own, once per update: drift toward the hero (an
// aggressive guard chases and flies), throw at him about once a second, and
// dance over him once he is dead. Guards know the hero only through the
// world's snapshot, taken between phases, never through the live figure.
#include <cmath>

#include "actors/character.h"
#include "actors/level_flags.h"
#include "core/random.h"

namespace {
constexpr float WALK_SPEED = 0.001f;
constexpr float CHASE_SPEED = 0.05f;
constexpr float CHASE_SINK = 0.05f;
constexpr float AIM_HEIGHTS = 5.0f; // how far ahead of the shoulder a guard aims
} // namespace

void Character_c::guard_behaviour() {
    if (is_hero() || !alive || !world)
        return;
    HeroSnapshot hero = world->hero();
    if (!hero.exists)
        return;
    if ((static_cast<uint32_t>(world->level_flags()) & LEVEL_FLAG_PASSIVE_GUARDS) != 0)
        return;
    if (!world->player_acted())
        return;
    if (hero.limp) {
        if (!hero.alive)
            celebrate();
        return;
    }

    const Vec3& head = points[PART_HEAD].position;
    float speed = aggressive ? CHASE_SPEED : WALK_SPEED;
    float k = 3.0f / height;
    float dx = k * speed;
    if (hero.head.x < head.x)
        dx = -dx;
    float dy = k * (aggressive ? CHASE_SINK : 0.0f);
    if (hero.head.y < head.y)
        dy = 0.0f; // the hero is higher up
    propel(dx, dy);

    // A hero just up from a knock-down gets his grace to act in; a guard off
    // the screen does not throw at a hero who cannot see it coming.
    if (aim_hold <= 0.0f && !hero.recovering && on_players_screen()) {
        aim_hold = aim_hold_duration;
        throw_timer = throw_duration;
        const Vec3& shoulder = points[PART_NEAR_SHOULDER].position;
        Vec3 to_hero = hero.head - shoulder;
        float distance = length(to_hero);
        // A hero exactly on the shoulder gives no direction: aim at the shoulder.
        aim_target = distance > 0.0f ? shoulder + to_hero * (AIM_HEIGHTS * hero.height / distance)
                                     : shoulder;
    }
}

// The head within the player's screen, or no more than half a unit beyond
// its edge (about a head's size: some of the guard shows).
bool Character_c::on_players_screen() const {
    constexpr float MARGIN = 0.5f;
    PlayerView view = world->player_view();
    if (!view.known)
        return true;
    const Vec3& head = points[PART_HEAD].position;
    return head.x >= view.min.x - MARGIN && head.x <= view.max.x + MARGIN &&
           head.y >= view.min.y - MARGIN && head.y <= view.max.y + MARGIN;
}

// Hops now and then with a little random sideways drift, and waves.
void Character_c::celebrate() {
    if (std::sin(time * 10.0f) < -0.5f) {
        float r = static_cast<float>(game_rand()) * 6.103702e-7f - 0.01f;
        propel(r, -0.01f);
    }
    if (std::sin(time * 20.0f) < 0.5f)
        raise_hands();
}
