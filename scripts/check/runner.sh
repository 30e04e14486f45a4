# shellcheck shell=bash
# Read by check.sh: the headless runner under the sanitizers, and the soak.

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

# fight_runs <log> <thread counts> <levels>: 3600 steps of the fight bot on
# each level with each thread count, then the early ends.
fight_runs() {
    local log=$1 threads level
    for threads in $2; do
        for level in $3; do
            run_sim "$log" --level "$level" --steps 3600 --bot fight --threads "$threads" --seed 7
        done
    done
    early_ends "$log"
}

# sim_verdict <check> <log> <reports> <start> <what ran> <clean>: the summary
# line of a sanitized set of runs; on failure the failed runs and the first
# reports are shown.
sim_verdict() {
    local check=$1 log=$2 reports=$3 start=$4
    count_runs "$log"
    [ "$BAD" -eq 0 ] || grep ' -> exit ' "$log" | grep -v ' -> exit 0 {' | head -10
    verdict "$BAD" "$reports" "$check: $RUNS runs ($5), $6 ($(elapsed "$start"))" \
        "$check: $BAD of $RUNS runs failed ($(elapsed "$start"))"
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
        fight_runs "$log" "0 2" "$(seq 1 20)"
    )
    sim_verdict sim-asan "$log" "$reports" "$start" \
        "levels 1-20 x threads 0 and 2, 3600 steps, fight bot; 20 ends during room building" \
        "0 reports, 0 leaks"
}

TSAN_SIM_LEVELS="16 19 20" # the most guards and bodies
TSAN_SIM_THREADS=${TSAN_SIM_THREADS:-2 4}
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
        fight_runs "$log" "$TSAN_SIM_THREADS" "$TSAN_SIM_LEVELS"
    )
    sim_verdict sim-tsan "$log" "$reports" "$start" \
        "levels $TSAN_SIM_LEVELS x workers $TSAN_SIM_THREADS, rooms built on the job thread; 20 ends during room building" \
        "0 reports"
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
    check_soak_play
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

# Long play: the play bot on the long kill levels for 30 minutes of level
# time each, the hero kept alive and the exit left shut (--play-on), with a
# report every 5 minutes. From the 5th minute to the 30th the objects, the
# thrown bodies and the peak memory must stay flat (a tenth and a little
# more) and no thrown body may be left off the rooms' lists; the mean step is
# printed beside them (a shared machine's clock is no verdict). The table
# goes to build/soak-play.md, as docs/benchmarks.md shows it.
SOAK_PLAY_LEVELS=${SOAK_PLAY_LEVELS:-"13 16 19"}
check_soak_play() {
    local start
    start=$(date +%s)
    # SOAK_SIM names a runner already built (the test build's) instead.
    if [ -n "${SOAK_SIM:-}" ]; then
        SIM=$SOAK_SIM
    else
        sim_ready soak-play build/soak -DFEZZLE_BUILD_TESTS=OFF || return
    fi
    local log=$ROOT/build/soak-play.log table=$ROOT/build/soak-play.md problems=0 level
    : >"$log"
    {
        echo "| level | minute | level time s | kills | rooms | objects | thrown bodies | unlisted | peak memory KiB | ms per step |"
        echo "|---|---|---|---|---|---|---|---|---|---|"
    } >"$table"
    for level in $SOAK_PLAY_LEVELS; do
        if ! timeout -k 10 "${SIM_TIMEOUT:-3600}" "$SIM" --level "$level" --bot play --play-on \
            --steps 108000 --report-every 18000 --threads 0 --seed 11 --json \
            >"$log.$level.out" 2>"$log.$level.err"; then
            echo "level $level: the run failed" >>"$log"
            problems=$((problems + 1))
            continue
        fi
        cat "$log.$level.out" >>"$log"
        local line minute=0 first="" last=""
        while read -r line; do
            minute=$((minute + 5))
            echo "| $level | $minute | $(json_field "$line" level_time) | $(json_field "$line" kills) |" \
                "$(json_field "$line" rooms) | $(json_field "$line" objects) |" \
                "$(json_field "$line" thrown_alive) | $(json_field "$line" thrown_unlisted) |" \
                "$(json_field "$line" peak_rss_kb) | $(json_field "$line" ms_per_step) |" >>"$table"
            [ -z "$first" ] && first=$line
            last=$line
            [ "$(json_field "$line" thrown_unlisted)" = 0 ] || problems=$((problems + 1))
        done < <(grep '"progress"' "$log.$level.out")
        local field early late
        for field in objects thrown_alive peak_rss_kb; do
            early=$(json_field "$first" "$field")
            late=$(json_field "$last" "$field")
            if [ -z "$early" ] || [ -z "$late" ] || [ "$late" -gt $((early + early / 10 + 64)) ]; then
                echo "level $level: $field grew from ${early:-?} at 5 min to ${late:-?} at 30 min" >>"$log"
                problems=$((problems + 1))
            fi
        done
    done
    cat "$table"
    if [ $problems -eq 0 ]; then
        pass "soak-play: levels $SOAK_PLAY_LEVELS x 30 min of play, objects, thrown bodies and memory flat from minute 5; table in $table ($(elapsed "$start"))"
    else
        fail "soak-play: $problems problems (growth, unlisted thrown bodies, or a run that failed); see $log ($(elapsed "$start"))"
    fi
}

# The hostile level files of the "-l" option, written fresh into a folder; the
