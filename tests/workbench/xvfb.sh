#!/usr/bin/env bash
# The workbench in its window under a virtual X server, used as a person
# would with xdotool: a box and an ellipse placed and sized, the box filled with
# a gradient, the window's close button asking about the unsaved picture
# ("n" keeps it), the picture saved with Ctrl+S and the workbench left with
# the close button; ImageMagick then reads the saved PCX.
#   xvfb.sh WORKBENCH WMCLOSE WORKDIR
# (The file keeps 6-bit intensities times 4: white is 252.)
# Status 0 when the picture reads back as drawn, 77 (skipped) when no X
# server starts.
set -u
. "$(dirname "$0")/../support/xvfb.sh"

[ "${1:-}" = --inner ] || xvfb_outer "$3" "$0" "$1" "$2" "$3"

program=$2 wmclose=$3 work=$4
xvfb_inner "$work" dummy

"$program" drawn.pcx >out.txt 2>err.txt &
pid=$!
stop() { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; }
fail() { echo "FAIL: $*"; cat err.txt; stop; exit 1; }

awaitwindow "PIXOLA Workbench"
[ -n "$wid" ] || fail "no window titled PIXOLA Workbench"
focuswindow
sleep 0.5

# The 960 x 720 window shows the screen 3 times as wide and 3.6 times as high.
at() { xdotool mousemove --window "$wid" $(($1 * 3 + 1)) $(($2 * 36 / 10 + 1)); sleep 0.15; }
# A shape tool: the shape follows the pointer to (x0, y0), the right button
# drags its size out to (x1, y1), a left click draws it and both buttons
# together end the tool (the right one first: a left press alone would
# draw another shape).
hold() { xdotool mousedown "$1"; sleep 0.2; }
let() { xdotool mouseup "$1"; sleep 0.2; }
shape() {
    xdotool key "$1"; sleep 0.3
    at "$2" "$3"; at "$2" "$3"
    hold 3; at $((($2 + $4) / 2)) $((($3 + $5) / 2)); at "$4" "$5"; let 3
    hold 1; let 1
    hold 3; hold 1; let 1; let 3
    sleep 0.3
}

shape b 20 20 100 80
shape e 200 70 260 110
# A vertical gradient, flood-filled into the white inside of the box.
for _ in 1 2 3 4; do xdotool key g; sleep 0.1; done
xdotool key f; sleep 0.3
at 50 50; hold 1; let 1; sleep 0.3
xdotool key Escape; sleep 0.3
"$wmclose" "$wid" || fail "could not ask the window to close"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the close button lost the unsaved picture unasked"
xdotool key n; sleep 0.3
kill -0 "$pid" 2>/dev/null || fail "the workbench ended after 'n'"
xdotool key ctrl+s
for _ in $(seq 50); do [ -s drawn.pcx ] && break; sleep 0.1; done
[ -s drawn.pcx ] || fail "no picture saved"
sleep 0.3
"$wmclose" "$wid" || fail "could not ask the window to close"
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the workbench did not end on the close button with the picture saved"
wait "$pid" || fail "the workbench ended with status $?"

size=$(identify -format "%wx%h" drawn.pcx) || fail "ImageMagick cannot read drawn.pcx"
[ "$size" = 320x200 ] || fail "drawn.pcx is $size"
pixel() { convert drawn.pcx -format "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]" -crop "1x1+$1+$2" info:; }
[ "$(pixel 230 90)" = "252,252,252" ] || fail "the ellipse is not white: $(pixel 230 90)"
[ "$(pixel 300 180)" = "0,0,0" ] || fail "the background is not black"
inside=$(pixel 50 45)
[ "$inside" != "252,252,252" ] && [ "$inside" != "0,0,0" ] || fail "the box was not filled: $inside"
echo "picture read back: box filled ($inside), ellipse white"
