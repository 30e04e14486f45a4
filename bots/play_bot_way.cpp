// The play bot's way about the level: routes down the map's distance field,
// flight toward a point with the brakes in mind, the way out when the exit
// opens, and what it does when something the map does not show holds it.
#include "bots/play_bot.h"

#include "actors/character.h"
#include "bots/play_bot_keys.h"
#include "game/game.h"
#include "platform/input_devices.h"

#include <algorithm>
#include <cmath>

using play_bot_keys::middle_of;
using play_bot_keys::press;

namespace {

constexpr int32_t LOOK_AHEAD_CELLS = 8;
constexpr float BRAKING = 30.0f; // units/s^2 the figure loses with the keys against its way
constexpr float STUCK_SECONDS = 2.0f;
constexpr float UNSTICK_SECONDS = 1.0f;

} // namespace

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

// A guard just ahead on the run is flown over, not into: a blow at this
// speed throws the hero a long way back.
void PlayBot_c::pass_over_guards(const Character_c& hero, InputDeviceState& devices) {
    Vec3 me = middle_of(hero);
    float h = hero.height();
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
