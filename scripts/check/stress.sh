# shellcheck shell=bash
# Read by check.sh: the whole test suite run again and again while a second
# build keeps both processors busy, so that a test leaning on time (a sleep
# instead of a wait, a deadline too tight) fails where it would in a busy CI.

STRESS_RUNS=3

check_stress() {
    local start
    start=$(date +%s)
    local suite=build/test load=build/stress-load log=$ROOT/build/stress.log
    cmake -S . -B $suite -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFEZZLE_BUILD_TESTS=ON \
        >"$suite.configure.log" 2>&1 && build $suite || {
        fail "stress: the test build failed (see $suite.build.log)"
        return
    }
    cmake -S . -B $load -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFEZZLE_BUILD_TESTS=OFF \
        >"$load.configure.log" 2>&1 || {
        fail "stress: the load build could not be configured (see $load.configure.log)"
        return
    }
    : >"$log"
    # The load: the game built from scratch, over and over, on two jobs, in a
    # process group of its own so that it ends whole.
    setsid bash -c "while :; do ninja -C $load -t clean; ninja -C $load -j2; done" \
        >/dev/null 2>&1 &
    local loader=$!
    local run failed_runs=0 failures=""
    for run in $(seq "$STRESS_RUNS"); do
        echo "== stress: suite run $run of $STRESS_RUNS" | tee -a "$log"
        if ! scripts/with_xvfb.sh ctest --test-dir $suite -j2 --output-on-failure \
            >>"$log" 2>&1; then
            failed_runs=$((failed_runs + 1))
        fi
    done
    kill -- -"$loader" 2>/dev/null
    wait "$loader" 2>/dev/null
    failures=$(grep -E '^\s*[0-9]+ - .* \((Failed|Timeout|SEGFAULT|Subprocess aborted|Exception)\)' "$log" |
        sed -E 's/^\s*[0-9]+ - //' | sort | uniq -c | tr '\n' ';')
    if [ $failed_runs -eq 0 ]; then
        pass "stress: the suite passed $STRESS_RUNS times in a row beside a build on two jobs ($(elapsed "$start"))"
    else
        fail "stress: $failed_runs of $STRESS_RUNS suite runs failed beside a build: ${failures:-see $log} ($(elapsed "$start"))"
    fi
}
