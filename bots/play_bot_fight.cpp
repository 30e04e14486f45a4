// The play bot's fighting: which guard it hunts and from where, which
// weapon it throws and where it aims, and the guards it gives up on.
#include "bots/play_bot.h"

#include "actors/character.h"
#include "actors/thrown_objects.h"
#include "bots/bot_pointer.h"
#include "bots/play_bot_keys.h"
#include "game/game.h"
#include "platform/input_devices.h"
#include "render/renderer.h"

#include <algorithm>

using play_bot_keys::hold_mouse;
using play_bot_keys::middle_of;

namespace {

constexpr float BOMB_SPEED = 50.0f * LAUNCH_SPEED_PER_FACTOR * 0.93f;
constexpr float SHURIKEN_SPEED = 166.0f * LAUNCH_SPEED_PER_FACTOR * 0.93f;
constexpr float THROWN_GRAVITY = BODY_GRAVITY;
constexpr float STANDOFF_NEAR = 3.5f; // figure heights from a hunted guard
constexpr float STANDOFF_FAR = 6.0f;
constexpr float GIVE_UP_SECONDS = 10.0f; // on a guard no throw has killed
constexpr float IGNORE_SECONDS = 30.0f;

// Where to aim so that a body launched at `speed` from `from` meets a target
// now at `to` moving at `velocity`, `delay` seconds before the launch:
// leads the target by the flight time and raises the aim by the drop.
Vec3 lead_and_lift(const Vec3& from, const Vec3& to, const Vec3& velocity, float delay,
                   float speed) {
    Vec3 at = to + velocity * delay;
    for (int i = 0; i < 3; ++i) {
        float flight = length(at - from) / speed;
        at = to + velocity * (delay + flight);
    }
    float flight = length(at - from) / speed;
    at.y -= 0.5f * THROWN_GRAVITY * flight * flight;
    return at;
}

} // namespace

bool PlayBot_c::given_up(int32_t id) const {
    float now = game_seen->session().objectives().level_time;
    for (const GivenUp& g : given_up_ids)
        if (g.id == id && g.until > now)
            return true;
    return false;
}

bool PlayBot_c::guard_within(const Vec3& at, float reach) const {
    for (const Guard& g : guards)
        if (length(g.middle - at) < reach)
            return true;
    return false;
}

void PlayBot_c::hunt(const Character_c& hero, InputDeviceState& devices) {
    // The nearest guard along the passages, not through the walls: distances
    // from the hero's cell, taken afresh every half second.
    Vec3 here = middle_of(hero);
    int32_t hc = map.column_of(here.x), hr = std::max(0, map.row_of(here.y));
    if (map.inside(hc, hr) && !map.solid(hc, hr) &&
        (frames_since_map++ % 30 == 0 || from_hero.empty()))
        map.distances_to(hc, hr, from_hero);
    const Guard* target = nullptr;
    float best = 0.0f;
    for (const Guard& g : guards) {
        float cost = g.distance * 10.0f / map.cell_width();
        int32_t gc = map.column_of(g.middle.x), gr = map.row_of(g.middle.y);
        if (!from_hero.empty() && map.inside(gc, gr)) {
            int32_t d = from_hero[static_cast<size_t>(map.index(gc, gr))];
            if (d >= 0)
                cost = static_cast<float>(d);
            else
                cost += 2000.0f; // in ground or walled off: last
        }
        if (g.seen)
            cost *= 0.7f;
        if (given_up(g.figure->id()))
            continue;
        if (target == nullptr || cost < best) {
            target = &g;
            best = cost;
        }
    }
    if (target == nullptr) {
        // Nobody known: the way to the exit passes the rest. Staying on, the
        // hero goes back and forth between the exit and where he began, a
        // minute each way, stopping short of the door.
        Vec3 me = middle_of(hero);
        bool homeward =
            stay &&
            static_cast<int32_t>(game_seen->session().objectives().level_time / 60.0f) % 2 == 1;
        if (homeward)
            fly_toward(start_point, hero, true, devices);
        else if (map.has_exit() &&
                 (!stay || length(map.exit_centre() - me) > 6.0f * map.cell_width()))
            fly_toward(map.exit_centre(), hero, true, devices);
        return;
    }
    // A guard that ten seconds of trying have not killed is out of reach of
    // throws (behind a crate, in a crevice): leave it for half a minute.
    float now = game_seen->session().objectives().level_time;
    int32_t kills = game_seen->session().objectives().kill_count();
    if (target->figure->id() != hunted_id || kills != hunted_kills) {
        hunted_id = target->figure->id();
        hunted_kills = kills;
        hunted_since = now;
    } else if (now - hunted_since > GIVE_UP_SECONDS) {
        given_up_ids.push_back({hunted_id, now + IGNORE_SECONDS});
        hunted_id = -1;
    }
    float h = hero.height();
    Vec3 me = middle_of(hero);
    if (target->distance < 1.6f * h && !target->limp) {
        // Close: strike with hands and feet at its head.
        fly_toward(target->head, hero, false, devices);
        return;
    }
    // Keep a throw's distance where the line is clear: near enough that a
    // shuriken rarely misses, far enough to see a rock coming and to be out
    // of a bomb's reach. Close in otherwise, but not onto a bomb.
    bool bomb_at_target = false;
    for (const Vec3& bomb : bombs)
        if (length(bomb - target->middle) < 2.0f * h)
            bomb_at_target = true;
    if (target->seen && target->distance < STANDOFF_FAR * h) {
        // Level with the guard or a little above, so a lobbed bomb lands by
        // it and does not roll back.
        float side = me.x < target->middle.x ? -1.0f : 1.0f;
        Vec3 post = target->middle + Vec3(side * 4.5f * h, -0.5f * h);
        if (!map.solid_at(post) && map.clear_line(post, target->middle)) {
            fly_toward(post, hero, false, devices);
            return;
        }
        Vec3 back = me + normalized(me - target->middle) * h;
        if (!map.solid_at(back) && target->distance < STANDOFF_NEAR * h)
            fly_toward(back, hero, false, devices);
        return;
    }
    if (bomb_at_target && target->distance < (STANDOFF_FAR + 2.0f) * h)
        return;
    fly_toward(target->middle, hero, true, devices);
}

