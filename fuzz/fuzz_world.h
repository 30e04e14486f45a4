// A world for running rooms outside the game: it owns whatever the objects
// queue, counts kills and shows the guards the hero that the caller points it
// at. Single-threaded, like the fuzz runs that use it.
#pragma once

#include <memory>
#include <vector>

#include "actors/object.h"
#include "actors/world_context.h"

class Character_c;

class FuzzWorld_c : public WorldContext_c {
  public:
    void queue_moving_object(Object_c* object) override { queued.emplace_back(object); }
    void queue_static_object(Object_c* object) override { queued.emplace_back(object); }
    void queue_blast(const BlastRecord& blast) override { blasts.push_back(blast); }
    void add_kills(int count) override { kills += count; }
    bool player_acted() const override { return true; }
    bool exit_open() const override { return kills > 0; }
    int32_t level_flags() const override { return flags; }
    bool debug_mode() const override { return false; }
    HeroSnapshot hero() const override { return snapshot; }
    void hero_reached_exit() override { ++exits_reached; }
    void play_sound(int, float, float) override {}

    // Copies what guards read of `hero` (null: no hero), as the game does
    // between steps.
    void take_snapshot(const Character_c* hero);

    std::vector<std::unique_ptr<Object_c>> queued;
    std::vector<BlastRecord> blasts;
    HeroSnapshot snapshot;
    int32_t flags = 0;
    int kills = 0;
    int exits_reached = 0;
};
