// Texture generation at high quality: each play texture alone, and the whole
// set the game queues on entering play (what the job thread works through
// before the level looks finished).
#include <benchmark/benchmark.h>

#include "actors/random.h"
#include "texgen/texture_table.h"

namespace {

void generate_one(benchmark::State& state) {
    const TextureSpec* spec = find_texture(static_cast<int32_t>(state.range(0)));
    state.SetLabel(spec->use);
    for (auto _ : state) {
        TextureImage image = make_texture(*spec, 2);
        benchmark::DoNotOptimize(image.pixels.data());
    }
}

void play_textures_numbers(benchmark::internal::Benchmark* b) {
    for (int32_t number : play_textures())
        b->Arg(number);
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

int main(int argc, char** argv) {
    game_srand(1985);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
