// The ghost of the level in play. When a level is chosen from the menu or
// starts again, the keeper makes a ghost from the level's best run (a
// GhostMaker_c on its own thread) and hands its track to the game, which
// draws it from the level's first frame on; a restart of the same level
// keeps the ghost already made, a new best run of it makes a new one. With
// ghosts turned off in the settings none is made.
//
// Main thread only; the making runs on the maker's thread.
#pragma once

#include "app/best_runs.h"
#include "app/ghost_maker.h"

#include <memory>

class Game_c;

class GhostKeeper_c {
  public:
    GhostKeeper_c(const BestRuns_c& runs, LevelText file_level);
    // After the game's update of a frame.
    void after_update(Game_c& game);

  private:
    // A ghost for `level` ready or on its way; false when it has no best run.
    void prepare(int32_t level);

    const BestRuns_c& runs;
    LevelText file_level;
    std::unique_ptr<GhostMaker_c> maker;
    int32_t level = -1;
    int64_t made_after_writes = -1; // the runs' write count it was made at
    int64_t seen_starts = 0;
};
