#!/bin/sh
# Installs a build into a fresh temporary prefix and checks what a desktop
# needs from it: the programs and their manual pages, the desktop entry, the
# icon and the AppStream metainfo, with the validators desktops use. Run by ctest (install_layout).
# Usage: check_install.sh BUILD_DIR CONFIG APP_ID "PROGRAMS" BINDIR DATADIR
# Exit code 0 good, 1 a problem, 77 a validator is missing (the test is skipped).
set -eu
build=$1 config=$2 app_id=$3 programs=$4 bindir=$5 datadir=$6

for tool in desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is missing (scripts/install_deps.sh installs it)"
        exit 77
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/fezzle-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
root=$work/prefix
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

if ! cmake --install "$build" --config "$config" --prefix "$root" >"$work/install.log" 2>&1; then
    cat "$work/install.log"
    echo "FAIL: cmake --install failed"
    exit 1
fi

# The programs, each with its manual page, answering without a display from where they landed.
for program in $programs; do
    path=$root/$bindir/$program
    [ -x "$path" ] || fail "$program is not installed as an executable in $bindir"
    [ -s "$root/$datadir/man/man6/$program.6.gz" ] || fail "$program has no manual page in $datadir/man/man6"
    for question in --version --help; do
        out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$path" $question 2>&1) ||
            fail "$program $question ended with an error: $out"
    done
done
version=$(env -u DISPLAY "$root/$bindir/fezzle-fighter" --version 2>/dev/null | sed 's/.* //')

# The desktop entry: valid, and naming a program and an icon that are there.
desktop=$root/$datadir/applications/$app_id.desktop
if [ -f "$desktop" ]; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $app_id.desktop"
    exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop" | head -n 1)
    [ -x "$root/$bindir/$exec_program" ] || fail "the desktop entry starts '$exec_program', which is not installed"
    grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry's icon is not $app_id"
else
    fail "no desktop entry at $datadir/applications/$app_id.desktop"
fi

# The icon: a PNG of 256 x 256 pixels in the hicolor theme.
icon=$root/$datadir/icons/hicolor/256x256/apps/$app_id.png
if [ -f "$icon" ]; then
    signature=$(od -An -tx1 -N8 "$icon" | tr -d ' \n')
    [ "$signature" = "89504e470d0a1a0a" ] || fail "the icon is not a PNG"
    size=$(od -An -tx1 -j16 -N8 "$icon" | tr -d ' \n')
    [ "$size" = "0000010000000100" ] || fail "the icon is not 256 x 256 (IHDR size $size)"
else
    fail "no icon at $datadir/icons/hicolor/256x256/apps/$app_id.png"
fi

# The metainfo: valid, launching the desktop entry, with this build's version.
metainfo=$root/$datadir/metainfo/$app_id.metainfo.xml
if [ -f "$metainfo" ]; then
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $app_id.metainfo.xml"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch $app_id.desktop"
    grep -q "<release version=\"$version\"" "$metainfo" ||
        fail "the metainfo has no release $version (the programs' version)"
else
    fail "no metainfo at $datadir/metainfo/$app_id.metainfo.xml"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures problem(s); installed files:"
    (cd "$root" && find . -type f | sort)
    exit 1
fi
echo "installed and valid: $programs, $app_id.desktop, icon, metainfo"
