#include "bots/play_bot.h"

#include "actors/body_object.h"
#include "actors/bomb.h"
#include "actors/character.h"
#include "actors/thrown_objects.h"
#include "bots/bot_pointer.h"
#include "game/game.h"
#include "platform/input_devices.h"
#include "render/renderer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr float BOMB_SPEED = 50.0f * LAUNCH_SPEED_PER_FACTOR * 0.93f;
constexpr float SHURIKEN_SPEED = 166.0f * LAUNCH_SPEED_PER_FACTOR * 0.93f;
constexpr float THROWN_GRAVITY = BODY_GRAVITY;
constexpr int32_t LOOK_AHEAD_CELLS = 8;
constexpr float STANDOFF_NEAR = 3.5f; // figure heights from a hunted guard
constexpr float STANDOFF_FAR = 6.0f;
constexpr int32_t WEAVE_FRAMES = 40;     // a hiding hero changes height this often
constexpr float GIVE_UP_SECONDS = 10.0f; // on a guard no throw has killed
constexpr float IGNORE_SECONDS = 30.0f;
constexpr float RELAX_BEFORE_HIT = 0.1f; // seconds before a rock lands to go limp
constexpr float BRAKING = 30.0f;         // units/s^2 the figure loses with the keys against its way
constexpr float SAFE_FALL_SHARE = 0.7f;  // of the speed at which a landing hurts
constexpr float STUCK_SECONDS = 2.0f;
constexpr float UNSTICK_SECONDS = 1.0f;
constexpr float REST_FROM = 0.55f; // of the death threshold: two hits taken
constexpr float REST_UNTIL = 0.1f;

Vec3 middle_of(const Character_c& c) {
    return c.points[PART_TORSO_MIDDLE].position;
}

void press(InputDeviceState& devices, InputCode key) {
    devices.set_key(key, true);
}

void hold_mouse(InputDeviceState& devices, InputCode button) {
    devices.mouse.buttons[button - FIRST_BUTTON_CODE] = 1;
}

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

void PlayBot_c::start_level(const Game_c& game) {
    level_bytes = game.session().level_text().bytes;
    level_index = game.session().level_index();
    hero_seen = game.session().hero_character();
    if (hero_seen != nullptr)
        start_point = middle_of(*hero_seen);
    map.load(game.session().level_text());
    to_goal.clear();
    // Distances of another map (or the last try) would index the new one.
    from_hero.clear();
    frames_since_map = 0;
    goal_column = goal_row = -1;
    last_seen.clear();
    hiding_chosen = false;
    given_up_ids.clear();
    hunted_id = -1;
    resting = false;
    stuck_since = unstick_until = -1e9f;
}

