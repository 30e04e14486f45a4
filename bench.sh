#!/bin/sh
# Builds the release benchmarks and runs them all, then writes
# docs/benchmarks.md, the step time plot docs/step_times.png and the frame
# time plot docs/frame_times.png.
# Usage: ./bench.sh [--quick | --frame]
#   --quick  fewer repetitions and shorter game runs (a couple of minutes);
#            the full run takes about ten minutes on two cores, and the
#            timedemos as long again.
#   --frame  only the whole frame: the timedemos and the idle menu, whose
#            section of docs/benchmarks.md alone is written again.
# Box2D, Chipmunk2D and oneTBB are installed for the benchmarks only; the
# game's programs never link them.
set -eu
cd "$(dirname "$0")"

quick=0
frame_only=0
[ "${1:-}" = "--quick" ] && quick=1
[ "${1:-}" = "--frame" ] && frame_only=1

scripts/install_deps.sh libbox2d-dev libchipmunk-dev libtbb-dev python3 xvfb
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DFEZZLE_BUILD_BENCH=ON -DFEZZLE_BUILD_TESTS=ON >/dev/null
if [ "$frame_only" -eq 1 ]; then
    cmake --build build/bench --target ShurivexRelease
else
    cmake --build build/bench --target shurivex-sim game_step_bench rigid_bodies_bench \
        characters_bench tasks_bench render_bench rooms_bench texgen_bench allocation_tests \
        ShurivexRelease
fi

out=build/bench/results
bin=build/bench/bench

# The whole frame: the winning replays of levels 2, 14, 17 and 19 as
# timedemos under an X server of our own, drawn by Mesa's software
# rasteriser, in a window and full screen; then the idle menu's share of a
# core, full screen. The game keeps its settings in a scratch home, so the
# texture quality is the default, high.
run_frames() {
    display=:$((50 + $$ % 200))
    Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    scratch=$(mktemp -d)
    trap 'kill "$xvfb" 2>/dev/null; rm -rf "$scratch"' EXIT
    sleep 2
    game() {
        env DISPLAY="$display" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy FEZZLE_SOUNDFONT= \
            XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
            build/bench/ShurivexRelease "$@"
    }
    echo "== timedemos (software rasteriser)"
    load_before=$(cut -d' ' -f1-3 /proc/loadavg)
    : >"$out/timedemo.jsonl"
    for level in 02 14 17 19; do
        for screen in window full; do
            flag=""
            [ "$screen" = window ] && flag="-w"
            times="$out/frames_${level}_$screen.txt"
            figures=$(game $flag -timedemo "tests/data/replays/level$level.replay" --json \
                --frame-times "$times")
            echo "level $level $screen: $figures"
            echo "{\"level\": $((1$level - 100)), \"screen\": \"$screen\", \"figures\": $figures}" \
                >>"$out/timedemo.jsonl"
        done
    done
    echo "$load_before, then $(cut -d' ' -f1-3 /proc/loadavg)" >"$out/frame_load.txt"

    echo "== the idle menu, full screen"
    game >/dev/null 2>&1 &
    menu=$!
    sleep 12 # the title's five seconds, its fade, and the menu settled
    python3 tools/bench/process_cpu.py "$menu" 10 >"$out/menu_idle.txt"
    kill "$menu"
    wait "$menu" 2>/dev/null || true
    cat "$out/menu_idle.txt"
    python3 tools/bench/plot_frames.py "$out/frames_19_full.txt" docs/frame_times.png \
        "frame time over level 19, full screen 1280 x 800, software rasteriser, ms"
}

if [ "$frame_only" -eq 1 ]; then
    mkdir -p "$out"
    run_frames
    python3 tools/bench/frame_report.py "$out" docs/benchmarks.md
    echo "wrote the whole frame's section of docs/benchmarks.md and docs/frame_times.png"
    exit 0
fi

rm -rf "$out"
mkdir -p "$out"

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
# A best run's ghost made beside level 19 (its winning replay as the run), on
# the default worker count of this machine: the step with it against without.
ghost_threads=$(( $(nproc) > 1 ? $(nproc) - 1 : 1 ))
# Without and with in turn, so the machine's other load falls on both alike.
for _ in $(seq "$step_reps"); do
    for ghost in "" tests/data/replays/level19.replay; do
        "$bin/game_step_bench" --levels 19 --threads "$ghost_threads" --warmup "$warmup" \
            --steps "$steps" --bot fight ${ghost:+--ghost "$ghost"}
    done
done >"$out/ghost_step.jsonl"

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
run_frames
python3 tools/bench/bench_report.py "$out" docs/benchmarks.md
python3 tools/bench/plot_steps.py "$out/game_step.jsonl" docs/step_times.png
echo "wrote docs/benchmarks.md, docs/step_times.png and docs/frame_times.png"
