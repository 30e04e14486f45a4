// A best run's hero, pose by pose, drawn as a ghost beside the player. The
// app makes the poses on a thread of its own by playing the best run again
// as a game beside the player's (app/ghost_maker.h), while the Play draw
// reads them on the main thread. The poses are made room for before the
// making starts and never move, and `ready` publishes each one whole
// (release after writing it, acquire before reading), so neither side takes
// a lock and the reader never waits.
#pragma once

#include "actors/character.h"
#include "core/vec3.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

struct GhostPose {
    int64_t step = 0;     // world steps since the level started
    bool present = false; // the hero was there (his room built, not yet gone)
    Vec3 points[CHARACTER_PART_COUNT];
    float radii[CHARACTER_PART_COUNT] = {};
};

class GhostTrack_c {
  public:
    // Room for `capacity` poses (a pose a recorded frame) of level `level`.
    GhostTrack_c(int32_t level, size_t capacity);
    GhostTrack_c(const GhostTrack_c&) = delete;
    GhostTrack_c& operator=(const GhostTrack_c&) = delete;

    // --- the making thread ---
    // The pose to fill next, or null once the room is used up.
    GhostPose* next_pose();
    // The pose filled last is ready for the reader.
    void publish();
    // No more poses will come.
    void finish() { done.store(true, std::memory_order_release); }
    // How far the player's level has got: the maker keeps a little ahead of
    // it instead of taking a core for the whole run at once.
    int64_t followed_step() const { return followed.load(std::memory_order_relaxed); }

    // --- the main thread ---
    void follow(int64_t step) { followed.store(step, std::memory_order_relaxed); }

    // --- any thread ---
    int32_t level() const { return level_; }
    bool finished() const { return done.load(std::memory_order_acquire); }
    size_t ready_count() const { return ready.load(std::memory_order_acquire); }
    // The last ready pose made at or before `step`, or null when none is.
    // Past the last pose of a finished track, null too: the ghost finishes
    // where the hero finished.
    const GhostPose* pose_at(int64_t step) const;
    // Ready pose `index`, or null.
    const GhostPose* pose(size_t index) const;

  private:
    int32_t level_;
    std::vector<GhostPose> poses;
    size_t filled = 0; // the making thread's own count
    std::atomic<size_t> ready{0};
    std::atomic<bool> done{false};
    std::atomic<int64_t> followed{INT64_MAX / 2}; // no player: make it all
};
