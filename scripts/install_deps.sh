#!/bin/sh
# Installs the Debian packages the game needs that are missing. Quiet and
# quick when everything is there already. Usage: scripts/install_deps.sh [extra packages]
set -eu

packages="cmake ninja-build g++ pkg-config libsdl2-dev libgl-dev libglu1-mesa-dev \
libfluidsynth-dev timgm6mb-soundfont libgtest-dev libgmock-dev libbenchmark-dev \
xvfb xauth xdotool x11-apps libxtst-dev zlib1g-dev desktop-file-utils appstream \
dpkg-dev lintian $*"

missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq || true
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing
