#!/usr/bin/env bash
# The reliability checks, each with one summary line; the script fails when
# any check fails, and ends with a line "checks: N passed, N failed, N skipped".
#
#   asan      the whole test suite under ASan, UBSan and LeakSanitizer (Xvfb)
#   tsan      the threaded tests under ThreadSanitizer
#   fuzz      libFuzzer on level texts, stored images and songs
#   sim-asan  the runner on every level, inline and on 2 workers, under ASan
#   sim-tsan  the runner on the heaviest levels on 2 and 4 workers, under TSan
#   soak      every level for 10 simulated minutes (level 20: 30), memory flat
#   hostile   hostile "-l" level files through the runner and the game
#   startup   no display, no audio, odd options, closes at random moments
#
#   ./check.sh                 every check
#   ./check.sh asan tsan       the checks named
#   ./check.sh fuzz [seconds]  fuzz each target that long (default 300)
#   ./check.sh ci              what fits CI in one clang build (build/ci): asan,
#                              sim-asan and 60 s of fuzz each
#
# Builds: build/asan (GCC), build/tsan (GCC), build/fuzz (clang), build/soak;
# sanitizer reports in build/<check>-reports, logs beside them.
set -u
cd "$(dirname "$0")"
ROOT=$(pwd)
JOBS=${CHECK_JOBS:-2}
FUZZ_SECONDS=300
SIM_TARGET=shurivex-sim
# The address sanitizer build of the tests, the programs and the runner. GCC
# leaves float-to-integer overflow out of "undefined"; a position gone NaN
# that becomes a room index is exactly that, so it is asked for by name.
ASAN_BUILD="-DFEZZLE_SANITIZE=address,undefined,float-cast-overflow -DFEZZLE_BUILD_TESTS=ON"
ASAN_DIR=build/asan
ASAN_COMPILER=gcc
# The fuzz targets' build: clang with libFuzzer's coverage; undefined
# behaviour stops the run so that it is kept as a crash.
FUZZ_BUILD="-DFEZZLE_SANITIZE=address,undefined,fuzzer-no-link -DFEZZLE_FUZZ=ON -DFEZZLE_BUILD_TESTS=OFF"
FUZZ_DIR=build/fuzz

ALL_CHECKS="asan tsan fuzz sim-asan sim-tsan soak hostile startup"
checks=""
while [ $# -gt 0 ]; do
    case "$1" in
    ci)
        # One build serves all three: the tests, the runner and the fuzz
        # targets, compiled once by clang with every sanitizer and the
        # fuzzer's coverage (a second full build would not fit in CI's time).
        checks="$checks asan sim-asan fuzz"
        FUZZ_SECONDS=60
        ASAN_DIR=build/ci
        ASAN_COMPILER=clang
        ASAN_BUILD="-DFEZZLE_SANITIZE=address,undefined,float-cast-overflow,fuzzer-no-link -DFEZZLE_FUZZ=ON -DFEZZLE_BUILD_TESTS=ON"
        FUZZ_DIR=$ASAN_DIR
        FUZZ_BUILD=$ASAN_BUILD
        ;;
    fuzz)
        checks="$checks fuzz"
        if [ $# -gt 1 ] && [[ "$2" =~ ^[0-9]+$ ]]; then
            FUZZ_SECONDS=$2
            shift
        fi
        ;;
    asan | tsan | sim-asan | sim-tsan | soak | hostile | startup) checks="$checks $1" ;;
    -h | --help)
        sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//'
        exit 0
        ;;
    *)
        echo "check.sh: unknown check '$1' (checks: $ALL_CHECKS ci)" >&2
        exit 2
        ;;
    esac
    shift
done
[ -z "$checks" ] && checks=$ALL_CHECKS

summary=()
failed=0
note() { summary+=("$1"); echo "== $1"; }
pass() { note "PASS $1"; }
fail() {
    note "FAIL $1"
    failed=1
}
skip() { note "SKIP $1"; }
elapsed() { echo "$(($(date +%s) - $1))s"; }

# --- building -----------------------------------------------------------------

