// What a new player sees, checked by pictures: never a black void (at the
// start of level 1, high above it), a HUD whose letters stand out from what
// lies behind them (level 1, a chase), slow motion that shows, and "- You
// are dead -" read on its panel. The pictures are kept as artefacts under
// the build folder's e2e-artefacts, "player-<test>-NN-<stage>.png".
#include "look_measures.h"
#include "player_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Nothing drawn shows black; the odd dark pixel (a rock's outline, a
// figure's) is far below this.
constexpr double MOST_BLACK = 0.03;
// What large text needs to be read (the web's rule for large text).
constexpr double LEAST_CONTRAST = 3.0;
// How far slow motion's veil moves the scene toward blue, at least.
constexpr double SLOW_MOTION_CAST = 8.0;
// Flying up: at most this long until the ground leaves the view (a loaded
// machine runs the game slowly), then this much longer.
constexpr int FLIGHT_TIMEOUT_MS = 30000;
constexpr int FLIGHT_ON_MS = 1500;

void expect_readable_play(const Screenshot& s, const char* stage) {
    EXPECT_LT(black_share(s), MOST_BLACK) << stage << ": black where the world should be";
    EXPECT_GE(red_text_contrast(s, hud_band(s)), LEAST_CONTRAST)
        << stage << ": the HUD's letters do not stand out";
}

TEST_F(PlayerSession, LevelOneFromItsStartToHighAboveAndInSlowMotion) {
    auto in_play = [](const Screenshot& s) { return shows_level(s) && shows_hud(s); };
    ASSERT_TRUE(wait_for_menu()) << "no menu";
    const double story_row = selected_row(last);
    ASSERT_TRUE(
        tap_until("Down", [&](const Screenshot& s) { return selected_row(s) > story_row + 5; }));
    ASSERT_TRUE(tap_until("Return", in_play)) << "level 1 did not start";
    ASSERT_TRUE(wait_for_rest(STAGE_TIMEOUT_MS, wall_edge, 2.0));
    keep("level-1-start");
    expect_readable_play(last, "level 1's start");

    // Up until the ground has left the view, then on for a while.
    ASSERT_TRUE(input->key_down("w"));
    const bool flown =
        wait_for(FLIGHT_TIMEOUT_MS, [](const Screenshot& s) { return ground_row(s) >= s.height; });
    std::this_thread::sleep_for(std::chrono::milliseconds(FLIGHT_ON_MS));
    grab();
    input->key_up("w");
    keep("high-above-level-1");
    ASSERT_TRUE(flown) << "the hero did not leave the ground's view";
    expect_readable_play(last, "high above level 1");

    const double cast = blue_cast(grab());
    ASSERT_TRUE(input->key_down("Control_L"));
    const bool veiled = wait_for(STAGE_TIMEOUT_MS, [&](const Screenshot& s) {
        return blue_cast(s) > cast + SLOW_MOTION_CAST;
    });
    input->key_up("Control_L");
    keep("slow-motion");
    EXPECT_TRUE(veiled) << "slow motion does not show (blue cast " << cast << " then "
                        << blue_cast(last) << ")";
    EXPECT_TRUE(wait_for(STAGE_TIMEOUT_MS, [&](const Screenshot& s) {
        return blue_cast(s) < cast + SLOW_MOTION_CAST;
    })) << "the veil stays after Control is let go";
}

TEST_F(PlayerSession, AChaseShowsItsHudOnTheSky) {
    ASSERT_TRUE(wait_for_menu()) << "no menu";
    const double story_row = selected_row(last);
    ASSERT_TRUE(
        tap_until("Down", [&](const Screenshot& s) { return selected_row(s) > story_row + 5; }));
    // "03 - Chase" is two to the right of "01 - Kill n Escape".
    for (int step = 0; step < 2; ++step) {
        const int right = selected_label_right(last);
        ASSERT_TRUE(tap_until("Right", [&](const Screenshot& s) {
            return std::abs(selected_label_right(s) - right) > 2;
        }));
    }
    keep("level-3-chosen");
    ASSERT_TRUE(tap_until("Return", [](const Screenshot& s) {
        return shows_level(s) && shows_hud(s);
    })) << "level 3 did not start";
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    grab();
    keep("chase-hud");
    expect_readable_play(last, "the chase");
}

// A level of our own whose floor has a gap under the hero: he falls out of
// the level at once, and the game says he is dead.
class FallingSession : public PlayerSession {
  protected:
    void SetUp() override {
        level = (std::filesystem::temp_directory_path() /
                 ("fezzle-gap-" + std::to_string(::getpid()) + ".txt"))
                    .string();
        std::ofstream(level, std::ios::binary) << "6 3\r\n0:Mind the gap\r\nS:30\r\n"
                                                  "XXXXXXXXXXXX\r\n"
                                                  "X          X\r\n"
                                                  "X          X\r\n"
                                                  "X    H     X\r\n"
                                                  "X          X\r\n"
                                                  "XXXX    XXXX\r\n";
        PlayerSession::SetUp();
    }
    void TearDown() override {
        PlayerSession::TearDown();
        std::filesystem::remove(level);
    }
    std::vector<std::string> game_arguments() const override { return {"-w", "-l", level}; }
    std::string level;
};

TEST_F(FallingSession, YouAreDeadIsReadOnItsPanel) {
    ASSERT_TRUE(wait_for_menu()) << "no menu";
    const double story_row = selected_row(last);
    // The loaded level stands first in the level selection.
    ASSERT_TRUE(
        tap_until("Down", [&](const Screenshot& s) { return selected_row(s) > story_row + 5; }));
    ASSERT_TRUE(tap_until("Return", [](const Screenshot& s) { return shows_pause_text(s); }))
        << "no end text after the fall";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    grab();
    keep("you-are-dead");
    const PixelRect band = end_text_band(last);
    EXPECT_GT(dark_share(last, band), 0.9) << "no panel behind the end text";
    EXPECT_GE(red_text_contrast(last, band), LEAST_CONTRAST) << "the end text does not stand out";
    EXPECT_GE(red_text_contrast(last, hud_band(last)), LEAST_CONTRAST);
}

} // namespace
