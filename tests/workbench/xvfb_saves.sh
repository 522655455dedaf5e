#!/usr/bin/env bash
# Saves that cannot be made and saves through links, in the workbench's
# window under a virtual X server, used with xdotool: a picture named by a
# pipe is refused by name; the screen designer's file in a missing folder
# and a save onto a pipe are said on the bar while the session and its
# picture go on; Ctrl+S on a picture opened through a chain of links writes
# the file at its end, which keeps its mode, and the links stay.
#   xvfb_saves.sh WORKBENCH WMCLOSE WORKDIR PICTURE
# Status 0 when all of that holds, 77 (skipped) when no X server starts.
set -u
. "$(dirname "$0")/../support/xvfb.sh"

[ "${1:-}" = --inner ] || xvfb_outer "$3" "$0" "$1" "$2" "$3" "$4"

program=$2 wmclose=$3 work=$4 picture=$5
xvfb_inner "$work" dummy

mkfifo pipe.pcx
cp "$picture" real.pcx && chmod 640 real.pcx
mkdir sub && ln -s ../real.pcx sub/hop.pcx && ln -s sub/hop.pcx link.pcx
before=$(md5sum <real.pcx)

pid=
stop() { [ -n "$pid" ] && { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; }; }
fail() { echo "FAIL: $*"; cat err.txt; stop; exit 1; }
start() {
    "$program" "$1" >out.txt 2>err.txt &
    pid=$!
    awaitwindow "PIXOLA Workbench"
    [ -n "$wid" ] || fail "no window titled PIXOLA Workbench"
    focuswindow
    sleep 0.5
}
said() { grep -qF "$1" err.txt || fail "no message '$1'"; }
alive() { kill -0 "$pid" 2>/dev/null || fail "the workbench ended $1"; }
closed() {
    "$wmclose" "$wid" || fail "could not ask the window to close"
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "the workbench did not end on the close button"
    wait "$pid" || fail "the workbench ended with status $?"
    pid=
}
at() { xdotool mousemove --window "$wid" $(($1 * 3 + 1)) $(($2 * 36 / 10 + 1)); sleep 0.15; }
hold() { xdotool mousedown "$1"; sleep 0.2; }
let() { xdotool mouseup "$1"; sleep 0.2; }
key() { xdotool key "$@"; sleep 0.3; }

start pipe.pcx
said "Cannot open pipe.pcx: is a pipe"
closed
[ -p pipe.pcx ] || fail "pipe.pcx is no longer a pipe"

start link.pcx
said "Loaded link.pcx"
# A box: placed, sized with the right button, drawn with a left click, the
# tool ended with both buttons.
key b; at 20 20; at 20 20
hold 3; at 60 50; at 100 80; let 3
hold 1; let 1
hold 3; hold 1; let 1; let 3
sleep 0.3
key d; xdotool type --delay 50 "no/x.bas"; key Return
sleep 0.5
alive "on the designer's failed save"
said "Cannot save no/x.bas: no such folder"
key ctrl+w; key ctrl+Right; xdotool type --delay 50 "pipe.pcx"; key Return
sleep 0.5
alive "on a save onto a pipe"
said "Cannot save pipe.pcx: is a pipe"
[ -p pipe.pcx ] || fail "the save replaced the pipe"
"$wmclose" "$wid" || fail "could not ask the window to close"
sleep 1
alive "unasked with unsaved changes after the failed saves"
key n
key ctrl+s
sleep 0.5
said "Saved link.pcx"
closed

[ -L link.pcx ] && [ -L sub/hop.pcx ] || fail "a link was replaced"
[ "$(md5sum <real.pcx)" != "$before" ] || fail "real.pcx was not written"
[ "$(stat -c %a real.pcx)" = 640 ] || fail "real.pcx lost its mode: $(stat -c %a real.pcx)"
[ "$(ls -A | sort | tr '\n' ' ')" = "err.txt link.pcx out.txt pipe.pcx real.pcx sub xserver " ] ||
    fail "files left beside: $(ls -A)"
inside=$(convert real.pcx -format "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]" -crop "1x1+60+50" info:) ||
    fail "ImageMagick cannot read real.pcx"
[ "$inside" = 252,252,252 ] || fail "the box is not in real.pcx: $inside"
echo "failed saves said, session kept; the save went through the links"