install_tools() {
    scripts/install_deps.sh clang libclang-rt-14-dev llvm >/dev/null ||
        echo "check.sh: could not install clang and its runtimes" >&2
}

# configure <dir> <cmake options...>: a sanitizer build at -O1 with debug
# information and assertions kept, so reports carry lines and runs stay quick.
# The address sanitizer's folder is built by ASAN_COMPILER, the fuzz folder by
# clang, the rest by the default compiler.
configure() {
    local dir=$1
    shift
    local compilers=()
    if [ "$dir" = "$FUZZ_DIR" ] || { [ "$dir" = "$ASAN_DIR" ] && [ "$ASAN_COMPILER" = clang ]; }; then
        install_tools
        compilers=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
    fi
    cmake -S . -B "$dir" "${compilers[@]}" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g" \
        "$@" >"$dir.configure.log" 2>&1 || {
        tail -20 "$dir.configure.log"
        return 1
    }
}

# build <dir> <targets...>: quiet unless it fails.
build() {
    local dir=$1
    shift
    nice ninja -C "$dir" -j"$JOBS" "$@" >"$dir.build.log" 2>&1 || {
        grep -E "error|FAILED" "$dir.build.log" | head -30
        return 1
    }
}

has_target() { ninja -C "$1" -t targets all 2>/dev/null | grep -q "^$2:"; }

# The runner's path in a build folder, or nothing when it has no such target.
sim_path() {
    has_target "$1" "$SIM_TARGET" || return 1
    ninja -C "$1" -t query "$SIM_TARGET" 2>/dev/null | sed -n 's/^ *outputs:$//;/^    /p' |
        sed 's/^ *//' | grep -v '^$' | head -1
}

# --- sanitizer reports ----------------------------------------------------------

# Reports go to files (log_path), one per process, so those of child processes
# (the programs the window tests start) count as well as the tests' own.
reset_reports() {
    rm -rf "$1"
    mkdir -p "$1"
}
count_reports() { find "$1" -type f -size +0 | wc -l; }
show_reports() {
    local file
    for file in $(find "$1" -type f -size +0 | head -5); do
        echo "--- $file"
        head -60 "$file"
    done
}

# Third-party libraries that are unloaded before the process ends (the GL
# driver when the display closes, the D-Bus client) take their names with
# them: LeakSanitizer would then report what they still hold as leaks of an
# unknown module, which no suppression can name. Keeping every library loaded
# keeps such memory reachable from the library's own globals, and gives any
# true leak of theirs a name that the suppressions below can match.
keep_libraries_loaded() {
    local shim=build/keep_libraries_loaded.so
    [ -f $shim ] && return
    printf 'int dlclose(void* handle) { (void)handle; return 0; }\n' >build/keep_libraries_loaded.c
    cc -shared -fPIC -o $shim build/keep_libraries_loaded.c
}

asan_env() {
    local reports=$1
    keep_libraries_loaded
    write_lsan_suppressions "$ROOT/build/lsan.supp"
    export LD_PRELOAD=$ROOT/build/keep_libraries_loaded.so
    export ASAN_OPTIONS="detect_leaks=1:log_path=$reports/asan:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:verify_asan_link_order=0"
    export UBSAN_OPTIONS="print_stacktrace=1:log_path=$reports/ubsan"
    export LSAN_OPTIONS="suppressions=$ROOT/build/lsan.supp:print_suppressions=0"
}

write_lsan_suppressions() {
    # Third-party libraries only, each with its reason; never our own code.
    cat >"$1" <<'EOF'
# SDL's video start-up loads the D-Bus client to reach the session bus (for the
# screen saver and input methods); a failed or closed connection leaves a
# 1 KB message buffer of the client library's own behind.
leak:libdbus-1.so
EOF
}

# --- the checks -------------------------------------------------------------------

