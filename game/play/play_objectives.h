// What the level in play asks of the player and how far he has come: the
// level's objective read from its header, the kills, the exit, the level
// clock and the outcome. The play session alone writes it; the HUD, the
// headless runner and the tests read it through the session.
//
// Threads: kills and the hero's touch of the exit arrive from room and pair
// tasks, so they are atomics; everything else changes on the main thread
// between task phases.
#pragma once

#include "world/level_text.h"

#include <atomic>
#include <cstdint>

struct PlayObjectives {
    uint32_t flags = 0; // LEVEL_FLAG_*
    int32_t kill_target = 0;
    float time_limit = -1.0f; // seconds of a survive or chase level
    float level_time = 0.0f;  // runs from the player's first control input
    bool won = false;
    bool lost = false;
    bool exit_open = false;
    bool player_acted = false;
    // Relaxed: each is a lone counter or flag, read by the main thread between phases.
    std::atomic<int32_t> kills{0};
    std::atomic<bool> exit_reached{false};

    // A level starts: nothing won, killed or reached; the clock is the caller's.
    void start(const LevelObjective& objective) {
        won = lost = false;
        exit_open = false;
        kills.store(0, std::memory_order_relaxed);
        player_acted = false;
        exit_reached.store(false, std::memory_order_relaxed);
        flags = objective.flags;
        time_limit = objective.seconds;
        kill_target = objective.kill_target;
        if (flags & (LEVEL_FLAG_SURVIVE | LEVEL_FLAG_CHASE))
            exit_open = true;
    }

    int32_t kill_count() const { return kills.load(std::memory_order_relaxed); }
    // Survive and chase levels: the clock decides, and the HUD shows no kills.
    bool timed() const { return (flags & (LEVEL_FLAG_SURVIVE | LEVEL_FLAG_CHASE)) != 0; }
    bool survive() const { return (flags & LEVEL_FLAG_SURVIVE) != 0; }
    bool chase() const { return (flags & LEVEL_FLAG_CHASE) != 0; }
};
