#include "app/ghost_maker.h"

#include "actors/character.h"
#include "app/headless/headless_game.h"
#include "audio/sound_request.h"
#include "core/profile_marks.h"
#include "core/random.h"

#include <vector>

namespace {

void take_pose(const Game_c& game, GhostPose& pose) {
    const PlaySession_c& session = game.session();
    pose.step = session.steps_since_start();
    const Character_c* hero = session.hero_character();
    pose.present = hero != nullptr && hero->alive;
    if (hero == nullptr)
        return;
    for (int32_t i = 0; i < CHARACTER_PART_COUNT; ++i) {
        pose.points[i] = hero->points[i].position;
        pose.radii[i] = hero->parts[i].radius;
    }
}

} // namespace

void make_ghost(const Replay& replay, LevelText file_level, GhostTrack_c& track,
                const std::atomic<bool>* stopping) {
    // The game beside the player's draws its own numbers, is heard by nobody
    // and marks no profiler lane.
    const PrivateGameRandom own_numbers;
    const SoundSilence silence;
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
    while (player.next(devices, restart, timing, rooms)) {
        if (stopping != nullptr && stopping->load(std::memory_order_relaxed))
            break;
        game.update(devices, timing, rooms);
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
    : replay(replay), file_level(file_level),
      own(std::make_shared<GhostTrack_c>(replay.level, static_cast<size_t>(replay.frames))),
      shared(own), thread([this] { make(); }) {}

GhostMaker_c::~GhostMaker_c() {
    stopping.store(true, std::memory_order_relaxed);
    if (thread.joinable())
        thread.join();
}

void GhostMaker_c::make() {
    make_ghost(replay, file_level, *own, &stopping);
}
