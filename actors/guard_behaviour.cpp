// What a guard does on its own, once per update: drift toward the hero (an
// aggressive guard chases and flies), throw at him about once a second, and
// dance over him once he is dead; its mind (actors/guard_mind.h) decides,
// this moves the figure. Guards know the hero only through the world's
// snapshot, taken between phases, never through the live figure.
#include "actors/character.h"
#include "actors/level_flags.h"
#include "core/random.h"

void Character_c::guard_behaviour() {
    if (is_hero() || !health_.alive() || !world)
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

    Vec3 drift = mind_.drift(hero, points[PART_HEAD].position, body_.height);
    propel(drift.x, drift.y);

    // A hero just up from a knock-down gets his grace to act in; a guard off
    // the screen does not throw at a hero who cannot see it coming.
    if (!arm_.reaching() && !hero.recovering && on_players_screen())
        arm_.throw_at(GuardMind::aim_point(hero, points[PART_NEAR_SHOULDER].position));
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
    if (mind_.hops()) {
        float r = static_cast<float>(game_rand()) * 6.103702e-7f - 0.01f;
        propel(r, -0.01f);
    }
    if (mind_.waves())
        raise_hands();
}
