// Best runs: the player's own play, with frames of uneven length, rooms that
// arrive when the job thread has them ready and a level started again after
// an end, plays again from a new game to the same world; its ghost stands
// where the hero stood; a win keeps its run only when it is a new best, and
// a damaged or foreign file is refused.
#include "app/best_runs.h"
#include "app/ghost_maker.h"
#include "app/headless/headless_game.h"
#include "app/headless/headless_runner.h"
#include "app/headless/world_hash.h"
#include "replay/replay_file.h"
#include "support/object_access.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

// As a busy machine makes them: 8 to 38 ms, never twice the same.
int32_t uneven_micros(int frame) {
    return 8000 + (frame * 7919) % 30000;
}

class PlayersGame {
  public:
    PlayersGame(int level, const std::string& folder) : game(level, 0, 7), keeper(folder, {}) {}

    // One frame; the rooms are waited for only every third frame, so most
    // arrive a frame or two after they were asked for.
    void frame(SimBot bot) {
        const int32_t micros = uneven_micros(frames);
        game.update_as_player(bot, micros);
        const ReplayFrameTiming timing{micros, game.renderer.pixel_width,
                                       game.renderer.pixel_height};
        keeper.after_update(*game.game, game.devices, timing);
        if (frames++ % 3 == 0)
            game.finish_frame();
        else
            game.finish_frame_unwaited();
    }

    const PlaySession_c& session() const { return game.game->session(); }

    HeadlessGame_c game;
    BestRuns_c keeper;
    int frames = 0;
};

std::string scratch_folder(const char* name) {
    const auto folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    return folder.string();
}

// Where the hero's points are after a frame; none before his room is in.
std::vector<Vec3> hero_points(const PlaySession_c& session) {
    std::vector<Vec3> points;
    if (const Character_c* hero = session.hero_character())
        for (int32_t i = 0; i < CHARACTER_PART_COUNT; ++i)
            points.push_back(points_of(*hero)[i].position);
    return points;
}

TEST(BestRun, TheSecondAttemptPlaysAgainFromANewGameAndItsGhostStandsWhereTheHeroStood) {
    PlayersGame player(1, scratch_folder("fezzle_best_run_attempt"));
    // Far enough from the start that the camera, the rooms and the clock
    // all stand elsewhere when the level starts again.
    for (int i = 0; i < 900; ++i)
        player.frame(SimBot::Play);
    player.game.restart_level();
    const int64_t starts = player.session().level_starts();
    std::vector<std::vector<Vec3>> live;
    std::vector<int64_t> steps;
    for (int i = 0; i < 901; ++i) {
        player.frame(SimBot::Play);
        live.push_back(hero_points(player.session()));
        steps.push_back(player.session().steps_since_start());
    }
    ASSERT_EQ(player.session().level_starts(), starts + 1);
    ASSERT_TRUE(player.keeper.recording_intact());
    const Replay& run = player.keeper.recording();
    ASSERT_EQ(run.frames, 901);

    SimOptions options;
    options.level = run.level;
    options.seed = run.seed;
    SimTape tape;
    tape.play = &run;
    const SimReport replayed = run_simulation(options, tape);
    EXPECT_EQ(replayed.world_hash, world_state_hash(player.session()));

    // The ghost, frame by frame: where the hero was, at the same step.
    GhostTrack_c track(run.level, static_cast<size_t>(run.frames));
    make_ghost(run, {}, track);
    ASSERT_EQ(track.ready_count(), 901u);
    ASSERT_TRUE(track.finished());
    for (size_t frame = 0; frame < live.size(); ++frame) {
        const GhostPose& pose = *track.pose(frame);
        ASSERT_EQ(pose.step, steps[frame]) << "frame " << frame;
        ASSERT_EQ(pose.present, !live[frame].empty()) << "frame " << frame;
        for (size_t i = 0; i < live[frame].size(); ++i) {
            ASSERT_EQ(pose.points[i].x, live[frame][i].x) << "frame " << frame << " point " << i;
            ASSERT_EQ(pose.points[i].y, live[frame][i].y) << "frame " << frame << " point " << i;
        }
    }
    const GhostPose* last = track.pose(900);
    EXPECT_EQ(track.pose_at(last->step), last);
    EXPECT_EQ(track.pose_at(last->step + 1), nullptr); // the ghost finished with the run
}

