#!/usr/bin/env bash
# The game in its window under a virtual X server: a scripted player starts
# a round, moves the crosshair with the mouse while holding the button, and
# a screenshot shows the beam in the ground strip.
#   xvfb.sh SKYPLINK WORKDIR
# Status 0 when the beam is seen, 77 (skipped) when no X server starts.
set -u
. "$(dirname "$0")/../support/xvfb.sh"

[ "${1:-}" = --inner ] || xvfb_outer "$2" "$0" "$1" "$2"

game=$2 work=$3
xvfb_inner "$work" dummy

"$game" >out.txt 2>err.txt &
pid=$!
stop() { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; }
fail() { echo "FAIL: $*"; cat err.txt; stop; exit 1; }

awaitwindow Skyplink
[ -n "$wid" ] || fail "no window titled Skyplink"
focuswindow || fail "the window took no focus"
xdotool key space
# The 33 chirps that place the targets take about 1.6 s, longer on a
# loaded machine: the crosshair sweeps the ground until the round is on and
# a screenshot shows the beam, for 30 s at the most.
# The picture fills the 960 x 720 window: screen row 170 is window row 612.
seen=0
deadline=$((SECONDS + 30))
while [ "$seen" = 0 ] && [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.5
    xdotool mousemove --window "$wid" 150 612 mousedown 1
    for x in $(seq 160 40 800); do
        xdotool mousemove --window "$wid" "$x" 612
        sleep 0.05
        import -window "$wid" -depth 8 "ppm:shot.ppm" || fail "no screenshot"
        # The beam over the black ground (colour 255) is the only pale yellow there.
        lit=$(convert shot.ppm -crop 960x20+0+585 -fuzz 6% -fill black +opaque "#FFFFCB" \
              -fill white -opaque "#FFFFCB" -format "%[fx:mean>0]" info:)
        if [ "$lit" = 1 ]; then seen=1; cp shot.ppm beam.ppm; break; fi
    done
    xdotool mouseup 1
done
[ "$seen" = 1 ] || fail "no beam in any screenshot"
stop
echo "beam seen"
