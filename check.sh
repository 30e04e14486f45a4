#!/usr/bin/env bash
# The reliability checks, each with one summary line; the script fails when
# any check fails, and ends with a line "checks: N passed, N failed, N skipped".
#
#   asan      the whole test suite under ASan, UBSan and LeakSanitizer (Xvfb)
#   tsan      the threaded tests under ThreadSanitizer
#   fuzz      libFuzzer on level texts, stored images, songs, replays, and the
#             settings and progress files
#   sim-asan  the runner on every level, inline and on 2 workers, under ASan
#   sim-tsan  the runner on the heaviest levels on 2 and 4 workers, under TSan
#   soak      every level for 10 simulated minutes (level 20: 30), memory flat,
#             then soak-play
#   soak-play the play bot on levels 13, 16 and 19 for 30 minutes of level time,
#             objects, thrown bodies and memory flat (a table every 5 minutes)
#   hostile   hostile "-l" level files through the runner and the game
#   startup   no display, no audio, odd options, closes at random moments
#   stress    the whole test suite three times while a second build keeps both
#             processors busy (asked by name only: about an hour)
#
#   ./check.sh                 every check
#   ./check.sh asan tsan       the checks named
#   ./check.sh fuzz [seconds]  fuzz each target that long (default 300)
#   ./check.sh ci              what fits CI: one clang build (build/ci) for asan,
#                              sim-asan and 60 s of fuzz each, and the GCC
#                              thread sanitizer build for tsan and sim-tsan on
#                              2 workers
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
        checks="$checks asan sim-asan fuzz tsan sim-tsan"
        FUZZ_SECONDS=60
        TSAN_SIM_THREADS=2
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
    asan | tsan | sim-asan | sim-tsan | soak | soak-play | hostile | startup | stress) checks="$checks $1" ;;
    -h | --help)
        sed -n '2,/^set -u/p' "$0" | grep '^#' | sed 's/^# \{0,1\}//'
        exit 0
        ;;
    *)
        echo "check.sh: unknown check '$1' (checks: $ALL_CHECKS stress ci)" >&2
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

# The checks, one file per kind, under scripts/check/.
for part in common sanitizers fuzz runner programs stress; do
    # shellcheck source=/dev/null
    . "scripts/check/$part.sh"
done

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
