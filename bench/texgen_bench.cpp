// Texture generation: each play texture alone at qualities 0 (low), 1
// (medium) and 2 (high), and the whole set the game queues on entering play
// at high quality (what the job thread works through before the level looks
// finished; goal: under 250 ms on one core).
#include <benchmark/benchmark.h>

#include "bench/bench_main.h"
#include "texgen/texture_table.h"

namespace {

void generate_one(benchmark::State& state) {
    const TextureRecipe* recipe = find_texture(static_cast<int32_t>(state.range(0)));
    const int32_t quality = static_cast<int32_t>(state.range(1));
    state.SetLabel(recipe->use);
    for (auto _ : state) {
        TextureImage image = make_texture(*recipe, quality);
        benchmark::DoNotOptimize(image.pixels.data());
    }
}

void play_textures_numbers(benchmark::internal::Benchmark* b) {
    b->ArgNames({"texture", "quality"});
    for (int32_t number : play_textures())
        for (int64_t quality = 0; quality <= 2; ++quality)
            b->Args({number, quality});
}

void generate_play_set(benchmark::State& state) {
    int64_t pixels = 0;
    for (auto _ : state) {
        for (int32_t number : play_textures()) {
            TextureImage image = make_texture(*find_texture(number), 2);
            pixels += static_cast<int64_t>(image.pixels.size());
            benchmark::DoNotOptimize(image.pixels.data());
        }
    }
    state.counters["pixels"] =
        benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsRate);
}

void generate_story_picture(benchmark::State& state) {
    for (auto _ : state) {
        TextureImage image = make_texture(*find_texture(STORY_TEXTURE), 2);
        benchmark::DoNotOptimize(image.pixels.data());
    }
}

} // namespace

BENCHMARK(generate_one)->Apply(play_textures_numbers)->Unit(benchmark::kMicrosecond);
BENCHMARK(generate_play_set)->Unit(benchmark::kMillisecond);
BENCHMARK(generate_story_picture)->Unit(benchmark::kMillisecond);

FEZZLE_BENCH_MAIN()
