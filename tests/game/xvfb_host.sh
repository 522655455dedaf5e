#!/usr/bin/env bash
# The host around the game, in its window under a virtual X server:
#  - ten quick clicks (press and release sent together) in a round fire ten
#    shots, counted in the speaker's recording; the audio device is closed
#    through the title's silence and opens again for the round;
#  - while another window has the focus the round stands still, and it goes
#    on when the focus comes back (with --no-pause-on-focus-loss it does not
#    stop);
#  - F12 writes an indexed PNG of the size --screenshot-size and --no-aspect
#    choose (--screenshot-size=native: 320 x 200) that ImageMagick reads back
#    with the colours of the frame buffer (the headless run's picture of the
#    same screen), and never writes through a link planted at its name.
#   xvfb_host.sh SKYPLINK WORKDIR
# Status 0 when all hold, 77 (skipped) when no X server starts.
set -u
. "$(dirname "$0")/../support/xvfb.sh"

[ "${1:-}" = --inner ] || xvfb_outer "$2" "$0" "$1" "$2"

game=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
xvfb_inner "$work" disk
export SDL_DISKAUDIOFILE=$work/audio.raw
export XDG_CONFIG_HOME=$work/config HOME=$work
. "$here/window.sh"

# A round at level 1, the crosshair on the ground: the 33 chirps that place
# the targets are over once the speaker has been quiet for a while.
round() {
    xdotool key 1 && sleep 0.3 && xdotool key space
    sleep 4
    xdotool mousemove --window "$wid" 480 612
}

samples() { echo $(( $(stat -c %s audio.raw) / 2 )); }
devicethread() { grep -qx 'SDLAudio.*' /proc/"$pid"/task/*/comm; }

# 1. Ten quick clicks, 0.7 s apart (a hit's explosion is over by then). The
# audio device is closed at the title, a silent prompt, and opens again for
# the round's sounds.
start
sleep 2
devicethread && fail "the audio device stayed open through the title's silence"
round
devicethread || fail "the audio device did not open again for the round"
from=$(samples)
for _ in $(seq 10); do
    xdotool click --delay 0 1
    sleep 0.7
done
sleep 0.5
shots=$(python3 "$here/bursts.py" audio.raw "$from")
stop
[ "$shots" = 10 ] || fail "ten quick clicks fired $shots shots"
echo "ten quick clicks: ten shots; the audio device closed at the silent title and opened for the round"

# 2. Focus elsewhere in the middle of a round.
otherwindow
away() { # still: 1 when the picture stood still while away
    focuswindow "$other"
    sleep 0.3
    import -window "$wid" -depth 8 ppm:away1.ppm
    sleep 1.5
    import -window "$wid" -depth 8 ppm:away2.ppm
    focuswindow
    sleep 1
    import -window "$wid" -depth 8 ppm:back.ppm
    moved_away=$(compare -metric AE away1.ppm away2.ppm null: 2>&1)
    moved_back=$(compare -metric AE away2.ppm back.ppm null: 2>&1)
}
start
round
away
stop
[ "$moved_away" = 0 ] || fail "the round went on without the focus ($moved_away pixels changed)"
[ "$moved_back" != 0 ] || fail "the round did not go on when the focus came back"
start --no-pause-on-focus-loss
round
away
stop
[ "$moved_away" != 0 ] || fail "--no-pause-on-focus-loss: the round stopped without the focus"
kill "$other_pid" 2>/dev/null
echo "focus: the round stands still while away"

# 3. F12 on the options screen, at each size: a run's options, the size
# its shots must have. In the last, a link planted at the first name is left
# as it is and the shots take the next numbers.
printf 'wait 500\nshot %s/headless.png\nend\n' "$work" >title.script
"$game" --headless --script title.script >/dev/null || fail "the headless run failed"
sizes=("|1600 1200" "--screenshot-size=native|320 200" "--screenshot-size=4:3 --no-aspect|1600 1200")
for size in "${sizes[@]}"; do
    options=${size%|*} want=${size#*|}
    rm -rf shots && mkdir shots
    first=0001 second=0002
    if [ "$size" = "${sizes[-1]}" ]; then
        echo keep >victim && ln -s ../victim shots/skyplink-0001.png
        first=0002 second=0003
    fi
    # shellcheck disable=SC2086
    start --screenshot-dir "$work/shots" $options
    sleep 1
    xdotool key F12
    sleep 0.5
    xdotool key F12
    sleep 0.5
    stop
    [ -s shots/skyplink-$first.png ] && [ -s shots/skyplink-$second.png ] || fail "$options: F12 wrote no numbered PNGs"
    grep -q "shots/skyplink-$second.png" out.txt || fail "the screenshot's path was not printed"
    read -r w h type <<<"$(identify -format '%w %h %[type]' shots/skyplink-$first.png)"
    [ "$w $h" = "$want" ] || fail "$options: the screenshot is $w x $h, not $want"
    [ "$type" = Palette ] || fail "$options: the screenshot is $type, not indexed"
    convert shots/skyplink-$first.png -sample '320x200!' -type TrueColor small.png
    diff=$(compare -metric AE small.png headless.png null: 2>&1)
    [ "$diff" = 0 ] || fail "$options: the screenshot differs from the frame buffer in $diff pixels"
done
[ "$(cat victim)" = keep ] && [ -L shots/skyplink-0001.png ] || fail "a shot went through a planted link"
echo "F12: indexed PNGs of each size with the frame buffer's colours, never over a planted link"