void PlayBot_c::drive(const Game_c& game, InputDeviceState& devices, int frame) {
    game_seen = &game;
    aimed_ = false;
    const Character_c* hero = game.session().hero_character();
    if (hero == nullptr || !hero->alive || game.session().objectives().won ||
        game.session().objectives().lost)
        return;
    if (hero != hero_seen || game.session().level_text().bytes != level_bytes ||
        game.session().level_index() != level_index)
        start_level(game);
    if (!map.loaded())
        return;
    look(game, *hero);
    Vec3 me = middle_of(*hero);
    if (game.session().step_clock().steps_run > 0)
        hero_velocity =
            (me - last_hero) *
            (1.0f / (FRAME * static_cast<float>(game.session().step_clock().steps_run)));
    last_hero = me;

    bool survive = (game.session().objectives().flags & LEVEL_FLAG_SURVIVE) != 0;
    bool chase = (game.session().objectives().flags & LEVEL_FLAG_CHASE) != 0;
    bool demo = (game.session().objectives().flags & LEVEL_FLAG_DEMO) != 0;
    if (demo)
        return;

    // Slow motion while a guard is within two screens' half-widths: more
    // looks and more aimed throws per second of the world.
    for (const Guard& g : guards)
        if (g.distance < style.slow_motion_reach && !g.limp)
            devices.control = true;

    bool dodging = dodge(game, *hero, devices);
    if (!dodging) {
        if (chase) {
            if (map.has_exit())
                fly_toward(map.exit_centre(), *hero, true, devices);
            if (map.has_exit() && std::fabs(map.exit_centre().x - me.x) > 4.0f * hero->height)
                pass_over_guards(*hero, devices);
        } else if (survive) {
            hide(*hero, devices, frame);
        } else if (game.session().objectives().exit_open && map.has_exit() && !stay) {
            leave(*hero, devices);
        } else if (needs_rest(*hero)) {
            hide(*hero, devices, frame);
        } else {
            hunt(*hero, devices);
        }
    }

    // Never climb out over the top: what goes up there comes down too fast
    // for the ground to hold it.
    if (me.y < 0.5f * map.cell_height())
        devices.set_key(KEY_W, false);
    // Falling fast enough for the landing to hurt: dive, which spares it.
    float hurting_fall =
        std::sqrt(2.0f * POINT_GRAVITY * HERO_FALL_HURT_HEIGHTS * hero->full_height);
    if (!survive && !chase && hero_velocity.y > SAFE_FALL_SHARE * hurting_fall && !hero->limp) {
        devices.set_key(KEY_W, false);
        press(devices, KEY_S);
    }

    // A bomb in the hand with no safe target for it goes back.
    if (hero->weapon == WEAPON_BOMB && hero->throw_timer > 0.0f &&
        guard_within(me, 3.0f * hero->height))
        choose_weapon(WEAPON_SHURIKEN, *hero, devices);

    // Throws go on while dodging: the arm works whatever the legs do.
    if (!survive && !chase && hero->can_throw) {
        // The nearest in view. (Passing over stunned guards, whom a hit
        // cannot harm, measured worse: the hunt then strays from the exit.)
        const Guard* best = nullptr;
        for (const Guard& g : guards) {
            if (!g.seen || g.distance >= 22.0f || given_up(g.figure->id))
                continue;
            if (best == nullptr || g.distance < best->distance)
                best = &g;
        }
        if (best != nullptr)
            throw_at(*best, *hero, devices);
    }
}

void PlayBot_c::look(const Game_c& game, const Character_c& hero) {
    guards.clear();
    seen_now.clear();
    Vec3 me = middle_of(hero);
    Vec3 shoulder = hero.aim_origin();
    int32_t steps = game.session().step_clock().steps_run;
    for (const RoomHandle& room : game.session().rooms().rooms()) {
        for (const auto& object : room->actors) {
            if (object->kind != KIND_CHARACTER)
                continue;
            const auto& figure = static_cast<const Character_c&>(*object);
            if (!figure.alive)
                continue;
            Guard g{};
            g.figure = &figure;
            g.head = figure.head_position();
            g.middle = middle_of(figure);
            g.limp = figure.limp;
            g.distance = length(g.middle - me);
            g.seen = map.clear_line(shoulder, g.middle);
            // Slow motion runs steps on some frames only: velocities are per step run.
            for (const Seen& s : last_seen)
                if (s.id == figure.id)
                    g.velocity = steps > 0 ? (g.middle - s.middle) *
                                                 (1.0f / (FRAME * static_cast<float>(steps)))
                                           : s.velocity;
            guards.push_back(g);
            seen_now.push_back({figure.id, g.middle, g.velocity});
        }
    }
    std::swap(last_seen, seen_now);
}

Vec3 PlayBot_c::path_step(const Vec3& from, int32_t column, int32_t row) {
    if (column != goal_column || row != goal_row || to_goal.empty()) {
        goal_column = column;
        goal_row = row;
        map.distances_to(column, row, to_goal);
    }
    // Above the top row the sky is open: plan from the top row.
    int32_t c = map.column_of(from.x), r = std::max(0, map.row_of(from.y));
    auto distance = [&](int32_t cc, int32_t rr) {
        if (!map.inside(cc, rr))
            return -1;
        return to_goal[static_cast<size_t>(map.index(cc, rr))];
    };
    // Standing in ground (a half block, a squeeze): start from the best open
    // neighbour instead.
    if (distance(c, r) < 0) {
        int32_t best = -1;
        int32_t bc = c, br = r;
        for (int32_t dr = -1; dr <= 1; ++dr)
            for (int32_t dc = -1; dc <= 1; ++dc) {
                int32_t d = distance(c + dc, r + dr);
                if (d >= 0 && (best < 0 || d < best)) {
                    best = d;
                    bc = c + dc;
                    br = r + dr;
                }
            }
        if (best < 0)
            return map.centre(column, row);
        return map.centre(bc, br);
    }
    // Down the distance field a few cells, as far as a straight flight is clear.
    Vec3 waypoint = map.centre(c, r);
    int32_t cc = c, rr = r;
    for (int32_t step = 0; step < LOOK_AHEAD_CELLS; ++step) {
        int32_t here = distance(cc, rr);
        if (here == 0)
            break;
        int32_t nc = cc, nr = rr, nd = here;
        const int32_t dcs[4] = {1, -1, 0, 0};
        const int32_t drs[4] = {0, 0, -1, 1};
        for (int32_t k = 0; k < 4; ++k) {
            int32_t d = distance(cc + dcs[k], rr + drs[k]);
            if (d >= 0 && d < nd) {
                nd = d;
                nc = cc + dcs[k];
                nr = rr + drs[k];
            }
        }
        if (nd == here)
            break;
        Vec3 next = map.centre(nc, nr);
        if (step > 0 && !map.clear_line(from, next))
            break;
        waypoint = next;
        cc = nc;
        rr = nr;
    }
    return waypoint;
}

