#!/bin/sh
# Builds the release benchmarks and runs them all, then writes
# docs/benchmarks.md and the step time plot docs/step_times.png.
# Usage: ./bench.sh [--quick]
#   --quick  fewer repetitions and shorter game runs (a couple of minutes);
#            the full run takes about ten minutes on two cores.
# Box2D, Chipmunk2D and oneTBB are installed for the benchmarks only; the
# game's programs never link them.
set -eu
cd "$(dirname "$0")"

quick=0
[ "${1:-}" = "--quick" ] && quick=1

scripts/install_deps.sh libbox2d-dev libchipmunk-dev libtbb-dev python3
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DFEZZLE_BUILD_BENCH=ON -DFEZZLE_BUILD_TESTS=ON >/dev/null
cmake --build build/bench --target shurivex-sim game_step_bench rigid_bodies_bench \
    characters_bench tasks_bench render_bench rooms_bench texgen_bench allocation_tests

out=build/bench/results
rm -rf "$out"
mkdir -p "$out"
bin=build/bench/bench

if [ "$quick" -eq 1 ]; then
    reps=2; step_reps=1; warmup=300; steps=1200; min_time=0.05
else
    reps=5; step_reps=3; warmup=600; steps=3600; min_time=0.2
fi

# Repetitions of different benchmarks are interleaved at random, so a burst
# of load from the machine's other users spreads over all of them; the
# report takes medians and compares within one program's run.
gbench() {
    name=$1
    shift
    echo "== $name"
    "$bin/$name" --benchmark_repetitions="$reps" --benchmark_enable_random_interleaving=true \
        --benchmark_min_time="$min_time" --benchmark_report_aggregates_only=true \
        --benchmark_out="$out/$name.json" --benchmark_out_format=json "$@" >/dev/null
}

start=$(date +%s)
gbench rigid_bodies_bench
gbench characters_bench
gbench tasks_bench
gbench render_bench
gbench rooms_bench
gbench texgen_bench

echo "== game step per level (threads 0, 1, 2)"
"$bin/game_step_bench" --levels 1-20 --threads 0,1,2 --warmup "$warmup" --steps "$steps" \
    --repetitions "$step_reps" --bot fight >"$out/game_step.jsonl"

echo "== shurivex-sim per level"
for level in $(seq 1 20); do
    build/bench/shurivex-sim --level "$level" --steps $((warmup + steps)) --bot fight --json
done >"$out/sim.jsonl"

echo "== allocation test"
if build/bench/tests/game/allocation_tests >"$out/allocation.txt" 2>&1; then
    echo "passed" >"$out/allocation.status"
else
    echo "failed" >"$out/allocation.status"
fi

echo "run_seconds $(($(date +%s) - start))" >"$out/run.txt"
python3 tools/bench/bench_report.py "$out" docs/benchmarks.md
python3 tools/bench/plot_steps.py "$out/game_step.jsonl" docs/step_times.png
echo "wrote docs/benchmarks.md and docs/step_times.png"
