// A world for the scenery and thrown-object tests: it keeps what actors queue
// (and deletes it at the end), remembers blasts and sound requests, and lets
// a test open the exit. Locked, so effects may be queued from several threads.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "actors/object.h"
#include "actors/world_context.h"

class SceneryWorld_c final : public WorldContext_c {
  public:
    void queue_moving_object(Object_c* object) override {
        std::lock_guard<std::mutex> hold(lock);
        moving.emplace_back(object);
    }
    void queue_static_object(Object_c* object) override {
        std::lock_guard<std::mutex> hold(lock);
        statics.emplace_back(object);
    }
    void queue_blast(const BlastRecord& blast) override {
        std::lock_guard<std::mutex> hold(lock);
        blasts.push_back(blast);
    }
    void add_kills(int count) override {
        std::lock_guard<std::mutex> hold(lock);
        kills += count;
    }
    bool player_acted() const override { return false; }
    bool exit_open() const override { return open; }
    int32_t level_flags() const override { return 0; }
    bool debug_mode() const override { return false; }
    HeroSnapshot hero() const override { return HeroSnapshot{}; }
    void hero_reached_exit() override {}
    void play_sound(int effect, float, float) override {
        std::lock_guard<std::mutex> hold(lock);
        sounds.push_back(effect);
    }

    std::vector<std::unique_ptr<Object_c>> moving;
    std::vector<std::unique_ptr<Object_c>> statics;
    std::vector<BlastRecord> blasts;
    std::vector<int> sounds;
    int kills = 0;
    bool open = false;

  private:
    std::mutex lock;
};
