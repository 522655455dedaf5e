#!/usr/bin/env bash
# The windowed backend end to end under a virtual X server, with SDL's x11
# video driver and its disk audio driver writing the speaker to a file.
#   smoke.sh SMOKE WMCLOSE WORKDIR
# Status 0 when every check passes, 77 (skipped) only when no X server can be
# started, anything else on a failure.
set -u
. "$(dirname "$0")/../support/xvfb.sh"

[ "${1:-}" = --inner ] || xvfb_outer "$3" "$0" "$1" "$2" "$3"

smoke=$2 wmclose=$3 work=$4
xvfb_inner "$work" disk
export SDL_DISKAUDIOFILE="$work/audio.raw"
pid=

fail() {
    echo "FAIL: $*"
    echo "--- program output"; cat out.txt 2>/dev/null
    echo "--- program errors"; cat err.txt 2>/dev/null
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    exit 1
}

# Waits up to 15 s for a line of the program's output.
await() {
    for _ in $(seq 150); do
        grep -qx "$1" out.txt && return 0
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    fail "no \"$1\" from the program"
}

# Waits for the program to end and checks its status.
ended() {
    await_exit || fail "still running after $1"
    [ "$status" -eq 0 ] || fail "status $status after $1"
}

"$smoke" run >out.txt 2>err.txt &
pid=$!
await ready
wid=$(xdotool search --name '^Skyplink$' | head -1)
[ -n "$wid" ] || fail "no window titled Skyplink"
import -window "$wid" -depth 8 ppm:shot.ppm || fail "no screenshot"
"$smoke" checkshot shot.ppm || fail "the window does not show the frame buffer"

timeout 10 xdotool windowfocus --sync "$wid" && xdotool key --delay 30 a shift+a Left ctrl+a Return F1 \
    || fail "could not type into the window"
await "keys ok"
# The window's centre is the driver's (320, 100); the cursor is drawn there.
xdotool mousemove --window "$wid" 480 360 mousedown 1
await "mouse 320 100"
await "cursor shown"
import -window "$wid" -depth 8 ppm:cursor.ppm || fail "no screenshot"
"$smoke" checkcursor cursor.ppm || fail "the window does not show the mouse cursor"
xdotool mouseup 1
await played
sleep 1 # the program waits for a key meanwhile, and must sleep while it does
"$wmclose" "$wid" || fail "could not ask the window to close"
ended "the window was closed"
grep -q "^idle ok" out.txt || fail "a core was busy while the program waited"
"$smoke" checksound audio.raw || fail "the speaker's file is wrong"

# Ctrl+C in the terminal ends the run like closing the window. Job control
# keeps SIGINT as a terminal delivers it: a script's background jobs would
# otherwise start with it ignored, and SDL leaves an ignored signal alone.
set -m
"$smoke" run >out.txt 2>err.txt &
pid=$!
set +m
await ready
kill -INT "$pid"
ended "SIGINT"
echo "smoke test passed"
