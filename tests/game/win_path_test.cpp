// How a level is won or lost: the exit opening on kills, the hero reaching
// it, the clock of chase and survive levels. The hero starts above the exit
// (when there is one) and falls through it, so every reach is a real touch.
#include "actors/character.h"
#include "file_level_game.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One room: the hero above the exit, a passive guard out of the way.
std::string level_over_exit(const std::string& header) {
    return "16 3\nN:\n" + header + "\n       H        \n       E     G  \nXXXXXXXXXXXXXXXX\n";
}

// A level whose hero stands far from any exit.
std::string level_without_exit(const std::string& header) {
    return "16 3\n" + header + "\n H              \n                \nXXXXXXXXXXXXXXXX\n";
}

TEST(WinPath, TheExitOpensAtTheKillTargetAndOnlyAnOpenExitWins) {
    const struct {
        int32_t target;
        int32_t kills;
        bool open;
    } cases[] = {{0, 0, true},  {1, 0, false}, {1, 1, true},
                 {3, 2, false}, {3, 3, true},  {3, 4, true}};
    for (const auto& c : cases) {
        FileLevelGame_c t(level_over_exit("K:" + std::to_string(c.target)));
        t.game->session().set_kills(c.kills);
        t.frames(90); // time enough to fall through the exit
        SCOPED_TRACE("target " + std::to_string(c.target) + ", kills " + std::to_string(c.kills));
        ASSERT_NE(t.game->session().hero_character(), nullptr);
        EXPECT_EQ(t.game->session().objectives().exit_open, c.open);
        EXPECT_EQ(t.game->session().objectives().won, c.open);
        EXPECT_FALSE(t.game->session().objectives().lost);
    }
}

TEST(WinPath, TheLastKillOpensTheExitUnderAHeroWaitingInIt) {
    FileLevelGame_c t(level_over_exit("K:2"));
    t.game->session().set_kills(1);
    t.frames(90);
    ASSERT_FALSE(t.game->session().objectives().won);
    t.game->session().set_kills(2);
    t.frames(2);
    EXPECT_TRUE(t.game->session().objectives().exit_open);
    EXPECT_TRUE(t.game->session().objectives().won);
}

// The clock stands still here (no control input), at the times each case
// sets: first while the hero falls, then, if given, once he has landed.
TEST(WinPath, TimedLevelsAreDecidedByTheClock) {
    const struct {
        const char* what;
        std::string level;
        float level_time;
        float later_time;
        bool won;
        bool lost;
    } cases[] = {
        {"chase reached in time", level_over_exit("C:5"), 4.9f, 0.0f, true, false},
        {"chase reached as time runs out", level_over_exit("C:5"), 5.0f, 0.0f, false, false},
        {"chase, in the exit as time runs out", level_over_exit("C:5"), 5.0f, 5.1f, false, true},
        {"chase, time out before the exit", level_over_exit("C:5"), 5.1f, 0.0f, false, true},
        {"survive up to the limit", level_without_exit("S:5"), 5.0f, 0.0f, false, false},
        {"survive past the limit", level_without_exit("S:5"), 5.01f, 0.0f, true, false},
    };
    for (const auto& c : cases) {
        FileLevelGame_c t(c.level);
        t.game->session().set_level_time(c.level_time);
        t.frames(90);
        if (c.later_time > 0.0f) {
            t.game->session().set_level_time(c.later_time);
            t.frames(2);
        }
        SCOPED_TRACE(c.what);
        ASSERT_NE(t.game->session().hero_character(), nullptr);
        EXPECT_EQ(t.game->session().objectives().won, c.won);
        EXPECT_EQ(t.game->session().objectives().lost, c.lost);
        if (c.lost) {
            EXPECT_FALSE(t.game->session().hero_character()->alive());
        }
    }
}

} // namespace
