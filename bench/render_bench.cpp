// Rendering on the processor: what batching costs before anything reaches
// OpenGL. `add_vertex` per vertex, for strips of four vertices that join
// through degenerate triangles (no texture change between them), for
// triangle fans (never joined) and for line strips; and one play frame of
// level 16, the level with the most rooms on screen, batched by the game's
// own drawing (every visible room's backdrop, plants, actors and statics,
// the HUD) and replayed into the null backend. Only the batching is timed;
// the replay that empties the batches runs outside the clock, which reads
// the thread's processor time.
#include <benchmark/benchmark.h>

#include "app/headless/headless_game.h"
#include "bench/bench_main.h"
#include "render/null_backend.h"
#include "render/renderer.h"

namespace {

constexpr int VERTICES_PER_ROUND = 12000;
constexpr float TEXCOORD[2] = {0.5f, 0.5f};

// range(0): the primitive; vertices per primitive is 4 for strips and fans.
void add_vertex_cost(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    NullBackend_c backend;
    Renderer_c renderer(backend, false);
    renderer.set_view_defaults();
    renderer.set_projection(false, true);
    renderer.set_texture(21);
    int64_t vertices = 0;
    for (auto _ : state) {
        double start = thread_seconds();
        for (int i = 0; i < VERTICES_PER_ROUND; ++i) {
            Vec3 p(static_cast<float>(i & 63), static_cast<float>(i >> 6));
            if (mode == PRIM_LINE_STRIP)
                renderer.add_line_vertex(i % 4 == 0, p, 0xffffffffu);
            else
                renderer.add_vertex(mode, i % 4 == 0, p, 0xffffffffu, TEXCOORD);
        }
        state.SetIterationTime(thread_seconds() - start);
        vertices += static_cast<int64_t>(renderer.vertices().size());
        renderer.begin_frame();
        renderer.draw();
        renderer.end_frame();
        renderer.set_projection(false, true);
        renderer.set_texture(21);
    }
    state.counters["calls"] = benchmark::Counter(static_cast<double>(VERTICES_PER_ROUND),
                                                 benchmark::Counter::kAvgIterations);
    state.counters["stored_vertices"] =
        benchmark::Counter(static_cast<double>(vertices), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * VERTICES_PER_ROUND);
}

void level16_frame(benchmark::State& state) {
    HeadlessGame_c headless(16, 0);
    // Ten seconds in, the rooms around the start are built and settled.
    for (int i = 0; i < 600; ++i) {
        headless.update(SimBot::Idle);
        headless.finish_frame();
    }
    Renderer_c& renderer = headless.renderer;
    double vertices = 0.0, commands = 0.0;
    for (auto _ : state) {
        double start = thread_seconds();
        headless.game->draw();
        state.SetIterationTime(thread_seconds() - start);
        vertices = static_cast<double>(renderer.vertices().size());
        commands = static_cast<double>(renderer.commands().size());
        renderer.begin_frame();
        renderer.draw();
        renderer.end_frame();
    }
    state.counters["vertices"] = vertices;
    state.counters["commands"] = commands;
    state.counters["visible_rooms"] = headless.game->session().visible_rooms();
}

} // namespace

BENCHMARK(add_vertex_cost)
    ->ArgName("mode")
    ->Arg(PRIM_TRIANGLE_STRIP)
    ->Arg(PRIM_TRIANGLE_FAN)
    ->Arg(PRIM_LINE_STRIP)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(level16_frame)->UseManualTime()->Unit(benchmark::kMicrosecond);

FEZZLE_BENCH_MAIN()
