// The level's edges in play, on a small open-topped level (18 x 3 cells of
// 16/6 x 10/3 units: a grid 48 units wide and 10 tall, low walls at both
// ends, nothing above them): a hero who flies over the right wall dies once
// his head is past the grid's edge and Space restarts the level; flying
// above the top is allowed, and up there the sides hold him in; guards and bodies that leave are
// gone without a kill; the runner's right bot ends dead at the edge.
#include "actors/character.h"
#include "actors/level_bodies.h"
#include "app/app_options.h"
#include "app/command_line.h"
#include "app/headless/headless_game.h"
#include "app/headless/headless_runner.h"
#include "support/level_fixtures.h"
#include "support/object_access.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

const std::string OPEN_TOP = level_fixture_path("open_top.txt");
constexpr float GRID_WIDTH = 48.0f;
constexpr float GRID_HEIGHT = 10.0f;

class LevelEdgesPlay : public ::testing::Test {
  protected:
    void SetUp() override {
        // As "-l" loads it: the runner reads its level files the same way.
        const char* argv[] = {"game_tests", "-l", OPEN_TOP.c_str()};
        parse_command_line(3, argv, app_options);
        ASSERT_GT(app_options.level_file_size, 0) << OPEN_TOP;
        headless = std::make_unique<HeadlessGame_c>(0, 0, 1, 1024);
        game = headless->game.get();
        frames(40);
        ASSERT_NE(game->session().hero_character(), nullptr);
        hero = game->session().hero_character();
    }

    void frames(int count) { headless->frames(count); }
    void hold(InputCode key, bool down) { headless->devices.set_key(key, down); }
    Vec3 head() const { return hero->head_position(); }
    // Carries the whole figure along, as if he had flown there.
    void carry_hero(const Vec3& by) {
        for (int32_t i = 0; i < point_count_of(*hero); ++i) {
            points_of(*hero)[i].position += by;
            points_of(*hero)[i].previous_position += by;
        }
    }
    int count_actors(int32_t kind) const {
        int n = 0;
        for (const RoomHandle& room : game->session().rooms().rooms())
            n += static_cast<int>(
                std::count_if(room->actors().begin(), room->actors().end(),
                              [kind](const auto& o) { return o->kind_code() == kind; }));
        return n;
    }

    std::unique_ptr<HeadlessGame_c> headless;
    Game_c* game = nullptr;
    Character_c* hero = nullptr;
};

TEST_F(LevelEdgesPlay, TheHeroDiesOnceHisHeadIsPastTheRightEdgeAndSpaceRestarts) {
    // Right all along, up now and then: over the low wall, not far above it.
    hold(KEY_D, true);
    float died_at = -1.0f;
    for (int frame = 0; frame < 900 && died_at < 0.0f; ++frame) {
        hold(KEY_W, frame % 60 < 10);
        frames(1);
        if (!hero->alive())
            died_at = head().x;
        else
            ASSERT_LT(head().x, GRID_WIDTH) << "alive past the edge, frame " << frame;
    }
    hold(KEY_D, false);
    hold(KEY_W, false);
    ASSERT_GE(died_at, GRID_WIDTH) << "never died";
    EXPECT_LT(died_at, GRID_WIDTH + 1.0f);
    frames(120);
    EXPECT_FALSE(hero->alive());
    EXPECT_FALSE(game->session().objectives().won);
    EXPECT_LT(head().x, GRID_WIDTH + 2.0f) << "the body stays by the edge";

    hold(KEY_SPACE, true);
    frames(1);
    hold(KEY_SPACE, false);
    frames(30);
    EXPECT_EQ(game->session().level_index(), 0);
    ASSERT_NE(game->session().hero_character(), nullptr);
    EXPECT_TRUE(game->session().hero_character()->alive());
    EXPECT_LT(game->session().hero_character()->head_position().x, GRID_WIDTH / 2.0f);
}

