# shellcheck shell=bash
# Read by check.sh: building the sanitizer folders, and collecting the
# sanitizers' reports.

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

# --- sanitizer reports ----------------------------------------------------------

# Reports go to files (log_path), one per process, so those of child processes
# (the programs the window tests start) count as well as the tests' own.
reset_reports() {
    rm -rf "$1"
    mkdir -p "$1"
}
count_reports() { find "$1" -type f -size +0 | wc -l; }
# verdict <failures> <reports folder> <pass line> <fail line>: the check's
# summary line; it passes only with no failures and no report files, else the
# first reports are shown and their count joins the line.
verdict() {
    local found
    found=$(count_reports "$2")
    if [ "$1" -eq 0 ] && [ "$found" -eq 0 ]; then
        pass "$3"
    else
        show_reports "$2"
        fail "$4; $found report files in $2"
    fi
}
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