check_asan() {
    local start
    start=$(date +%s)
    local dir=$ASAN_DIR reports=$ROOT/build/asan-reports
    configure $dir $ASAN_BUILD &&
        build $dir || {
        fail "asan: build failed (see $dir.build.log)"
        return
    }
    reset_reports "$reports"
    (
        asan_env "$reports"
        scripts/with_xvfb.sh ctest --test-dir $dir --output-on-failure -j"$JOBS" --timeout 600
    ) >build/asan-ctest.log 2>&1
    local status=$?
    local tests reports_found
    tests=$(grep -Eo '[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' build/asan-ctest.log | tail -1)
    reports_found=$(count_reports "$reports")
    if [ $status -eq 0 ] && [ "$reports_found" -eq 0 ]; then
        pass "asan: test suite under ASan+UBSan+LSan ($ASAN_COMPILER), ${tests:-no tests?}, 0 reports ($(elapsed "$start"))"
    else
        grep -E "Failed|\*\*\*" build/asan-ctest.log | head -20
        show_reports "$reports"
        fail "asan: ${tests:-ctest failed}, $reports_found report files in $reports, log build/asan-ctest.log ($(elapsed "$start"))"
    fi
}

write_tsan_suppressions() {
    # Third-party libraries only, each with its reason (the game also builds
    # this one in, platform/midi_synth_fluid.cpp, for runs outside this script).
    cat >"$1" <<'EOF'
# FluidSynth renders with OpenMP threads; libgomp is not built for the thread
# sanitizer, so its own barrier hand-offs look like races.
called_from_lib:libgomp.so.1
# Mesa's software rasteriser (llvmpipe, under Xvfb) frees a frame's fence at the
# buffer swap once its render threads have signalled it through atomics of its
# own, which the sanitizer cannot see.
race:swrast_dri.so
EOF
}

# The threaded tests and the gtest filter that picks them out of each program.
TSAN_TESTS="
tasks_tests:*
actors_tests:CharacterStress*:ObjectId.*:Object.PairLock*:GameRandom.ManyThreads*:ParticleEmitter.EffectsOfDifferentRooms*
app_tests:FrameProfilerTest.ManyThreads*:HeadlessRunner.WorkerThreads*
audio_tests:*
render_tests:TextureCache*
world_tests:RoomSet*
texgen_tests:JobThread*
"

