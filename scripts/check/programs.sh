# shellcheck shell=bash
# Read by check.sh: the game programs themselves under Xvfb, with hostile
# level files, without the machine's parts, and closed at random moments.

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
    verdict $bad "$reports" \
        "hostile: $runs runs of 15 hostile level files ($sim_note; ShurivexRelease -l under Xvfb), all ended normally, 0 reports ($(elapsed "$start"))" \
        "hostile: $bad of $runs runs did not end normally, see $log ($(elapsed "$start"))"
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
options in upper case|SDL_AUDIODRIVER=dummy|-W -TL -T 2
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
    verdict $bad "$reports" \
        "startup: $runs starts (no display, no audio device, odd options, closes at random moments: 50 under ASan, $tsan_closes under TSan), all ended cleanly, 0 reports ($(elapsed "$start"))" \
        "startup: $bad of $runs starts failed, see $log ($(elapsed "$start"))"
}
