#!/bin/sh
# Builds the Debian package with cpack into a scratch folder, unpacks it into
# a scratch root and checks it as a player's system would see it: its name,
# its declared dependencies and recommendation, the files in place, the
# unpacked headless runner answering --version, and lintian reporting no
# errors. Run by ctest (debian_package, label "package").
# Usage: check_deb.sh BUILD_DIR VERSION APP_ID "PROGRAMS"
# Exit code 0 good, 1 a problem, 77 a tool is missing (the test is skipped).
set -eu
build=$1 version=$2 app_id=$3 programs=$4

for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is missing (scripts/install_deps.sh installs it)"
        exit 77
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/fezzle-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

if ! (cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "FAIL: cpack -G DEB failed"
    exit 1
fi
deb=$work/out/fezzle-fighter_${version}_amd64.deb
if [ ! -f "$deb" ]; then
    echo "FAIL: no $(basename "$deb"); cpack made:"
    ls "$work/out"
    exit 1
fi

# The control fields: dependencies from the linked libraries, the sound font recommended.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = fezzle-fighter ] || fail "the package is named '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "the package's version is '$(field Version)'"
[ "$(field Architecture)" = amd64 ] || fail "the package's architecture is '$(field Architecture)'"
depends=$(field Depends)
for library in libc6 libstdc++6 libsdl2-2.0-0 libfluidsynth3 libglu1 'libopengl0\|libgl1'; do
    echo "$depends" | grep -q "$library" || fail "Depends lacks $library: $depends"
done
field Recommends | grep -q timgm6mb-soundfont || fail "the sound font is not recommended"

# The files, unpacked as dpkg would place them.
root=$work/root
dpkg-deb -x "$deb" "$root"
for program in $programs; do
    [ -x "$root/usr/bin/$program" ] || fail "usr/bin/$program is missing or not executable"
done
share=$root/usr/share
for file in "applications/$app_id.desktop" "icons/hicolor/256x256/apps/$app_id.png" \
    "metainfo/$app_id.metainfo.xml" doc/fezzle-fighter/README.md \
    doc/fezzle-fighter/copyright doc/fezzle-fighter/changelog.gz; do
    [ -s "$share/$file" ] || fail "usr/share/$file is missing"
done

# The unpacked runner works from where it landed.
out=$("$root/usr/bin/shurivex-sim" --version 2>&1) || fail "shurivex-sim --version failed: $out"
[ "$out" = "shurivex-sim (Fezzle Fighter) $version" ] || fail "shurivex-sim --version said '$out'"

# Lintian: errors fail, warnings are shown.
if ! lintian --fail-on error --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1; then
    fail "lintian reports errors"
fi
cat "$work/lintian.log"

if [ "$failures" -ne 0 ]; then
    echo "$failures problem(s); the package holds:"
    dpkg-deb -c "$deb"
    exit 1
fi
echo "packaged and checked: $(basename "$deb")"
