// Characters against the bare loop. M guards (1, 40, 400) stand each on its
// own ground block; every step runs as the game runs it: each guard's
// `update`, then `begin_step`, then the guard's pair with its block (which
// finds the ground under the feet). Only the updates are timed (the points,
// links, standing spring, hat and the guard's own checks), with the thread's processor time
// around the loop over all guards.
//
// The bare loop is the floor under that update: for the same figures, only
// the 18 Verlet integrations and 6 passes over the 25 links (three before
// and three after the integration), with the same point and link routines.
// Goal: the full update within 2 x the bare loop.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "actors/character.h"
#include "actors/level_bodies.h"
#include "bench/bench_main.h"
#include "support/fake_world.h"
#include "support/object_access.h"

namespace {

constexpr float DT = 1.0f / 60.0f;
constexpr float GUARD_SIZE = 10.0f / 3.0f; // a cell of a room three cells high
constexpr int WARMUP_STEPS = 120;
constexpr ColourFloats GREY = {0.7f, 0.7f, 0.7f, 1.0f};
constexpr ColourFloats VARIATION = {0.3f, 0.3f, 0.3f, 0.0f};
constexpr int LINK_PASSES = 3;

struct StandingGuards {
    explicit StandingGuards(int count) {
        quiet_bench_world(world);
        for (int i = 0; i < count; ++i) {
            float x = 4.0f * static_cast<float>(i);
            auto guard = std::make_unique<Character_c>(x + 1.0f, 8.0f, GUARD_SIZE, GREY, VARIATION);
            guard->attach_to(&world);
            guards.push_back(std::move(guard));
            blocks.push_back(std::make_unique<Block_c>(x, 8.0f, 2.0f, 1.0f));
        }
    }
    // Everything but the update: the main thread's begin_step, then the pairs.
    void contacts() {
        for (size_t i = 0; i < guards.size(); ++i) {
            guards[i]->begin_step(DT);
            if (guards[i]->overlaps(*blocks[i]))
                guards[i]->interact(*blocks[i], DT);
        }
    }
    void updates() {
        for (auto& guard : guards)
            guard->update(DT);
    }

    FakeWorld_c world;
    std::vector<std::unique_ptr<Character_c>> guards;
    std::vector<std::unique_ptr<Block_c>> blocks;
};

// The same work as the update's core and nothing else.
void bare_update(Character_c& c) {
    const std::span<PointMass> points = points_of(c);
    const std::span<const Link> links = c.point_links();
    for (int pass = 0; pass < LINK_PASSES; ++pass)
        for (const Link& link : links)
            satisfy(link, points.data(), DT);
    for (PointMass& point : points)
        integrate(point, DT);
    for (int pass = 0; pass < LINK_PASSES; ++pass)
        for (const Link& link : links)
            satisfy(link, points.data(), DT);
}

void character_update(benchmark::State& state) {
    StandingGuards scene(static_cast<int>(state.range(0)));
    for (int i = 0; i < WARMUP_STEPS; ++i) {
        scene.updates();
        scene.contacts();
    }
    int standing = 0;
    for (auto _ : state) {
        double start = thread_seconds();
        scene.updates();
        state.SetIterationTime(thread_seconds() - start);
        scene.contacts();
    }
    for (const auto& guard : scene.guards)
        standing += guard->body().on_ground ? 1 : 0;
    state.counters["guards"] = static_cast<double>(state.range(0));
    state.counters["standing"] = standing;
}

void bare_loop(benchmark::State& state) {
    StandingGuards scene(static_cast<int>(state.range(0)));
    for (int i = 0; i < WARMUP_STEPS; ++i) {
        scene.updates();
        scene.contacts();
    }
    for (auto _ : state) {
        double start = thread_seconds();
        for (auto& guard : scene.guards)
            bare_update(*guard);
        state.SetIterationTime(thread_seconds() - start);
        scene.contacts();
    }
    state.counters["guards"] = static_cast<double>(state.range(0));
}

} // namespace

BENCHMARK(character_update)
    ->ArgName("m")
    ->Arg(1)
    ->Arg(40)
    ->Arg(400)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(bare_loop)->ArgName("m")->Arg(1)->Arg(40)->Arg(400)->UseManualTime()->Unit(
    benchmark::kMicrosecond);

FEZZLE_BENCH_MAIN()
