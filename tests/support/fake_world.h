// The one stand-in for the world around actors and rooms, for the tests, the
// benchmarks and the fuzz runs: it keeps (or deletes) what actors queue,
// counts kills, exits and sounds, and answers the level questions from plain
// fields the caller sets. Safe for worker tasks: the queues and the sound log
// are locked, the counters atomic; the plain fields are set between phases.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "actors/object.h"
#include "actors/world_context.h"

class Character_c;

class FakeWorld_c : public WorldContext_c {
  public:
    void queue_moving_object(Object_c* object) override;
    void queue_static_object(Object_c* object) override;
    void queue_blast(const BlastRecord& blast) override;
    void add_kills(int count) override { kills.fetch_add(count, std::memory_order_relaxed); }
    bool player_acted() const override { return acted; }
    bool exit_open() const override { return open_exit; }
    int32_t level_flags() const override { return flags; }
    bool debug_mode() const override { return debug; }
    HeroSnapshot hero() const override { return hero_view; }
    PlayerView player_view() const override { return view; }
    void hero_reached_exit() override { exits.fetch_add(1, std::memory_order_relaxed); }
    void play_sound(int effect, float threshold, float strength) override;

    // Copies what guards read of `hero` (null: no hero), as the game does
    // between steps.
    void take_snapshot(const Character_c* hero);
    // How many times `effect` was requested.
    int sound_count(int effect);
    // Drops what was queued (the caller owns nothing a room would own).
    void clear_queues();

    std::mutex lock;
    std::vector<std::unique_ptr<Object_c>> moving;
    std::vector<std::unique_ptr<Object_c>> statics;
    std::vector<BlastRecord> blasts;
    std::vector<int> sounds;
    // Relaxed: lone counters, read after the tasks that add to them have drained.
    std::atomic<int> kills{0};
    std::atomic<int> exits{0};

    // False: queued objects are deleted at once and nothing is recorded (the
    // benchmarks, which run for long and read none of it).
    bool record = true;
    bool acted = true;
    bool open_exit = false;
    int32_t flags = 0;
    bool debug = false;
    HeroSnapshot hero_view; // exists = false: no hero
    PlayerView view;        // known = false: no screen
};
