#!/usr/bin/env bash
# An install into a temporary prefix, with a data folder other than the
# default and a prefix other than the one configured: every file lands, and
# the game started by its desktop file's command (from an empty folder, under
# a virtual X server) finds its picture and reads its settings file.
#   install.sh SOURCE WORKDIR
# Status 0 when it does, 77 (skipped) when no X server starts.
set -u
. "$(dirname "$0")/../support/xvfb.sh"

if [ "${1:-}" != --inner ]; then
    src=$1 work=$2
    command -v xvfb-run >/dev/null || { echo "no xvfb-run"; exit 77; }
    rm -rf "$work" && mkdir -p "$work"
    cmake -S "$src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DPIXOLA_TESTS=OFF \
        -DCMAKE_INSTALL_PREFIX=/opt/skyplink-configured -DCMAKE_INSTALL_DATADIR=share/games >"$work/cmake.txt" \
        && cmake --build "$work/build" -j 2 >>"$work/cmake.txt" \
        && cmake --install "$work/build" --prefix "$work/prefix" >>"$work/cmake.txt" \
        || { echo "FAIL: configure, build or install"; tail -20 "$work/cmake.txt"; exit 1; }
    xvfb_run "$work" bash "$0" --inner "$work"
    status=$?
    [ -e "$work/xserver" ] || { echo "the X server did not start"; exit 77; }
    exit $status
fi

work=$2 prefix=$2/prefix
touch "$work/xserver"
fail() { echo "FAIL: $*"; cat "$work/err.txt" 2>/dev/null; exit 1; }

for f in bin/skyplink share/games/skyplink/SKYPLINK.pcx share/applications/skyplink.desktop \
         share/icons/hicolor/48x48/apps/skyplink.png share/icons/hicolor/128x128/apps/skyplink.png \
         share/icons/hicolor/scalable/apps/skyplink.svg share/man/man6/skyplink.6; do
    [ -s "$prefix/$f" ] || fail "the install lacks $f"
done
man -l "$prefix/share/man/man6/skyplink.6" 2>/dev/null | grep -q -- "--screenshot-dir" \
    || grep -q 'screenshot\\-dir' "$prefix/share/man/man6/skyplink.6" || fail "the manual page lacks the options"

exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/skyplink.desktop")
[ -n "$exec_line" ] || fail "the desktop file has no Exec line"
mkdir -p "$work/empty" "$work/config/skyplink"
echo "screenshot-dir = $work/shots" >"$work/config/skyplink/skyplink.cfg"
cd "$work/empty"
export PATH="$prefix/bin:$PATH" XDG_CONFIG_HOME="$work/config" HOME="$work"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
$exec_line >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
awaitwindow Skyplink
[ -n "$wid" ] || fail "the installed game opened no window"
focuswindow || fail "the installed game's window took no focus"
xdotool key space
sleep 1
xdotool key F12
sleep 0.5
kill "$pid"; wait "$pid" 2>/dev/null
grep -q "warning" "$work/err.txt" && fail "the installed game missed its picture"
[ -s "$work/shots/skyplink-0001.png" ] || fail "the settings file's screenshot folder was not used"
echo "installed game runs with its picture"