void PlayBot_c::fly_toward(const Vec3& goal, const Character_c& hero, bool fast,
                           InputDeviceState& devices) {
    Vec3 from = middle_of(hero);
    Vec3 waypoint = path_step(from, map.column_of(goal.x), map.row_of(goal.y));
    if (map.column_of(goal.x) == map.column_of(from.x) && map.row_of(goal.y) == map.row_of(from.y))
        waypoint = goal;
    Vec3 d = waypoint - from;
    Vec3 velocity = hero_velocity;
    float cw = map.cell_width(), ch = map.cell_height();
    bool far = length(goal - from) > 2.0f * cw;
    bool run = fast && far && game_seen != nullptr &&
               (game_seen->session().objectives().flags & LEVEL_FLAG_SURVIVE) == 0;
    // Steer on where the figure will be a moment from now, so it slows
    // before the waypoint instead of swinging past it.
    // Flying, the figure brakes at only some 30 units/s^2: the look ahead is
    // the stopping distance, or a run overshoots its goal by whole rooms.
    float speed = length(velocity);
    float stopping = speed * speed / (2.0f * BRAKING);
    Vec3 ahead = d - velocity * 0.15f;
    if (length(goal - from) < stopping + 2.0f * cw)
        ahead = (goal - from) - velocity * (0.15f + speed / (2.0f * BRAKING));
    if (ahead.x > 0.2f * cw)
        press(devices, KEY_D);
    else if (ahead.x < -0.2f * cw)
        press(devices, KEY_A);
    if (ahead.y < -0.15f * ch)
        press(devices, KEY_W);
    else if (ahead.y > 0.6f * ch)
        press(devices, KEY_S);
    devices.shift = run;
}

// On the way out a figure that makes no headway is held by something the
// map does not show (a crate in a shaft, a ceiling it presses against): the
// next cell of its way is taken for ground, so the way goes round, and the
// figure drops away from what holds it for a moment.
void PlayBot_c::leave(const Character_c& hero, InputDeviceState& devices) {
    Vec3 me = middle_of(hero);
    if (stuck(me) && !to_goal.empty()) {
        int32_t c = map.column_of(me.x), r = std::max(0, map.row_of(me.y));
        int32_t here = map.inside(c, r) ? to_goal[static_cast<size_t>(map.index(c, r))] : -1;
        const int32_t dcs[4] = {1, -1, 0, 0};
        const int32_t drs[4] = {0, 0, -1, 1};
        int32_t best = here, bc = c, br = r;
        for (int32_t k = 0; k < 4; ++k) {
            int32_t nc = c + dcs[k], nr = r + drs[k];
            if (!map.inside(nc, nr))
                continue;
            int32_t d = to_goal[static_cast<size_t>(map.index(nc, nr))];
            if (d > 0 && (best < 0 || d < best)) {
                best = d;
                bc = nc;
                br = nr;
            }
        }
        if (bc != c || br != r) {
            map.block(bc, br);
            to_goal.clear();
        }
    }
    fly_toward(map.exit_centre(), hero, true, devices);
    if (game_seen->session().objectives().level_time < unstick_until) {
        devices.set_key(KEY_W, false);
        press(devices, KEY_S);
    }
}

