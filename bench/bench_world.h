// What the benchmarks give their objects as the world: nothing is thrown or
// counted that a benchmark reads, objects queued by actors are deleted, and
// the level questions get fixed answers (guards wait for the player, as on a
// level before the first key press). Single-threaded benchmarks only.
#pragma once

#include <memory>
#include <vector>

#include "actors/object.h"
#include "actors/world_context.h"

class BenchWorld_c final : public WorldContext_c {
  public:
    void queue_moving_object(Object_c* object) override { delete object; }
    void queue_static_object(Object_c* object) override { delete object; }
    void queue_blast(const BlastRecord&) override {}
    void add_kills(int) override {}
    bool player_acted() const override { return false; }
    bool exit_open() const override { return false; }
    int32_t level_flags() const override { return 0; }
    bool debug_mode() const override { return false; }
    HeroSnapshot hero() const override { return HeroSnapshot{}; }
    void hero_reached_exit() override {}
    void play_sound(int, float, float) override {}
};
