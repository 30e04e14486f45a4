// Best runs as a player meets them: a level won through the game's own play
// (the play bot at the controls, "-bot play") keeps its run, "Watch best run"
// plays it back with the HUD saying so, and playing the level again shows the
// ghost running ahead; a replay played with "-replay" keeps nothing.
#include "player_session.h"

namespace {

// Only the ghost's deep, see-through blue is this much bluer than it is red
// and green: the sky's own blue stays near 100 levels apart.
bool ghost_blue(Rgb p) {
    return p.b - p.r > 120 && p.b - p.g > 60;
}

int ghost_pixels(const Screenshot& s) {
    int count = 0;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            count += ghost_blue(s.at(x, y)) ? 1 : 0;
    return count;
}

// The green "BEST RUN" line at the top left.
bool shows_best_run_line(const Screenshot& s) {
    int green = 0;
    for (int y = 0; y < s.height / 12; ++y)
        for (int x = 0; x < s.width / 3; ++x) {
            const Rgb p = s.at(x, y);
            green += p.g > 180 && p.r < 90 && p.b < 90 ? 1 : 0;
        }
    return green > 40;
}

class BestRunSession : public PlayerSession {
  protected:
    std::vector<std::string> game_arguments() const override { return {"-w", "-bot", "play"}; }

    bool stderr_says(const std::string& text, int timeout_ms) {
        auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
        while (Clock::now() < deadline) {
            if (game->stderr_text().find(text) != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    std::string best_run_path() const { return home + "/data/fezzle-fighter/best/level-01.replay"; }
};

TEST_F(BestRunSession, AWonLevelKeepsItsRunToWatchAndToRaceAsAGhost) {
    ASSERT_TRUE(wait_for_menu()) << "no menu";
    const double story_row = selected_row(last);
    ASSERT_TRUE(
        tap_until("Down", [&](const Screenshot& s) { return selected_row(s) > story_row + 5; }));
    const double level_row = selected_row(last);
    const double line = level_row - story_row;
    ASSERT_TRUE(tap_until("Return", [](const Screenshot& s) { return shows_hud(s); }));

    // The bot plays level 1 to its win; a death starts it again. The win's
    // end text shows on the same panel as a death's, and Space there would go
    // on to level 2: the run is kept before its frame is drawn, so the log is
    // read once more after the picture, and only a death gets its Space.
    const auto deadline = Clock::now() + std::chrono::minutes(4);
    const std::string kept_line = "Best run of level 1 kept in";
    bool kept = false;
    while (!kept && Clock::now() < deadline) {
        kept = stderr_says(kept_line, 2000);
        if (kept || !shows_pause_text(grab()))
            continue;
        kept = game->stderr_text().find(kept_line) != std::string::npos;
        if (!kept)
            input->key_tap("space");
    }
    ASSERT_TRUE(kept) << "level 1 not won";
    ASSERT_TRUE(std::filesystem::exists(best_run_path()));
    grab();
    keep("won");

    // Back in the menu "Watch best run" stands under the level selection.
    ASSERT_TRUE(tap_until("Escape", [](const Screenshot& s) { return shows_menu_text(s); }));
    // The cursor comes back on "Resume"; the line above it is the new one.
    ASSERT_TRUE(tap_until("Up", [&](const Screenshot& s) {
        return std::abs(selected_row(s) - (level_row + line)) < line / 3;
    })) << "the cursor is not on the line under the level selection";
    keep("watch-best-run");
    ASSERT_TRUE(tap_until("Return", [](const Screenshot& s) { return !shows_menu_text(s); }));
    // Its first rooms wait for the level's textures, slow on a busy machine.
    ASSERT_TRUE(wait_for(60000, shows_best_run_line)) << "the best run does not play";
    std::this_thread::sleep_for(std::chrono::seconds(2));
    grab();
    keep("watching");
    EXPECT_TRUE(shows_hud(last));

    // Escape leaves it; level 1 again shows the ghost from its start.
    ASSERT_TRUE(tap_until("Escape", [](const Screenshot& s) { return shows_menu_text(s); }));
    ASSERT_TRUE(tap_until(
        "Up", [&](const Screenshot& s) { return std::abs(selected_row(s) - level_row) < 3; }));
    ASSERT_TRUE(tap_until("Return", [](const Screenshot& s) {
        return shows_hud(s) && !shows_best_run_line(s) && ghost_pixels(s) > 150;
    })) << "no ghost";
    keep("ghost");
}

// A replay played back is no play of the player's: it keeps no best run.
class ReplaySession : public PlayerSession {
  protected:
    std::vector<std::string> game_arguments() const override {
        return {"-w", "-replay", std::string(FEZZLE_REPLAYS_DIR) + "/level01.replay"};
    }
};

TEST_F(ReplaySession, AReplayedWinKeepsNoBestRun) {
    ASSERT_TRUE(wait_for(START_TIMEOUT_MS, [](const Screenshot& s) { return shows_hud(s); }));
    auto deadline = Clock::now() + std::chrono::minutes(3);
    while (game->stderr_text().find("played out") == std::string::npos && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_NE(game->stderr_text().find("Replay of level 1 played out: won"), std::string::npos)
        << game->stderr_text();
    EXPECT_FALSE(std::filesystem::exists(home + "/data/fezzle-fighter/best"));
    EXPECT_EQ(game->stderr_text().find("Best run"), std::string::npos);
}

} // namespace