// Whether a long way has made no headway: under a cell in two seconds of
// level time. Then the figure is held off what it is stuck on for a second.
bool PlayBot_c::stuck(const Vec3& at) {
    float now = game_seen->session().objectives().level_time;
    if (now - stuck_since < STUCK_SECONDS)
        return false;
    bool still = length(at - stuck_from) < map.cell_width();
    stuck_from = at;
    stuck_since = now;
    if (still)
        unstick_until = now + UNSTICK_SECONDS;
    return still;
}

bool PlayBot_c::dodge(const Game_c& game, const Character_c& hero, InputDeviceState& devices) {
    Vec3 me = middle_of(hero);
    float h = hero.height;
    Vec3 away;
    bool threat = false;
    float soonest_hit = 1e9f;
    live_bombs = 0;
    bombs.clear();
    for (const RoomHandle& room : game.session().rooms().rooms()) {
        if (!room->visible)
            continue;
        for (const auto& object : room->actors) {
            if (object->kind != KIND_MOVABLE_BODY)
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
    if (style.relax && survive && soonest_hit < RELAX_BEFORE_HIT && hero.relax_rest <= 0.0f &&
        hero.stun_timer <= 0.0f)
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

// A guard just ahead on the run is flown over, not into: a blow at this
// speed throws the hero a long way back.
void PlayBot_c::pass_over_guards(const Character_c& hero, InputDeviceState& devices) {
    Vec3 me = middle_of(hero);
    float h = hero.height;
    for (const Guard& g : guards) {
        Vec3 d = g.middle - me;
        bool ahead = hero_velocity.x >= 0.0f ? d.x > -0.5f * h : d.x < 0.5f * h;
        if (ahead && std::fabs(d.x) < 4.0f * h && d.y > -1.5f * h && d.y < 1.2f * h &&
            !map.solid_at(me - Vec3(0.0f, map.cell_height()))) {
            devices.set_key(KEY_S, false);
            press(devices, KEY_W);
            return;
        }
    }
}

// Each hard hit costs the hero 30 of his 100 and heals at 3 a second: the
// fourth hit in a row kills. A hurt hero leaves the fight for a hiding place
// (the survive levels' choice of one) until he has healed, throwing only at
// what finds him there; a kill level has no clock to lose.
bool PlayBot_c::needs_rest(const Character_c& hero) {
    if (hero.total_damage >= REST_FROM * hero.death_threshold)
        resting = true;
    else if (hero.total_damage <= REST_UNTIL * hero.death_threshold)
        resting = false;
    return resting;
}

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
        if (given_up(g.figure->id))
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
    if (target->figure->id != hunted_id || kills != hunted_kills) {
        hunted_id = target->figure->id;
        hunted_kills = kills;
        hunted_since = now;
    } else if (now - hunted_since > GIVE_UP_SECONDS) {
        given_up_ids.push_back({hunted_id, now + IGNORE_SECONDS});
        hunted_id = -1;
    }
    float h = hero.height;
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

void PlayBot_c::hide(const Character_c& hero, InputDeviceState& devices, int frame) {
    Vec3 me = middle_of(hero);
    float h = hero.height;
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

void PlayBot_c::throw_at(const Guard& target, const Character_c& hero, InputDeviceState& devices) {
    float h = hero.height;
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
    float speed = hero.weapon == WEAPON_BOMB ? BOMB_SPEED : SHURIKEN_SPEED;
    Vec3 from = hero.aim_origin();
    float delay = std::max(0.0f, hero.throw_timer);
    Vec3 at = style.lead_throws ? lead_and_lift(from, target.middle, target.velocity, delay, speed)
                                : target.middle;
    at += aim_offset;
    if (!map.clear_line(from, at) && !map.clear_line(from, target.middle))
        return;
    aim(*game_seen, at, devices);
    if (hero.weapon == wanted)
        hold_mouse(devices, MOUSE_LEFT);
}

void PlayBot_c::choose_weapon(int32_t wanted, const Character_c& hero, InputDeviceState& devices) {
    // One press of the right button per change; a throw under way keeps the
    // weapon it has until it lets go.
    // A bomb wound up when it was safe is changed for a rock (the next
    // weapon) if it no longer is: the release throws what the hand holds.
    bool drop_bomb = hero.weapon == WEAPON_BOMB && wanted != WEAPON_BOMB;
    if (hero.weapon != wanted && !weapon_pressed && (hero.throw_timer <= 0.0f || drop_bomb)) {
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
    point_toward(*game.services().renderer, game.session().hero_character()->aim_origin(), world,
                 devices);
}