check_tsan() {
    local start
    start=$(date +%s)
    local dir=build/tsan reports=$ROOT/build/tsan-reports
    local programs="" entry
    for entry in $TSAN_TESTS; do programs="$programs ${entry%%:*}"; done
    configure $dir -DFEZZLE_SANITIZE=thread -DFEZZLE_BUILD_TESTS=ON && build $dir $programs || {
        fail "tsan: build failed (see $dir.build.log)"
        return
    }
    write_tsan_suppressions $dir/tsan.supp
    reset_reports "$reports"
    local log=build/tsan-tests.log failures=0 ran=0 program filter count
    : >$log
    for entry in $TSAN_TESTS; do
        program=${entry%%:*}
        filter=${entry#*:}
        count=$(TSAN_OPTIONS="log_path=$reports/list" $dir/tests/${program%_tests}/$program \
            --gtest_list_tests --gtest_filter="$filter" 2>/dev/null | grep -c '^  ')
        rm -f "$reports"/list.*
        ran=$((ran + count))
        echo "### $program --gtest_filter=$filter ($count tests)" >>$log
        TSAN_OPTIONS="log_path=$reports/tsan:second_deadlock_stack=1:history_size=4:suppressions=$ROOT/$dir/tsan.supp" \
            SDL_AUDIODRIVER=dummy scripts/with_xvfb.sh \
            $dir/tests/${program%_tests}/$program --gtest_filter="$filter" >>$log 2>&1 ||
            failures=$((failures + 1))
    done
    local reports_found
    reports_found=$(count_reports "$reports")
    if [ $failures -eq 0 ] && [ "$reports_found" -eq 0 ]; then
        pass "tsan: $ran threaded tests in 7 programs, 0 reports ($(elapsed "$start"))"
    else
        grep -E "^\[  FAILED|^### " $log | head -20
        show_reports "$reports"
        fail "tsan: $failures programs failed, $reports_found report files in $reports, log $log ($(elapsed "$start"))"
    fi
}

# Seeds: the game's own data, and every input kept as a regression case.
FUZZ_SEEDS_level="data/levels tests/regressions/level"
FUZZ_SEEDS_image="data/images tests/regressions/image"
FUZZ_SEEDS_midi="data/songs tests/regressions/midi"
# The longest input each target tries: the largest seed that matters (level
# 20 and the font image are cut there; the rest of them repeats).
FUZZ_MAX_LEN_level=16384
FUZZ_MAX_LEN_image=70000
FUZZ_MAX_LEN_midi=32768

check_fuzz() {
    local start
    start=$(date +%s)
    local dir=$FUZZ_DIR
    configure $dir $FUZZ_BUILD &&
        build $dir fuzz_level fuzz_image fuzz_midi || {
        fail "fuzz: build failed (see $dir.build.log; clang and libclang-rt-14-dev are needed)"
        return
    }
    mkdir -p $dir/logs
    local target seeds max_len corpus crashes log status execs found line="" bad=0
    for target in level image midi; do
        eval "seeds=\$FUZZ_SEEDS_$target max_len=\$FUZZ_MAX_LEN_$target"
        corpus=$dir/corpus/$target
        crashes=$dir/crashes/$target
        log=$dir/logs/$target.log
        mkdir -p "$corpus" "$crashes"
        # shellcheck disable=SC2086
        find $seeds -maxdepth 1 -type f ! -name '*.md' -exec cp -n {} "$corpus/" \;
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

# --- the headless runner and the programs ------------------------------------------

# sim_ready <check> <build dir> <cmake options...>: configures the folder and
# builds the runner there, leaving its path in SIM; false (with a skip line)
# while the tree has no runner yet.
SIM=""
sim_ready() {
    local check=$1 dir=$2
    shift 2
    configure "$dir" "$@" || {
        fail "$check: configure failed (see $dir.configure.log)"
        return 1
    }
    if ! has_target "$dir" "$SIM_TARGET"; then
        skip "$check: $SIM_TARGET not built yet (no such target in this tree)"
        return 1
    fi
    build "$dir" "$SIM_TARGET" || {
        fail "$check: $SIM_TARGET build failed (see $dir.build.log)"
        return 1
    }
    SIM=$(find "$dir" -maxdepth 4 -name "$SIM_TARGET" -type f -perm -u+x | head -1)
}

# A number field of the runner's one-line JSON report.
json_field() { grep -Eo "\"$2\" *: *-?[0-9.]+" <<<"$1" | head -1 | sed 's/.*: *//'; }

# run_sim <log> <args...>: one run of the runner; its report line is kept in
# REPORT and a line "<args> -> exit N <report>" is added to the log. False
# when it did not end normally (a signal, a hang, an exit code other than 0).
REPORT=""
run_sim() {
    local log=$1 status
    shift
    timeout -k 10 "${SIM_TIMEOUT:-1800}" "$SIM" "$@" --json >"$log.out" 2>"$log.err"
    status=$?
    REPORT=$(grep -m1 '^{' "$log.out")
    echo "$* -> exit $status $REPORT" >>"$log"
    [ $status -eq 0 ] && [ -n "$REPORT" ]
}

# Counts of a run log: RUNS lines, BAD of them not "exit 0" with a report.
count_runs() {
    RUNS=$(grep -c ' -> exit ' "$1")
    BAD=$(grep ' -> exit ' "$1" | grep -vc ' -> exit 0 {')
}

# Runs that end while the job thread is still building rooms: level 20 (the
# endless fall asks for rooms all the time) stopped after a random handful of
# steps, so the game shuts down with builds queued and running.
early_ends() {
    local i
    for i in $(seq 20); do
        run_sim "$1" --level 20 --steps $(((i * 37) % 150 + 1)) --bot right --threads 2 --seed "$i"
    done
}

check_sim_asan() {
    local start
    start=$(date +%s)
    sim_ready sim-asan $ASAN_DIR $ASAN_BUILD ||
        return
    local reports=$ROOT/build/sim-asan-reports log=$ROOT/build/sim-asan.log
    reset_reports "$reports"
    : >"$log"
    (
        asan_env "$reports"
        for threads in 0 2; do
            for level in $(seq 1 20); do
                run_sim "$log" --level "$level" --steps 3600 --bot fight --threads "$threads" --seed 7
            done
        done
        early_ends "$log"
    )
    count_runs "$log"
    local found
    found=$(count_reports "$reports")
    if [ "$BAD" -eq 0 ] && [ "$found" -eq 0 ]; then
        pass "sim-asan: $RUNS runs (levels 1-20 x threads 0 and 2, 3600 steps, fight bot; 20 ends during room building), 0 reports, 0 leaks ($(elapsed "$start"))"
    else
        grep ' -> exit ' "$log" | grep -v ' -> exit 0 {' | head -10
        show_reports "$reports"
        fail "sim-asan: $BAD of $RUNS runs failed, $found report files in $reports ($(elapsed "$start"))"
    fi
}

TSAN_SIM_LEVELS="16 19 20" # the most guards and bodies
check_sim_tsan() {
    local start
    start=$(date +%s)
    sim_ready sim-tsan build/tsan -DFEZZLE_SANITIZE=thread -DFEZZLE_BUILD_TESTS=ON || return
    write_tsan_suppressions build/tsan/tsan.supp
    local reports=$ROOT/build/sim-tsan-reports log=$ROOT/build/sim-tsan.log
    reset_reports "$reports"
    : >"$log"
    (
        export TSAN_OPTIONS="log_path=$reports/tsan:second_deadlock_stack=1:suppressions=$ROOT/build/tsan/tsan.supp"
        for threads in 2 4; do
            for level in $TSAN_SIM_LEVELS; do
                run_sim "$log" --level "$level" --steps 3600 --bot fight --threads "$threads" --seed 7
            done
        done
        early_ends "$log"
    )
    count_runs "$log"
    local found
    found=$(count_reports "$reports")
    if [ "$BAD" -eq 0 ] && [ "$found" -eq 0 ]; then
        pass "sim-tsan: $RUNS runs (levels $TSAN_SIM_LEVELS x 2 and 4 workers, rooms built on the job thread; 20 ends during room building), 0 reports ($(elapsed "$start"))"
    else
        grep ' -> exit ' "$log" | grep -v ' -> exit 0 {' | head -10
        show_reports "$reports"
        fail "sim-tsan: $BAD of $RUNS runs failed, $found report files in $reports ($(elapsed "$start"))"
    fi
}

# The soak runs on a build without sanitizers, so the memory figures
# are the game's own, not a sanitizer's.
check_soak() {
    local start
    start=$(date +%s)
    sim_ready soak build/soak -DFEZZLE_BUILD_TESTS=OFF || return
    local log=$ROOT/build/soak.log problems=0 figures="" level steps early late rooms early_rss late_rss
    : >"$log"
    for level in $(seq 1 20); do
        steps=36000 # 10 simulated minutes
        [ "$level" -eq 20 ] && steps=108000
        # The peak after two minutes, then after the whole soak: it must stay flat.
        run_sim "$log" --level "$level" --steps 7200 --bot fight --threads 2 --seed 11
        early=$REPORT
        run_sim "$log" --level "$level" --steps "$steps" --bot fight --threads 2 --seed 11
        late=$REPORT
        early_rss=$(json_field "$early" peak_rss_kb)
        late_rss=$(json_field "$late" peak_rss_kb)
        rooms=$(json_field "$late" max_rooms)
        [ -z "$rooms" ] && rooms=$(json_field "$late" rooms)
        figures="$figures L$level:${early_rss:-?}->${late_rss:-?}KB,${rooms:-?}rooms"
        if [ -z "$late_rss" ] || [ -z "$early_rss" ] ||
            [ "$late_rss" -gt $((early_rss + early_rss / 10 + 4096)) ] || [ "${rooms:-999}" -gt 401 ]; then
            problems=$((problems + 1))
        fi
    done
    # The second soak: level 16 restarted a hundred times in one process
    # through the play update's restart path; the peak after 100 restarts
    # must match the peak after 10.
    local restarts="restarts: the runner has no --restarts option yet"
    if "$SIM" --no-such-option 2>&1 | grep -q -- '--restarts'; then
        run_sim "$log" --level 16 --restarts 10 --steps 6000 --bot fight --threads 2 --seed 11
        early_rss=$(json_field "$REPORT" peak_rss_kb)
        run_sim "$log" --level 16 --restarts 100 --steps 60000 --bot fight --threads 2 --seed 11
        late_rss=$(json_field "$REPORT" peak_rss_kb)
        restarts="level 16 restarted 10 -> 100 times: ${early_rss:-?}->${late_rss:-?}KB"
        if [ -z "$late_rss" ] || [ -z "$early_rss" ] ||
            [ "$late_rss" -gt $((early_rss + early_rss / 10 + 4096)) ]; then
            problems=$((problems + 1))
        fi
    fi
    figures="$figures; $restarts"
    count_runs "$log"
    problems=$((problems + BAD))
    echo "peak RSS after 2 min -> after the soak, rooms at the end:$figures" >>"$log"
    if [ $problems -eq 0 ]; then
        pass "soak: 20 levels x 10 min (level 20: 30 min), peak memory flat, rooms <= 401:$figures ($(elapsed "$start"))"
    else
        echo "$figures"
        fail "soak: $problems problems (growth, rooms over 401, or a run that failed); see $log ($(elapsed "$start"))"
    fi
}

# The hostile level files of the "-l" option, written fresh into a folder; the
# path of a file that does not exist is printed.
write_hostile_levels() {
    local dir=$1
    rm -rf "$dir"
    mkdir -p "$dir/a_directory"
    : >"$dir/empty.txt"
    printf '6' >"$dir/one_byte.txt"
    head -c 65536 /dev/urandom >"$dir/binary_garbage.txt"
    printf '6 3\r\nXXXXXX\r\nXH\0\0GG\r\nXX\0XXX\r\n' >"$dir/nul_in_grid.txt"
    printf '0 0\r\nXXXXXX\r\nXHGGXX\r\n' >"$dir/size_0_0.txt"
    printf '200 1\r\nXXXXXX\r\nXHGGXX\r\n' >"$dir/size_200_1.txt"
    printf '6 3\r\n0:zero\r\n1:one\\nline\r\nK:4\r\nS:30\r\nC:20\r\nD:\r\nN:\r\n' >"$dir/header_no_grid.txt"
    {
        printf '6 3\r\n'
        head -c 100000 /dev/zero | tr '\0' 'X'
        printf '\r\nH'
        head -c 99999 /dev/zero | tr '\0' 'G'
        printf '\r\n'
    } >"$dir/wide_100000.txt"
    printf '6 3\r\nXXXXXXHXXXXXXGGGG' >"$dir/no_line_feed.txt"
    printf '6 3\r0:a\rXXXXXX\rHXGG\rXXXXXX\r' >"$dir/lone_carriage_returns.txt"
    printf '6 3\r\nXXXXXX\r\nGGCCAA\r\nXXXXXX\r\n' >"$dir/no_hero.txt"
    printf '6 3\r\nH    H\r\nXXXXXX\r\n' >"$dir/two_heroes.txt"
    {
        printf '2 2\r\n'
        yes 'X G X C X A X T X H X E' | head -c 20971520
    } >"$dir/twenty_mb.txt"
    echo "$dir/missing.txt"
}

# run_game <log> <seconds> <program> <args...>: starts a program on the
# current display, lets it run, asks it to close as the window manager would
# (SDL turns the termination request into the same quit as the close button)
# and waits for it. False unless it was still running and then ended with 0
# within 20 s.
run_game() {
    local log=$1 seconds=$2 program=$3 pid status alive=1
    shift 3
    "$program" "$@" >>"$log.err" 2>&1 &
    pid=$!
    sleep "$seconds"
    kill -0 $pid 2>/dev/null || alive=0
    kill -TERM $pid 2>/dev/null
    for _ in $(seq 200); do
        kill -0 $pid 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 $pid 2>/dev/null; then
        kill -KILL $pid
        echo "$program $* -> did not end within 20 s of the close" >>"$log"
        return 1
    fi
    wait $pid
    status=$?
    echo "$program $* -> still running when closed: $alive, exit $status" >>"$log"
    [ $alive -eq 1 ] && [ $status -eq 0 ]
}

# in_display <command...>: runs a shell command (with run_game defined) under
# its own virtual X server.
in_display() { scripts/with_xvfb.sh bash -c "$(declare -f run_game); $*"; }

check_hostile() {
    local start
    start=$(date +%s)
    local dir=build/asan reports=$ROOT/build/hostile-reports log=$ROOT/build/hostile.log
    local files file bad=0 runs=0 status
    configure $dir $ASAN_BUILD &&
        build $dir ShurivexRelease || {
        fail "hostile: build failed (see $dir.build.log)"
        return
    }
    files="$(write_hostile_levels build/hostile) $(ls -d build/hostile/*)"
    reset_reports "$reports"
    : >"$log"
    local sim_note="the runner: not built yet"
    if has_target $dir "$SIM_TARGET" && build $dir "$SIM_TARGET"; then
        SIM=$(find "$dir" -maxdepth 4 -name "$SIM_TARGET" -type f -perm -u+x | head -1)
        sim_note="the runner"
        for file in $files; do
            runs=$((runs + 1))
            (
                asan_env "$reports"
                SIM_TIMEOUT=900 run_sim "$log" --level 0 --file "$file" --steps 600 --bot fight --threads 2
            )
            status=$?
            # A file that cannot be read as a level may be refused with a
            # message and exit code 2; anything else is a fault.
            if [ $status -ne 0 ] && ! tail -1 "$log" | grep -q ' -> exit 2'; then
                bad=$((bad + 1))
            fi
        done
    fi
    for file in $files; do
        runs=$((runs + 1))
        (
            asan_env "$reports"
            export SDL_AUDIODRIVER=dummy
            in_display "run_game '$log' 5 $dir/ShurivexRelease -w -l '$file'"
        ) || bad=$((bad + 1))
    done
    local found
    found=$(count_reports "$reports")
    if [ $bad -eq 0 ] && [ "$found" -eq 0 ]; then
        pass "hostile: $runs runs of 15 hostile level files ($sim_note; ShurivexRelease -l under Xvfb), all ended normally, 0 reports ($(elapsed "$start"))"
    else
        show_reports "$reports"
        fail "hostile: $bad of $runs runs did not end normally, $found report files; see $log ($(elapsed "$start"))"
    fi
}

# Start-up without the machine's parts and with odd options, then closing at
# random moments while textures and rooms are still being made.
STARTUP_CASES="
no audio device|SDL_AUDIODRIVER=no_such_driver|-w
no sound font (no music)|SDL_AUDIODRIVER=dummy FEZZLE_SOUNDFONT=|-w
no worker threads asked|SDL_AUDIODRIVER=dummy|-w -t 0
a thousand worker threads asked|SDL_AUDIODRIVER=dummy|-w -t 1000
-t as the last option|SDL_AUDIODRIVER=dummy|-w -t
-l as the last option|SDL_AUDIODRIVER=dummy|-w -l
unknown options|SDL_AUDIODRIVER=dummy|-w --frobnicate -x 12 -TL -W
"
check_startup() {
    local start
    start=$(date +%s)
    local dir=build/asan reports=$ROOT/build/startup-reports log=$ROOT/build/startup.log
    local bad=0 runs=0 status game=build/asan/ShurivexRelease
    configure $dir $ASAN_BUILD &&
        build $dir ShurivexRelease || {
        fail "startup: build failed (see $dir.build.log)"
        return
    }
    reset_reports "$reports"
    : >"$log"
    # No display: SDL's video cannot start, which is where the window class
    # would be registered; the message reaches stderr and the program returns
    # -1 (255 to the shell).
    runs=$((runs + 1))
    (
        asan_env "$reports"
        unset DISPLAY
        timeout 60 $game -w >"$log.nodisplay" 2>&1
    )
    status=$?
    echo "no display -> exit $status, said: $(tr '\n' ' ' <"$log.nodisplay" | head -c 300)" >>"$log"
    if [ $status -ne 255 ] || ! grep -q "Error Registering Window Class!" "$log.nodisplay"; then
        bad=$((bad + 1))
    fi
    local name environment arguments
    while IFS='|' read -r name environment arguments; do
        [ -z "$name" ] && continue
        runs=$((runs + 1))
        (
            asan_env "$reports"
            # shellcheck disable=SC2086
            export $environment
            in_display "run_game '$log' 5 $game $arguments"
        ) || {
            echo "FAILED: $name" >>"$log"
            bad=$((bad + 1))
        }
    done <<<"$STARTUP_CASES"
    # Closes at random moments from 0.6 s on: the first frames, texture
    # generation and room building. Earlier than that the request would come
    # before SDL has taken over the termination signal, and end the process
    # the way any program ends on it.
    local i delay
    for i in $(seq 50); do
        runs=$((runs + 1))
        delay=$(awk -v s="$i" 'BEGIN { srand(s); printf "%.2f", 0.6 + rand() * 3 }')
        (
            asan_env "$reports"
            export SDL_AUDIODRIVER=dummy
            in_display "run_game '$log' $delay $game -w"
        ) || {
            # Ended on its own before the close: clean only with exit code 0.
            tail -1 "$log" | grep -q 'exit 0$' || bad=$((bad + 1))
        }
    done
    # The same under the thread sanitizer: the workers, the job thread and the
    # audio thread must end without racing whatever moment the close comes.
    local tsan_closes=0
    if configure build/tsan -DFEZZLE_SANITIZE=thread -DFEZZLE_BUILD_TESTS=ON &&
        build build/tsan ShurivexRelease; then
        write_tsan_suppressions build/tsan/tsan.supp
        for i in $(seq 20); do
            runs=$((runs + 1))
            tsan_closes=$((tsan_closes + 1))
            delay=$(awk -v s="$i" 'BEGIN { srand(s + 100); printf "%.2f", 0.6 + rand() * 4 }')
            (
                export SDL_AUDIODRIVER=dummy
                export TSAN_OPTIONS="log_path=$reports/tsan:suppressions=$ROOT/build/tsan/tsan.supp"
                in_display "run_game '$log' $delay build/tsan/ShurivexRelease -w"
            ) || {
                tail -1 "$log" | grep -q 'exit 0$' || bad=$((bad + 1))
            }
        done
    else
        bad=$((bad + 1))
        echo "the thread sanitizer build of ShurivexRelease failed" >>"$log"
    fi
    local found
    found=$(count_reports "$reports")
    if [ $bad -eq 0 ] && [ "$found" -eq 0 ]; then
        pass "startup: $runs starts (no display, no audio device, odd options, closes at random moments: 50 under ASan, $tsan_closes under TSan), all ended cleanly, 0 reports ($(elapsed "$start"))"
    else
        show_reports "$reports"
        fail "startup: $bad of $runs starts failed, $found report files; see $log ($(elapsed "$start"))"
    fi
}

# --- main -----------------------------------------------------------------------------

main() {
    total_start=$(date +%s)
    scripts/install_deps.sh
    mkdir -p build
    for check in $checks; do
        echo "== running $check"
        "check_${check//-/_}"
    done
    echo
    echo "Summary ($(elapsed "$total_start")):"
    passed=0 failures=0 skipped=0
    for line in "${summary[@]}"; do
        echo "  $line"
        case "$line" in
        PASS*) passed=$((passed + 1)) ;;
        FAIL*) failures=$((failures + 1)) ;;
        SKIP*) skipped=$((skipped + 1)) ;;
        esac
    done
    # The closing line CI reads.
    echo "checks: $passed passed, $failures failed, $skipped skipped"
    exit $failed
}

# Everything runs from this one line, read whole before it starts, so the
# script may be edited while a long check runs.
main; exit