TEST_F(LevelEdgesPlay, FlyingAboveTheTopIsAllowed) {
    hold(KEY_W, true);
    float highest = head().y;
    for (int frame = 0; frame < 300; ++frame) {
        frames(1);
        highest = std::min(highest, head().y);
        ASSERT_TRUE(hero->alive()) << "frame " << frame << ", head at " << head().y;
    }
    EXPECT_LT(highest, -GRID_HEIGHT);
}

// Above the top the sides hold the hero in as walls would: flown up and then
// a long way to each side, he stays alive and between them.
TEST_F(LevelEdgesPlay, AboveTheTopTheSidesHoldTheHeroIn) {
    hold(KEY_W, true);
    for (int frame = 0; frame < 300 && head().y > -3.0f; ++frame)
        frames(1);
    hold(KEY_W, false);
    ASSERT_LT(head().y, -3.0f) << "above the top";
    for (InputCode side : {KEY_D, KEY_A, KEY_D}) {
        hold(side, true);
        for (int frame = 0; frame < 240; ++frame) {
            hold(KEY_W, head().y > -4.0f); // kept aloft, above the top
            frames(1);
            ASSERT_TRUE(hero->alive())
                << "frame " << frame << ", head at " << head().x << ", " << head().y;
            ASSERT_GE(head().x, 0.0f) << "frame " << frame;
            ASSERT_LT(head().x, GRID_WIDTH) << "frame " << frame;
        }
        hold(side, false);
    }
    hold(KEY_W, false);
}

// A stun's protection delays the death; the rule keeps asking every step.
TEST_F(LevelEdgesPlay, AProtectedHeroOutsideDiesWhenTheProtectionEnds) {
    carry_hero(Vec3(GRID_WIDTH, 0.0f));
    hero->grant_grace(0.5f);
    frames(20);
    EXPECT_TRUE(hero->alive());
    frames(20);
    EXPECT_FALSE(hero->alive());
}

TEST_F(LevelEdgesPlay, GuardsAndBodiesThatLeaveAreRetiredWithoutAKill) {
    ASSERT_EQ(count_actors(KIND_CHARACTER), 0);
    ASSERT_EQ(count_actors(KIND_MOVABLE_BODY), 0);
    Room_c& room = *game->session().rooms().rooms().front();
    auto guard = [](float x, float y) {
        return std::make_unique<Character_c>(x, y, GRID_HEIGHT / 3.0f, ColourFloats{1, 0, 0, 1},
                                             ColourFloats{0, 0, 0, 0});
    };
    room.receive_actor(guard(GRID_WIDTH + 4.0f, 5.0f));   // past the right edge
    room.receive_actor(guard(GRID_WIDTH / 2.0f, -20.0f)); // above the top: stays
    room.add_moving(std::make_unique<Crate_c>(Vec3(-3.0f, 5.0f), 1.0f));
    room.add_moving(std::make_unique<Crate_c>(Vec3(20.0f, GRID_HEIGHT + 2.0f), 1.0f));
    frames(1);
    EXPECT_EQ(count_actors(KIND_CHARACTER), 1);
    EXPECT_EQ(count_actors(KIND_MOVABLE_BODY), 0);
    frames(60);
    EXPECT_EQ(count_actors(KIND_CHARACTER), 1);
    EXPECT_EQ(game->session().objectives().kill_count(), 0);
    EXPECT_TRUE(hero->alive());
}

// Before, the bot flew over the wall and fell below the rooms for ever.
TEST(LevelEdgesRunner, TheRightBotEndsDeadAtTheEdge) {
    SimOptions options;
    options.level = 0;
    options.file = OPEN_TOP;
    options.bot = SimBot::Right;
    options.steps = 1800;
    SimReport report = run_simulation(options);
    ASSERT_TRUE(report.hero_found);
    EXPECT_FALSE(report.hero_alive);
    EXPECT_FALSE(report.won);
    EXPECT_GT(report.hero_x, GRID_WIDTH - 3.0f);
    EXPECT_LT(report.hero_x, GRID_WIDTH + 3.0f);
    EXPECT_LT(report.hero_y, GRID_HEIGHT + 3.0f);
    EXPECT_LT(report.max_rooms, 60) << "rooms built after him";
}

} // namespace