void PlayBot_c::throw_at(const Guard& target, const Character_c& hero, InputDeviceState& devices) {
    float h = hero.height();
    // Bombs for guards that stand on something and are not too close to
    // share the blast; shurikens for the rest.
    // A bomb goes only where it cannot come back: far enough, not above the
    // hero, and one at a time; a stunned hero cannot fly from his own blast.
    Vec3 me = middle_of(hero);
    bool bomb_near_me = false;
    for (const Vec3& bomb : bombs)
        bomb_near_me = bomb_near_me || length(bomb - me) < 3.0f * h;
    bool bomb_ok = live_bombs == 0 && !bomb_near_me && target.distance > 3.5f * h &&
                   target.distance < 20.0f && (target.middle.y > me.y - 0.5f * h || target.limp) &&
                   !guard_within(me, 3.0f * h);
    int32_t wanted = bomb_ok ? WEAPON_BOMB : WEAPON_SHURIKEN;
    choose_weapon(wanted, hero, devices);
    float speed = hero.weapon() == WEAPON_BOMB ? BOMB_SPEED : SHURIKEN_SPEED;
    Vec3 from = hero.aim_origin();
    float delay = std::max(0.0f, hero.arm().throw_timer());
    Vec3 at = style.lead_throws ? lead_and_lift(from, target.middle, target.velocity, delay, speed)
                                : target.middle;
    at += aim_offset;
    if (!map.clear_line(from, at) && !map.clear_line(from, target.middle))
        return;
    aim(*game_seen, at, devices);
    if (hero.weapon() == wanted)
        hold_mouse(devices, MOUSE_LEFT);
}

void PlayBot_c::choose_weapon(int32_t wanted, const Character_c& hero, InputDeviceState& devices) {
    // One press of the right button per change; a throw under way keeps the
    // weapon it has until it lets go.
    // A bomb wound up when it was safe is changed for a rock (the next
    // weapon) if it no longer is: the release throws what the hand holds.
    bool drop_bomb = hero.weapon() == WEAPON_BOMB && wanted != WEAPON_BOMB;
    if (hero.weapon() != wanted && !weapon_pressed &&
        (hero.arm().throw_timer() <= 0.0f || drop_bomb)) {
        hold_mouse(devices, MOUSE_RIGHT);
        weapon_pressed = true;
    } else {
        weapon_pressed = false;
    }
}

// The pointer goes where the throw should head, kept on the screen a few
// units out along the same direction, as a player would point.
void PlayBot_c::aim(const Game_c& game, const Vec3& world, InputDeviceState& devices) {
    aimed_ = true;
    aim_point_ = world;
    point_toward(game, game.session().hero_character()->aim_origin(), world, devices);
}
