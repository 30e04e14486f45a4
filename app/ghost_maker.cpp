#include "app/ghost_maker.h"

#include "actors/character.h"
#include "app/headless/headless_game.h"
#include "core/profile_marks.h"
#include "core/random.h"

#include <chrono>
#include <thread>
#include <vector>

namespace {

void take_pose(const Game_c& game, GhostPose& pose) {
    const PlaySession_c& session = game.session();
    pose.step = session.steps_since_start();
    const Character_c* hero = session.hero_character();
    pose.present = hero != nullptr && hero->alive();
    if (hero == nullptr)
        return;
    for (int32_t i = 0; i < CHARACTER_PART_COUNT; ++i) {
        pose.points[i] = hero->point_masses()[static_cast<size_t>(i)].position;
        pose.radii[i] = hero->part(i).radius;
    }
}

// A track made from the level's start on, ahead of a player who is there.
std::shared_ptr<GhostTrack_c> track_from_the_start(const Replay& replay) {
    auto track = std::make_shared<GhostTrack_c>(replay.level, static_cast<size_t>(replay.frames));
    track->follow(0);
    return track;
}

} // namespace

void make_ghost(const Replay& replay, LevelText file_level, GhostTrack_c& track,
                const std::atomic<bool>* stopping) {
    // The game beside the player's draws its own numbers and marks no
    // profiler lane; it is heard by nobody, as its own sound player is never
    // started.
    const PrivateGameRandom own_numbers;
    const ProfileMarks::Silence no_marks;
    HeadlessSetup setup;
    setup.level = replay.level;
    setup.seed = replay.seed;
    setup.set_process_options = false;
    setup.file_level = file_level;
    setup.texture_quality = replay.texture_quality;
    setup.bindings = &replay.bindings;
    HeadlessGame_c game(setup);
    ReplayPlayer_c player(replay);
    InputDeviceState devices;
    bool restart = false;
    ReplayFrameTiming timing;
    std::vector<int32_t> rooms;
    const auto stopped = [stopping] {
        return stopping != nullptr && stopping->load(std::memory_order_relaxed);
    };
    while (player.next(devices, restart, timing, rooms)) {
        // Far enough ahead of the player: wait for him.
        while (!stopped() &&
               game.game->session().steps_since_start() > track.followed_step() + GHOST_LEAD_STEPS)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (stopped())
            break;
        // The runner's recordings take every room built; the player's name theirs.
        if (replay.live)
            game.update(devices, timing, rooms);
        else
            game.update(devices, restart);
        game.finish_frame();
        GhostPose* pose = track.next_pose();
        if (pose == nullptr)
            break;
        take_pose(*game.game, *pose);
        track.publish();
    }
    track.finish();
}

GhostMaker_c::GhostMaker_c(const Replay& replay, LevelText file_level)
    : replay(replay), file_level(file_level), own(track_from_the_start(replay)), shared(own),
      thread([this] { make(); }) {}

GhostMaker_c::~GhostMaker_c() {
    stopping.store(true, std::memory_order_relaxed);
    if (thread.joinable())
        thread.join();
}

void GhostMaker_c::make() {
    make_ghost(replay, file_level, *own, &stopping);
}
