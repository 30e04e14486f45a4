#!/bin/sh
# Installs what is missing, builds the release programs and starts the game.
# Usage: ./run.sh [game options], e.g. ./run.sh -w
set -eu
cd "$(dirname "$0")"
scripts/install_deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DFEZZLE_BUILD_TESTS=OFF >/dev/null
cmake --build build/release --target ShurivexRelease
exec build/release/ShurivexRelease "$@"
