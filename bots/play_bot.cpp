// The play bot's frame: what it sees, and which of its ways of playing the
// level and the hero's state call for. How it moves is in play_bot_way.cpp,
// how it fights in play_bot_fight.cpp, how it keeps out of harm in
// play_bot_cover.cpp.
#include "bots/play_bot.h"

#include "actors/character.h"
#include "bots/play_bot_keys.h"
#include "game/game.h"
#include "platform/input_devices.h"

#include <cmath>
#include <utility>

using play_bot_keys::middle_of;
using play_bot_keys::press;

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr float SAFE_FALL_SHARE = 0.7f; // of the speed at which a landing hurts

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
    if (hero == nullptr || !hero->alive() || game.session().objectives().won ||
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
            if (map.has_exit() && std::fabs(map.exit_centre().x - me.x) > 4.0f * hero->height())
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
        std::sqrt(2.0f * POINT_GRAVITY * HERO_FALL_HURT_HEIGHTS * hero->full_height());
    if (!survive && !chase && hero_velocity.y > SAFE_FALL_SHARE * hurting_fall && !hero->limp()) {
        devices.set_key(KEY_W, false);
        press(devices, KEY_S);
    }

    // A bomb in the hand with no safe target for it goes back.
    if (hero->weapon() == WEAPON_BOMB && hero->arm().throw_timer() > 0.0f &&
        guard_within(me, 3.0f * hero->height()))
        choose_weapon(WEAPON_SHURIKEN, *hero, devices);

    // Throws go on while dodging: the arm works whatever the legs do.
    if (!survive && !chase && hero->can_throw()) {
        // The nearest in view. (Passing over stunned guards, whom a hit
        // cannot harm, measured worse: the hunt then strays from the exit.)
        const Guard* best = nullptr;
        for (const Guard& g : guards) {
            if (!g.seen || g.distance >= 22.0f || given_up(g.figure->id()))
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
        for (const auto& object : room->actors()) {
            if (object->kind_code() != KIND_CHARACTER)
                continue;
            const auto& figure = static_cast<const Character_c&>(*object);
            if (!figure.alive())
                continue;
            Guard g{};
            g.figure = &figure;
            g.head = figure.head_position();
            g.middle = middle_of(figure);
            g.limp = figure.limp();
            g.distance = length(g.middle - me);
            g.seen = map.clear_line(shoulder, g.middle);
            // Slow motion runs steps on some frames only: velocities are per step run.
            for (const Seen& s : last_seen)
                if (s.id == figure.id())
                    g.velocity = steps > 0 ? (g.middle - s.middle) *
                                                 (1.0f / (FRAME * static_cast<float>(steps)))
                                           : s.velocity;
            guards.push_back(g);
            seen_now.push_back({figure.id(), g.middle, g.velocity});
        }
    }
    std::swap(last_seen, seen_now);
}
