// Building rooms, as the job thread does when the camera nears them: for
// each built-in level, every room of its grid is built from the level's
// layout (read once per level, as the room set does) and destroyed again.
// The time per room is the mean over the level's rooms; `slowest_room_us` is
// the dearest single room, the least of its processor times over the
// iterations. Goal: under 1 ms per room.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench/bench_main.h"
#include "support/fake_world.h"
#include "world/level_table.h"
#include "world/room.h"
#include "world/room_builder.h"

namespace {

void build_level_rooms(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    LevelTable table = make_level_table();
    LevelLayout layout = read_level_layout(level_text(table, level));
    FakeWorld_c world;
    quiet_bench_world(world);
    const int across = std::max(layout.rooms.across, 1);
    const int down = std::max(layout.rooms.down, 1);
    const int columns = std::min((layout.size.width + across - 1) / across, ROOM_INDEX_STRIDE);
    const int rows = (layout.size.height + down - 1) / down;
    std::vector<double> least(static_cast<size_t>(columns * rows), 1e30);
    int64_t objects = 0;
    for (auto _ : state) {
        objects = 0;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                double start = thread_seconds();
                auto room =
                    std::make_unique<Room_c>(room_index(column, row), false, layout, &world);
                objects += room->object_count();
                room.reset();
                double us = (thread_seconds() - start) * 1e6;
                double& best = least[static_cast<size_t>(row * columns + column)];
                best = std::min(best, us);
            }
        }
    }
    state.counters["rooms"] = columns * rows;
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["slowest_room_us"] = *std::max_element(least.begin(), least.end());
}

} // namespace

BENCHMARK(build_level_rooms)->ArgName("level")->DenseRange(1, 20)->Unit(benchmark::kMillisecond);

FEZZLE_BENCH_MAIN()
