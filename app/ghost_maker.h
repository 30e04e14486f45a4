// Making a ghost: a best run played again on a thread of its own, as a game
// beside the player's, keeping its hero's pose after every recorded frame
// (game/play/ghost_track.h). The game beside is the runner's headless game,
// made without the process options and the player's settings, and its
// thread draws its own random numbers, makes no sound and leaves no
// profiler marks; its room builds take its own seed. So the player's world
// neither waits for it nor is changed by it, and it plays the run exactly as
// a replay of it does.
//
// Threads: made and destroyed on the main thread; the making thread writes
// only the track, which the main thread reads without a lock.
#pragma once

#include "game/play/ghost_track.h"
#include "replay/replay.h"
#include "world/level_text.h"

#include <atomic>
#include <memory>
#include <thread>

class GhostMaker_c {
  public:
    // Starts playing `replay` (copied) with the "-l" text `file_level` for a level 0 run.
    GhostMaker_c(const Replay& replay, LevelText file_level);
    // Stops the making where it is and waits for the thread.
    ~GhostMaker_c();
    GhostMaker_c(const GhostMaker_c&) = delete;
    GhostMaker_c& operator=(const GhostMaker_c&) = delete;

    const std::shared_ptr<const GhostTrack_c>& track() const { return shared; }
    // The step the player's level has reached: the making keeps ten seconds ahead.
    void follow(int64_t step) { own->follow(step); }

  private:
    void make();

    const Replay replay;
    const LevelText file_level;
    std::shared_ptr<GhostTrack_c> own;
    std::shared_ptr<const GhostTrack_c> shared;
    std::atomic<bool> stopping{false};
    std::thread thread; // last: it starts once the rest is made
};

// Plays `replay` to its end on the calling thread into `track`, as the maker
// does (the tests compare it with a replay of the same run), keeping at most
// GHOST_LEAD_STEPS ahead of the track's followed step; `stopping`, when
// given, ends it early.
inline constexpr int64_t GHOST_LEAD_STEPS = 600;
void make_ghost(const Replay& replay, LevelText file_level, GhostTrack_c& track,
                const std::atomic<bool>* stopping = nullptr);
