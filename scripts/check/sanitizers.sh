# shellcheck shell=bash
# Read by check.sh: the test suite under the address sanitizer, the threaded
# tests under the thread sanitizer.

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
actors_tests:ObjectId.*:GameRandom.ManyThreads*:ParticleEmitter.EffectsOfDifferentRooms*
app_tests:FrameProfilerTest.ManyThreads*:HeadlessRunner.WorkerThreads*:BestRun.AGhostMadeBeside*
audio_tests:*
render_tests:TextureCache*
world_tests:RoomSet*:CharacterStress*:WorldStep*
texgen_tests:TextureJobs*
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
    [ $failures -eq 0 ] || grep -E "^\[  FAILED|^### " $log | head -20
    verdict $failures "$reports" "tsan: $ran threaded tests in 7 programs, 0 reports ($(elapsed "$start"))" \
        "tsan: $failures programs failed, log $log ($(elapsed "$start"))"
}
