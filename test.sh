#!/bin/sh
# Installs what is missing, builds everything and runs the whole test suite.
# Tests that open a window run under a virtual X server started here.
set -eu
cd "$(dirname "$0")"
scripts/install_deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFEZZLE_BUILD_TESTS=ON >/dev/null
cmake --build build/test
exec scripts/with_xvfb.sh ctest --test-dir build/test --output-on-failure -j2 "$@"
