// A small world for room tests: it keeps what the objects queue, counts
// kills and answers the level questions with fixed values. Safe from any
// thread, like the game's.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "actors/object.h"
#include "actors/world_context.h"
#include "core/vec3.h"
#include "world/level_text.h"

class TestWorld_c : public WorldContext_c {
  public:
    void queue_moving_object(Object_c* object) override { keep(object); }
    void queue_static_object(Object_c* object) override { keep(object); }
    void queue_blast(const BlastRecord& blast) override {
        std::lock_guard<std::mutex> held(lock);
        blasts.push_back(blast);
    }
    void add_kills(int count) override { kills.fetch_add(count); }
    bool player_acted() const override { return false; }
    bool exit_open() const override { return false; }
    int32_t level_flags() const override { return 0; }
    bool debug_mode() const override { return false; }
    HeroSnapshot hero() const override { return HeroSnapshot{}; }
    void hero_reached_exit() override {}
    void play_sound(int, float, float) override {}

    std::atomic<int> kills{0};
    std::vector<BlastRecord> blasts;

  private:
    void keep(Object_c* object) {
        std::lock_guard<std::mutex> held(lock);
        queued.emplace_back(object);
    }
    std::mutex lock;
    std::vector<std::unique_ptr<Object_c>> queued;
};

// A thrown body's stand-in that counts its updates and its deletion.
class Probe_c : public Object_c {
  public:
    Probe_c(const Vec3& at, int* deletions) : anchor(at), deletions(deletions) {
        kind = KIND_MOVABLE_BODY;
    }
    ~Probe_c() override { ++*deletions; }
    void draw(Renderer_c&) override {}
    void update(float) override { ++updates; }
    bool is_inside(const Box& bounds) const override { return box_contains(bounds, anchor); }
    Vec3 anchor;
    int updates = 0;
    int* deletions;
};

// A level text that owns its bytes: the first line, header lines and grid
// lines, each ended by CR LF as in the built-in levels.
struct TestLevel {
    TestLevel(const std::string& room_size, const std::vector<std::string>& header,
              const std::vector<std::string>& grid) {
        bytes = room_size + "\r\n";
        for (const std::string& line : header)
            bytes += line + "\r\n";
        for (const std::string& line : grid)
            bytes += line + "\r\n";
    }
    LevelText text() const {
        return LevelText{reinterpret_cast<const uint8_t*>(bytes.data()),
                         static_cast<int32_t>(bytes.size())};
    }
    std::string bytes;
};
