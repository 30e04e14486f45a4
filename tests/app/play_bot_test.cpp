// The play bot and the levels it proves: the tutorial teaches throwing before
// any guard can reach the hero (walked or played by the novice bot), the play
// bot wins where the idle and right bots win nothing, and its runs end with
// the level.
#include "actors/body_object.h"
#include "actors/character.h"
#include "app/headless/headless_game.h"
#include "app/headless/headless_runner.h"
#include "platform/input_codes.h"
#include "render/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr int TUTORIAL = 1;
// The sign that teaches aiming and throwing stands in column 125 of the
// tutorial's grid (cells of 16 / 6 units).
constexpr float THROWING_SIGN_X = 125.0f * 16.0f / 6.0f;

SimReport play(int level, SimBot bot, uint32_t seed, int steps = 0) {
    SimOptions options;
    options.level = level;
    options.bot = bot;
    options.seed = seed;
    options.threads = 0;
    options.steps = steps > 0 ? steps : 18000;
    options.until_end = bot == SimBot::Play;
    return run_simulation(options);
}

// What a player met on the tutorial until the head passed the throwing sign,
// and whether any guard began a throw from off the screen.
struct TutorialRun {
    bool reached_sign = false;
    bool hurt_before_sign = false;
    float nearest_guard = 1e9f; // before the sign
    float nearest_rock = 1e9f;  // a guard's, before the sign
    int throws = 0;             // guards' throws begun, the whole run
    int throws_off_screen = 0;
    float height = 0.0f;
};

bool on_screen(const HeadlessGame_c& headless, const Vec3& at) {
    // The rule's half a unit of margin, and a little for the step's camera glide.
    const float margin = 0.5f + 0.3f;
    Vec3 low, high;
    world_on_screen(headless.game->session().view().shown(), headless.renderer.view_size(), low,
                    high);
    return at.x >= low.x - margin && at.x <= high.x + margin && at.y >= low.y - margin &&
           at.y <= high.y + margin;
}

// A walker holds D (no Shift) and flies up for a moment whenever the walk
// stalls against a step; the novice plays as a person would.
TutorialRun play_tutorial(uint32_t seed, bool novice, int frames) {
    HeadlessGame_c headless(TUTORIAL, 0, seed);
    const Game_c& game = *headless.game;
    TutorialRun run;
    float last_x = 0.0f;
    int climbing = 0;
    std::vector<std::pair<const Character_c*, bool>> throwing;
    for (int frame = 0; frame < frames; ++frame) {
        const Character_c* hero = game.session().hero_character();
        if (novice) {
            headless.update(SimBot::Novice);
        } else {
            if (frame % 60 == 0 && hero != nullptr) {
                float x = hero->head_position().x;
                climbing = x - last_x < 1.0f ? 40 : 0;
                last_x = x;
            }
            headless.devices.set_key(KEY_D, true);
            headless.devices.set_key(KEY_W, climbing-- > 0);
            headless.update();
        }
        headless.finish_frame();
        hero = game.session().hero_character();
        if (hero == nullptr)
            continue;
        if (!hero->alive() || game.session().objectives().won)
            break;
        run.height = hero->height();
        Vec3 head = hero->head_position();
        run.reached_sign = run.reached_sign || head.x >= THROWING_SIGN_X;
        if (!run.reached_sign &&
            (hero->total_damage() > 0.0f || (hero->limp() && !hero->health().relaxed())))
            run.hurt_before_sign = true;
        for (const RoomHandle& room : game.session().rooms().rooms()) {
            for (const auto& object : room->actors()) {
                if (object->kind_code() == KIND_CHARACTER) {
                    const auto* guard = static_cast<const Character_c*>(object.get());
                    if (!run.reached_sign)
                        run.nearest_guard =
                            std::fmin(run.nearest_guard, length(guard->head_position() - head));
                    bool now = guard->arm().throw_timer() > 0.0f;
                    auto seen = std::find_if(throwing.begin(), throwing.end(),
                                             [&](const auto& g) { return g.first == guard; });
                    if (seen == throwing.end()) {
                        throwing.emplace_back(guard, now);
                        continue;
                    }
                    if (now && !seen->second) {
                        ++run.throws;
                        if (!on_screen(headless, guard->head_position()))
                            ++run.throws_off_screen;
                    }
                    seen->second = now;
                } else if (object->kind_code() == KIND_MOVABLE_BODY && !run.reached_sign) {
                    const auto& body = static_cast<const RigidBody_c&>(*object);
                    if (body.projectile && !body.thrown_by_hero)
                        run.nearest_rock =
                            std::fmin(run.nearest_rock, length(body.position - head));
                }
            }
        }
    }
    return run;
}

} // namespace

// The tutorial teaches in order: until the hero passes the sign that teaches
// aiming and throwing no guard comes within reach, no rock comes near and
// nothing hurts him, whether he walks there or plays as a novice does; and
// no guard throws from off the screen.
TEST(Tutorial, NothingReachesTheHeroBeforeTheThrowingSignAndNoGuardThrowsUnseen) {
    const struct {
        const char* name;
        uint32_t seed;
        bool novice;
        int frames;
    } cases[] = {
        {"a walker", 5, false, 60 * 240},
        {"a novice, seed 1", 1, true, 60 * 120},
        {"a novice, seed 2", 2, true, 60 * 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialRun run = play_tutorial(c.seed, c.novice, c.frames);
        EXPECT_TRUE(run.reached_sign);
        EXPECT_FALSE(run.hurt_before_sign);
        EXPECT_GT(run.nearest_guard, 3.0f * run.height) << "a guard came within reach";
        EXPECT_GT(run.nearest_rock, run.height) << "a guard's rock came near";
        EXPECT_EQ(run.throws_off_screen, 0) << "of " << run.throws << " throws";
        if (c.novice)
            EXPECT_GT(run.throws, 0) << "the guards it met did throw";
    }
}

TEST(PlayBot, WinsLevelsThatTheIdleAndRightBotsCannot) {
    struct Case {
        const char* name;
        int level;
    } cases[] = {
        {"the tutorial, a kill level", 1},
        {"a survive level", 2},
        {"a chase", 3},
        {"a kill level with six guards to kill", 7},
    };
    // The bot wins most seeds, not all (docs/levels.md): two of the first
    // three show it can, whatever one unlucky seed does.
    for (const Case& c : cases) {
        int wins = 0;
        SimReport played;
        for (uint32_t seed = 1; seed <= 3 && wins < 2; ++seed) {
            SimReport run = play(c.level, SimBot::Play, seed);
            if (!run.won)
                continue;
            ++wins;
            played = run;
            EXPECT_FALSE(run.lost) << c.name << ", seed " << seed;
            // The run ends with the level: nothing is played after the win.
            EXPECT_LT(run.steps, 18000) << c.name << ", seed " << seed;
        }
        EXPECT_EQ(wins, 2) << c.name;
        if (played.kill_target > 0 && c.level != 2) {
            EXPECT_FALSE(play(c.level, SimBot::Idle, 1, 3600).won) << c.name << ", idle";
            EXPECT_FALSE(play(c.level, SimBot::Right, 1, 3600).won) << c.name << ", right";
        }
    }
}