// The ghost's game beside the player's: made on its own thread while the
// player's game plays on the main thread, each is the game it would be alone
// (the player's world the same world, the ghost the same poses), so neither
// draws the other's random numbers nor changes anything the other reads.
TEST(BestRun, AGhostMadeBesideThePlayersGameChangesNeitherGame) {
    PlayersGame recorded(1, scratch_folder("fezzle_best_run_beside"));
    for (int i = 0; i < 400; ++i)
        recorded.frame(SimBot::Play);
    const Replay run = recorded.keeper.recording();

    GhostTrack_c alone(run.level, static_cast<size_t>(run.frames));
    make_ghost(run, {}, alone);
    auto play_level_two = [] {
        HeadlessGame_c player(2, 0, 11);
        for (int i = 0; i < 600; ++i) {
            player.update(SimBot::Play);
            player.finish_frame();
        }
        return world_state_hash(player.game->session());
    };
    const uint64_t player_alone = play_level_two();

    uint64_t player_beside = 0;
    std::shared_ptr<const GhostTrack_c> beside;
    {
        GhostMaker_c maker(run, {});
        beside = maker.track();
        maker.follow(INT64_MAX / 4); // no waiting for the player here
        player_beside = play_level_two();
        while (!beside->finished())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(player_beside, player_alone);
    ASSERT_EQ(beside->ready_count(), alone.ready_count());
    for (size_t i = 0; i < alone.ready_count(); ++i) {
        ASSERT_EQ(beside->pose(i)->step, alone.pose(i)->step) << "pose " << i;
        ASSERT_EQ(beside->pose(i)->points[PART_HEAD].x, alone.pose(i)->points[PART_HEAD].x)
            << "pose " << i;
        ASSERT_EQ(beside->pose(i)->points[PART_HEAD].y, alone.pose(i)->points[PART_HEAD].y)
            << "pose " << i;
    }
}

// Plays the level to a win, starting it again after a death (the rooms
// arrive when the job thread is ready, so the bot's play varies); with a
// handicap the clock gains 100 s early in each attempt, so the win is slower
// than the same play without.
void play_again(PlayersGame& player);

void win_attempt(PlayersGame& player, bool handicap) {
    int attempt_frame = 0;
    for (int i = 0; i < 60000; ++i, ++attempt_frame) {
        player.frame(SimBot::Play);
        if (handicap && attempt_frame == 10)
            player.game.game->session().set_level_time(100.0f);
        const PlayObjectives& o = player.session().objectives();
        if (attempt_frame > 0 && o.won)
            return;
        const Character_c* hero = player.session().hero_character();
        if (o.lost || (hero != nullptr && !hero->alive())) {
            play_again(player);
            attempt_frame = -1;
        }
    }
    FAIL() << "level 1 not won";
}

// The same level again (Space after a win would go on to the next).
void play_again(PlayersGame& player) {
    player.game.game->session().set_won(false);
    player.game.restart_level();
}

std::string file_text(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), {});
}

TEST(BestRun, OnlyAFasterWinReplacesTheKeptRun) {
    PlayersGame player(1, scratch_folder("fezzle_best_run_win"));
    win_attempt(player, true);
    ASSERT_EQ(player.keeper.written(), 1); // the first win is the best so far
    const std::string slow = file_text(player.keeper.path(1));

    play_again(player);
    win_attempt(player, false);
    ASSERT_EQ(player.keeper.written(), 2);
    const std::string fast = file_text(player.keeper.path(1));
    EXPECT_NE(fast, slow);

    play_again(player);
    win_attempt(player, true);
    EXPECT_EQ(player.keeper.written(), 2);
    EXPECT_EQ(file_text(player.keeper.path(1)), fast);

    // The kept run plays again to its win.
    Replay kept;
    std::string error;
    ASSERT_TRUE(player.keeper.load(1, kept, error)) << error;
    SimOptions options;
    options.level = 1;
    options.seed = kept.seed;
    SimTape tape;
    tape.play = &kept;
    EXPECT_TRUE(run_simulation(options, tape).won);
}

TEST(BestRun, ADamagedOrForeignFileIsRefused) {
    const std::string folder = scratch_folder("fezzle_best_run_refused");
    BestRuns_c keeper(folder, {});
    std::filesystem::create_directories(folder);
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    Replay other_level;
    other_level.live = true;
    other_level.level = 2;
    other_level.frames = 0;
    append_frame(other_level, replay_rest_state(), ReplayFrameTiming{}, nullptr, 0);
    Replay runner = other_level;
    runner.live = false;
    runner.level = 1;
    Replay changed = other_level;
    changed.level = 1;
    changed.level_hash = 1;
    const Case cases[] = {
        {"garbage",
         "\x7f"
         "ELF\n",
         "not printable"},
        {"cut short", format_replay(changed).substr(0, 40), "no line feed"},
        {"another level's", format_replay(other_level), "not a best run of level 1"},
        {"the runner's", format_replay(runner), "not a best run of level 1"},
        {"a changed level", format_replay(changed), "the level has changed"},
    };
    for (const Case& c : cases) {
        std::ofstream(keeper.path(1), std::ios::binary) << c.text;
        Replay loaded;
        std::string error;
        EXPECT_FALSE(keeper.load(1, loaded, error)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
    Replay loaded;
    std::string error;
    EXPECT_FALSE(keeper.load(5, loaded, error)); // none kept
}

} // namespace
