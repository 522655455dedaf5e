#!/usr/bin/env bash
# The keyboard as the controller, and the lines for missing devices, in the
# game's window under a virtual X server:
#  - with no controller and no sound device, the game's only words on
#    standard error are one line for each, and the title tells of the
#    controller once J is chosen;
#  - a round is played with the keyboard alone after J: the arrows move the
#    crosshair, Left Ctrl and Space fire (counted in the speaker's
#    recording), the prompts are answered with Ctrl and Alt (Alt+Tab
#    answers nothing), and the game ends with status 0;
#  - with --keyboard-joystick=off the line says only that no controller is
#    there.
#   xvfb_keyboard.sh SKYPLINK WORKDIR
# Status 0 when all hold, 77 (skipped) when no X server starts.
set -u
. "$(dirname "$0")/../support/xvfb.sh"

[ "${1:-}" = --inner ] || xvfb_outer "$2" "$0" "$1" "$2"

game=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
xvfb_inner "$work"
export XDG_CONFIG_HOME=$work/config HOME=$work
. "$here/window.sh"

nocontroller="no controller found: arrows and Ctrl play"

# 1. No sound device (ALSA with nothing configured) and no controller.
printf '# no devices\n' >asound.conf
SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=$work/asound.conf start
sleep 1
[ "$(cat err.txt)" = "skyplink: no audio device: playing without sound" ] ||
    fail "standard error at the start is not the one line for the sound device"
xdotool key j 1 space
sleep 3
[ "$(xdotool getwindowname "$wid")" = "Skyplink - $nocontroller" ] ||
    fail "the title is '$(xdotool getwindowname "$wid")'"
printf 'skyplink: no audio device: playing without sound\nskyplink: %s\n' "$nocontroller" >want.txt
stop
cmp -s want.txt err.txt || fail "standard error is not the two lines"
echo "missing devices: one line each"

# 2. A round with the keyboard alone, the speaker recorded.
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/audio.raw
samples() { echo $(( $(stat -c %s audio.raw) / 2 )); }
ground() { import -window "$wid" -depth 8 -crop 960x140+0+580 "ppm:$1"; }
start
xdotool key j 1 space
sleep 4 # the chirps that place the targets
ground before.ppm
xdotool keydown Right && sleep 0.6 && xdotool keyup Right
sleep 0.2
ground right.ppm
sleep 0.5
ground still.ppm
[ "$(compare -metric AE before.ppm right.ppm null: 2>&1)" != 0 ] || fail "Right did not move the crosshair"
[ "$(compare -metric AE right.ppm still.ppm null: 2>&1)" = 0 ] || fail "the crosshair moved with no arrow held"
from=$(samples)
for key in Control_L Control_L Control_L space space; do
    xdotool key --delay 0 "$key"
    sleep 0.7
done
sleep 0.5
shots=$(python3 "$here/bursts.py" audio.raw "$from")
[ "$shots" = 5 ] || fail "three taps of Ctrl and two of Space fired $shots shots"
# Esc ends the round and Ctrl goes on. At "Play again" Left Alt held while
# the focus goes to another window (Alt+Tab) says nothing; Ctrl plays again
# (a tap fires in the second round). There Esc, Ctrl, then Alt alone ends
# the game, and a key ends the end screen.
for key in Escape Control_L; do xdotool key "$key"; sleep 1.5; done
otherwindow
xdotool keydown Alt_L
focuswindow "$other"
xdotool keyup Alt_L
sleep 0.3
focuswindow
kill "$other_pid" 2>/dev/null
sleep 0.5
xdotool key Control_L
sleep 4.5
from=$(samples)
xdotool key Control_L
sleep 1
shots=$(python3 "$here/bursts.py" audio.raw "$from")
[ "$shots" = 1 ] || fail "the second round is not on after Alt+Tab and Ctrl at \"Play again\" ($shots shots)"
for key in Escape Control_L Alt_L; do xdotool key "$key"; sleep 1.5; done
xdotool key Return
ended 0
[ "$(cat err.txt)" = "skyplink: $nocontroller" ] || fail "standard error is not the controller's line"
echo "a round played, and the game left, with the keyboard"

# 3. No keyboard mapping.
start --keyboard-joystick=off
xdotool key j space
sleep 3
[ "$(xdotool getwindowname "$wid")" = "Skyplink - no controller found" ] ||
    fail "--keyboard-joystick=off: the title is '$(xdotool getwindowname "$wid")'"
stop
[ "$(cat err.txt)" = "skyplink: no controller found" ] || fail "--keyboard-joystick=off: standard error"
echo "--keyboard-joystick=off: the line says no controller is found"
