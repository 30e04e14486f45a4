# shellcheck shell=bash
# Read by check.sh: libFuzzer on each kind of outside bytes the game reads.

# Seeds: the game's own data, and every input kept as a regression case.
FUZZ_SEEDS_level="data/levels tests/regressions/level"
FUZZ_SEEDS_image="data/images tests/regressions/image"
FUZZ_SEEDS_midi="data/songs tests/regressions/midi"
FUZZ_SEEDS_replay="tests/data/replays tests/regressions/replay"
FUZZ_SEEDS_settings="tests/regressions/settings"
FUZZ_SEEDS_progress="tests/regressions/progress"
# The longest input each target tries: the largest seed that matters (level
# 20 and the font image are cut there; the rest of them repeats).
FUZZ_MAX_LEN_level=16384
FUZZ_MAX_LEN_image=70000
FUZZ_MAX_LEN_midi=32768
FUZZ_MAX_LEN_replay=8192
# A little past each reader's own limit on a line; whole files of the most
# they read would only repeat lines (the size limits are checked at once).
FUZZ_MAX_LEN_settings=4096
FUZZ_MAX_LEN_progress=4096
FUZZ_TARGETS="level image midi replay settings progress"

check_fuzz() {
    local start
    start=$(date +%s)
    local dir=$FUZZ_DIR
    configure $dir $FUZZ_BUILD &&
        build $dir $(printf 'fuzz_%s ' $FUZZ_TARGETS) || {
        fail "fuzz: build failed (see $dir.build.log; clang and libclang-rt-14-dev are needed)"
        return
    }
    mkdir -p $dir/logs
    local target seeds max_len corpus crashes log status execs found line="" bad=0
    for target in $FUZZ_TARGETS; do
        eval "seeds=\$FUZZ_SEEDS_$target max_len=\$FUZZ_MAX_LEN_$target"
        corpus=$dir/corpus/$target
        crashes=$dir/crashes/$target
        log=$dir/logs/$target.log
        mkdir -p "$corpus" "$crashes"
        # A seed folder with no regressions yet is not made, so it may be absent.
        # shellcheck disable=SC2086
        find $seeds -maxdepth 1 -type f ! -name '*.md' -exec cp -n {} "$corpus/" \; 2>/dev/null
        ASAN_OPTIONS="detect_leaks=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
            $dir/fuzz/fuzz_$target "$corpus" -max_total_time="$FUZZ_SECONDS" -max_len="$max_len" \
            -timeout=25 -rss_limit_mb=3072 -print_final_stats=1 -artifact_prefix="$crashes/" \
            -dict="fuzz/$target.dict" \
            >"$log" 2>&1
        status=$?
        execs=$(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -Eo '[0-9]+$')
        found=$(find "$crashes" -type f | wc -l)
        line="$line $target: ${execs:-?} runs;"
        if [ $status -ne 0 ] || [ "$found" -ne 0 ]; then
            bad=1
            line="$line (FOUND $found in $crashes, log $log);"
            grep -E "ERROR|SUMMARY|runtime error|Test unit written" "$log" | head -10
        fi
    done
    if [ $bad -eq 0 ]; then
        pass "fuzz: ${FUZZ_SECONDS}s each,$line 0 crashes ($(elapsed "$start"))"
    else
        fail "fuzz: ${FUZZ_SECONDS}s each,$line fix each, keep the input in tests/regressions/<target>/ ($(elapsed "$start"))"
    fi
}
