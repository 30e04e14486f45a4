// The play bot out of harm's way: flying from rocks and bombs, going limp
// as a rock lands, hiding where the fewest guards can throw at it, and
// resting there while hurt.
#include "bots/play_bot.h"

#include "actors/body_object.h"
#include "actors/bomb.h"
#include "actors/character.h"
#include "bots/play_bot_keys.h"
#include "game/game.h"
#include "platform/input_devices.h"

#include <algorithm>
#include <cmath>

using play_bot_keys::middle_of;
using play_bot_keys::press;

namespace {

constexpr int32_t WEAVE_FRAMES = 40;     // a hiding hero changes height this often
constexpr float RELAX_BEFORE_HIT = 0.1f; // seconds before a rock lands to go limp
constexpr float REST_FROM = 0.55f;       // of the death threshold: two hits taken
constexpr float REST_UNTIL = 0.1f;

} // namespace

bool PlayBot_c::dodge(const Game_c& game, const Character_c& hero, InputDeviceState& devices) {
    Vec3 me = middle_of(hero);
    float h = hero.height();
    Vec3 away;
    bool threat = false;
    float soonest_hit = 1e9f;
    live_bombs = 0;
    bombs.clear();
    for (const RoomHandle& room : game.session().rooms().rooms()) {
        if (!room->visible())
            continue;
        for (const auto& object : room->actors()) {
            if (object->kind_code() != KIND_MOVABLE_BODY)
                continue;
            const auto& body = static_cast<const RigidBody_c&>(*object);
            if (body.is_bomb) {
                const auto& bomb = static_cast<const Bomb_c&>(body);
                live_bombs += bomb.exploded ? 0 : 1;
                Vec3 r = me - bomb.position;
                // Bombs roll: keep clear of any that lies near, whatever its
                // fuse, since a stun may come at any moment and hold the hero.
                float reach = bomb.blast_strength + (bomb.fuse < 2.5f ? 2.5f : 1.5f) * h;
                if (!bomb.exploded)
                    bombs.push_back(bomb.position);
                // Nor hover over one: a stunned figure drops straight down.
                if (!bomb.exploded && r.y < 0.0f && r.y > -8.0f && std::fabs(r.x) < 2.0f * h) {
                    away += Vec3(r.x < 0.0f ? -1.0f : 1.0f, 0.0f);
                    threat = true;
                }
                if (!bomb.exploded && length(r) < reach) {
                    away += normalized(r) * (reach - length(r));
                    threat = true;
                }
                continue;
            }
            if (!body.projectile || body.thrown_by_hero || !style.dodge_projectiles)
                continue;
            float speed2 = length_squared(body.velocity);
            if (speed2 < h * 100.0f)
                continue; // too slow to hurt
            Vec3 r = me - body.position;
            float t = dot(r, body.velocity) / speed2;
            if (t < 0.0f || t > 0.5f)
                continue;
            Vec3 miss = r - body.velocity * t;
            if (length(miss) > 0.9f * h)
                continue;
            // Out of the path, on the side the figure already is.
            Vec3 side(-body.velocity.y, body.velocity.x);
            if (dot(side, miss) < 0.0f)
                side = side * -1.0f;
            away += normalized(side);
            threat = true;
            soonest_hit = std::min(soonest_hit, t);
        }
    }
    // Too late to fly out of the way: go limp as it lands (a limp figure
    // takes no hurt from a hit), if a relax is to be had.
    // Only where nothing else matters than living: limp in a fight, the
    // hero drops and loses his place and his aim.
    bool survive = (game.session().objectives().flags & LEVEL_FLAG_SURVIVE) != 0;
    if (style.relax && survive && soonest_hit < RELAX_BEFORE_HIT &&
        hero.health().relax_rest() <= 0.0f && hero.health().stun_timer() <= 0.0f)
        press(devices, KEY_C);
    if (!threat)
        return false;
    if (style.slow_motion_dodging)
        devices.control = true;
    if (away.x > 0.3f)
        press(devices, KEY_D);
    else if (away.x < -0.3f)
        press(devices, KEY_A);
    if (away.y < -0.3f)
        press(devices, KEY_W);
    else if (away.y > 0.3f)
        press(devices, KEY_S);
    devices.shift = (game.session().objectives().flags & LEVEL_FLAG_SURVIVE) == 0;
    return true;
}

// Each hard hit costs the hero 30 of his 100 and heals at 3 a second: the
// fourth hit in a row kills. A hurt hero leaves the fight for a hiding place
// (the survive levels' choice of one) until he has healed, throwing only at
// what finds him there; a kill level has no clock to lose.
bool PlayBot_c::needs_rest(const Character_c& hero) {
    if (hero.total_damage() >= REST_FROM * hero.death_threshold())
        resting = true;
    else if (hero.total_damage() <= REST_UNTIL * hero.death_threshold())
        resting = false;
    return resting;
}

void PlayBot_c::hide(const Character_c& hero, InputDeviceState& devices, int frame) {
    Vec3 me = middle_of(hero);
    float h = hero.height();
    if (!hiding_chosen || frame % 30 == 0) {
        // Score the open cells around: a guard close by is the worst (its
        // rocks come from point-blank and its hands stun), then every guard
        // with a clear line to the cell, nearer ones more; a long way to go
        // counts a little.
        int32_t c0 = map.column_of(me.x), r0 = map.row_of(me.y);
        float best = 0.0f;
        bool found = false;
        for (int32_t r = r0 - 6; r <= r0 + 6; ++r) {
            for (int32_t c = c0 - 10; c <= c0 + 10; ++c) {
                if (!map.inside(c, r) || map.solid(c, r))
                    continue;
                Vec3 at = map.centre(c, r);
                float score = -0.15f * length(at - me);
                for (const Guard& g : guards) {
                    float d = length(g.middle - at);
                    if (d < 5.0f * h)
                        score -= 15.0f * (5.0f * h - d) / h;
                    if (d < 40.0f && map.clear_line(g.head, at))
                        score -= 10.0f + (40.0f - d);
                }
                // The spot already chosen keeps its place unless another is
                // clearly better: a hero that changes its mind every half
                // second never gets anywhere.
                if (hiding_chosen && length(at - hide_at) < 0.5f * map.cell_width())
                    score += 25.0f;
                if (!found || score > best) {
                    best = score;
                    hide_at = at;
                    found = true;
                }
            }
        }
        hiding_chosen = found;
    }
    if (!hiding_chosen)
        return;
    // Never still: a guard aims where the head was when its throw began, so
    // a figure that weaves up and down makes most rocks miss.
    float weave = (frame / WEAVE_FRAMES) % 2 == 0 ? -0.6f : 0.6f;
    Vec3 post = hide_at + Vec3(0.0f, weave * h);
    if (map.solid_at(post))
        post = hide_at;
    fly_toward(post, hero, false, devices);
}
