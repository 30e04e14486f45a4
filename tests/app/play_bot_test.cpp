// The play bot and the levels it proves: the tutorial teaches throwing before
// any guard can reach the hero, the play bot wins where the idle and right
// bots win nothing, and its runs end with the level.
#include "actors/body_object.h"
#include "actors/character.h"
#include "app/headless/headless_game.h"
#include "app/headless/headless_runner.h"
#include "platform/input_codes.h"

#include <gtest/gtest.h>

#include <cmath>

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

} // namespace

TEST(Tutorial, NoGuardReachesOrHitsTheHeroBeforeTheThrowingSign) {
    // A new player walks (no Shift), hopping now and then to climb; until the
    // head passes the sign no guard comes within reach and no guard's rock
    // comes near.
    HeadlessGame_c headless(TUTORIAL, 0, 5);
    const Game_c& game = *headless.game;
    int frames = 0;
    float nearest_guard = 1e9f, nearest_rock = 1e9f;
    float last_x = 0.0f;
    int climbing = 0;
    while (frames < 60 * 240) {
        // Fly up for a moment whenever the walk has stalled against a step.
        if (frames % 60 == 0 && game.session().hero_character() != nullptr) {
            float x = game.session().hero_character()->head_position().x;
            climbing = x - last_x < 1.0f ? 40 : 0;
            last_x = x;
        }
        headless.devices.set_key(KEY_D, true);
        headless.devices.set_key(KEY_W, climbing-- > 0);
        headless.update();
        headless.finish_frame();
        ++frames;
        const Character_c* hero = game.session().hero_character();
        if (hero == nullptr)
            continue;
        Vec3 head = hero->head_position();
        if (head.x >= THROWING_SIGN_X || !hero->alive)
            break;
        for (const RoomHandle& room : game.session().rooms().rooms()) {
            for (const auto& object : room->actors) {
                if (object->kind == KIND_CHARACTER) {
                    const auto& guard = static_cast<const Character_c&>(*object);
                    nearest_guard = std::fmin(nearest_guard, length(guard.head_position() - head));
                } else if (object->kind == KIND_MOVABLE_BODY) {
                    const auto& body = static_cast<const RigidBody_c&>(*object);
                    if (body.projectile && !body.thrown_by_hero)
                        nearest_rock = std::fmin(nearest_rock, length(body.position - head));
                }
            }
        }
    }
    ASSERT_NE(game.session().hero_character(), nullptr);
    EXPECT_TRUE(game.session().hero_character()->alive);
    EXPECT_GE(game.session().hero_character()->head_position().x, THROWING_SIGN_X)
        << "the run reached the sign";
    EXPECT_GT(nearest_guard, 3.0f * game.session().hero_character()->height)
        << "a guard came within reach";
    EXPECT_GT(nearest_rock, game.session().hero_character()->height) << "a guard's rock came near";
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
