#!/bin/sh
# Builds the Debian package with cpack into a scratch folder, unpacks it into
# a scratch root and checks it as a player's system would see it: its name,
# section, declared dependencies and recommendation, the programs in
# /usr/games with a manual page each, the MIT licence, the unpacked runner
# answering --version and --help, the unpacked game started on the display to
# its title and closed with code 0, and lintian reporting neither errors nor
# warnings. Run by ctest (debian_package, label "package").
# Usage: check_deb.sh BUILD_DIR VERSION APP_ID "PROGRAMS" GAME_CHECK
#   GAME_CHECK: the program that starts a game to its title (packaged-game-check)
# Exit code 0 good, 1 a problem, 77 a tool is missing (the test is skipped).
set -eu
build=$1 version=$2 app_id=$3 programs=$4 game_check=$5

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

# The control fields: a game, its dependencies from the linked libraries, the sound font recommended.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = fezzle-fighter ] || fail "the package is named '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "the package's version is '$(field Version)'"
[ "$(field Architecture)" = amd64 ] || fail "the package's architecture is '$(field Architecture)'"
[ "$(field Section)" = games ] || fail "the package's section is '$(field Section)'"
depends=$(field Depends)
for library in libc6 libstdc++6 libsdl2-2.0-0 libfluidsynth3 libglu1 'libopengl0\|libgl1'; do
    echo "$depends" | grep -q "$library" || fail "Depends lacks $library: $depends"
done
field Recommends | grep -q timgm6mb-soundfont || fail "the sound font is not recommended"

# The files, unpacked as dpkg would place them: each program in /usr/games
# with its manual page, and nothing in /usr/bin.
root=$work/root
dpkg-deb -x "$deb" "$root"
for program in $programs; do
    [ -x "$root/usr/games/$program" ] || fail "usr/games/$program is missing or not executable"
    [ -s "$root/usr/share/man/man6/$program.6.gz" ] || fail "no manual page usr/share/man/man6/$program.6.gz"
done
[ ! -e "$root/usr/bin" ] || fail "usr/bin holds $(ls "$root/usr/bin")"
share=$root/usr/share
for file in "applications/$app_id.desktop" "icons/hicolor/256x256/apps/$app_id.png" \
    "metainfo/$app_id.metainfo.xml" doc/fezzle-fighter/README.md \
    doc/fezzle-fighter/copyright doc/fezzle-fighter/changelog.gz; do
    [ -s "$share/$file" ] || fail "usr/share/$file is missing"
done
grep -q '^License: Expat' "$share/doc/fezzle-fighter/copyright" || fail "the copyright does not give the MIT (Expat) licence"
grep -q '<project_license>MIT</project_license>' "$share/metainfo/$app_id.metainfo.xml" ||
    fail "the metainfo does not give the MIT licence"

# The unpacked programs work from where they landed, by the names they were given.
out=$("$root/usr/games/fezzle-fighter-sim" --version 2>&1) || fail "fezzle-fighter-sim --version failed: $out"
[ "$out" = "fezzle-fighter-sim (Fezzle Fighter) $version" ] || fail "fezzle-fighter-sim --version said '$out'"
out=$("$root/usr/games/fezzle-fighter-sim" --help 2>&1) || fail "fezzle-fighter-sim --help failed: $out"
echo "$out" | head -n 1 | grep -q '^Usage: fezzle-fighter-sim ' || fail "fezzle-fighter-sim --help said '$(echo "$out" | head -n 1)'"
if [ -n "${DISPLAY:-}" ]; then
    "$game_check" "$root/usr/games/fezzle-fighter" || fail "the unpacked game did not start to its title and end with code 0"
else
    fail "no display to start the unpacked game on (./test.sh starts one)"
fi

# Lintian: errors and warnings fail; informational tags are shown.
if ! lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1; then
    fail "lintian reports errors or warnings"
fi
cat "$work/lintian.log"

if [ "$failures" -ne 0 ]; then
    echo "$failures problem(s); the package holds:"
    dpkg-deb -c "$deb"
    exit 1
fi
echo "packaged and checked: $(basename "$deb")"
