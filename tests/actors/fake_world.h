// A world for actor tests: it keeps what actors queue, counts kills, exits
// and sounds, and answers the level questions from plain fields the test
// sets. Safe for the stress tests' worker tasks: the queues and the sound log
// are locked, the counters atomic; the plain fields are set between phases.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "actors/object.h"
#include "actors/world_context.h"

class FakeWorld_c final : public WorldContext_c {
  public:
    void queue_moving_object(Object_c* object) override {
        std::lock_guard<std::mutex> guard(lock);
        moving.emplace_back(object);
    }
    void queue_static_object(Object_c* object) override {
        std::lock_guard<std::mutex> guard(lock);
        statics.emplace_back(object);
    }
    void queue_blast(const BlastRecord& blast) override {
        std::lock_guard<std::mutex> guard(lock);
        blasts.push_back(blast);
    }
    void add_kills(int count) override { kills.fetch_add(count, std::memory_order_relaxed); }
    bool player_acted() const override { return acted; }
    bool exit_open() const override { return open_exit; }
    int32_t level_flags() const override { return flags; }
    bool debug_mode() const override { return debug; }
    HeroSnapshot hero() const override { return hero_view; }
    void hero_reached_exit() override { exits.fetch_add(1, std::memory_order_relaxed); }
    void play_sound(int effect, float, float) override {
        std::lock_guard<std::mutex> guard(lock);
        sounds.push_back(effect);
    }

    // How many times `effect` was requested.
    int sound_count(int effect) {
        std::lock_guard<std::mutex> guard(lock);
        int n = 0;
        for (int s : sounds)
            n += s == effect;
        return n;
    }
    // Drops what was queued (the tests own nothing a room would own).
    void clear_queues() {
        std::lock_guard<std::mutex> guard(lock);
        moving.clear();
        statics.clear();
        blasts.clear();
    }

    std::mutex lock;
    std::vector<std::unique_ptr<Object_c>> moving;
    std::vector<std::unique_ptr<Object_c>> statics;
    std::vector<BlastRecord> blasts;
    std::vector<int> sounds;
    std::atomic<int> kills{0};
    std::atomic<int> exits{0};

    bool acted = true;
    bool open_exit = false;
    int32_t flags = 0;
    bool debug = false;
    HeroSnapshot hero_view; // exists = false: no hero
};
