#!/usr/bin/env bash
# The workbench on a new picture in its window under a virtual X server,
# used with xdotool: a bar cell's name under the pointer; the rubber band of a box drag, an ellipse drag, the
# image editor's picker and the designer's box show in a screenshot with the
# pointer; Esc ends each of those tools and the colour picker; the colours
# picked (left 40, right 44, then a double click) stay, and the box drawn
# afterwards is saved in them; the pencil paints pixel by pixel in the
# zoomed view, the eyedropper takes a colour, the brush stamps; and on a
# picture whose outline colour is as black as its paper the outline shows.
#   visible_xvfb.sh WORKBENCH WORKDIR
# Status 0 when all of it holds, 77 (skipped) when no X server starts.
set -u
. "$(dirname "$0")/../support/xvfb.sh"

[ "${1:-}" = --inner ] || xvfb_outer "$2" "$0" "$1" "$2"

program=$2 work=$3
xvfb_inner "$work" dummy

"$program" new.pcx >out.txt 2>err.txt &
pid=$!
stop() { kill -KILL "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; } # a TERM would ask about the picture
fail() { echo "FAIL: $*"; cat err.txt; stop; exit 1; }

awaitwindow "PIXOLA Workbench"
[ -n "$wid" ] || fail "no window titled PIXOLA Workbench"
focuswindow
sleep 0.5
grep -q "New picture new.pcx" err.txt || fail "no 'New picture new.pcx'"

# The 960 x 720 window shows the screen 3 times as wide and 3.6 times as high.
at() { xdotool mousemove --window "$wid" $(($1 * 3 + 1)) $(($2 * 36 / 10 + 1)); sleep 0.15; }
hold() { xdotool mousedown "$1"; sleep 0.2; } # 3 is the right button
let() { xdotool mouseup "$1"; sleep 0.2; }
press() { xdotool key "$1"; sleep 0.3; }
# How many screen pixels of the rectangle X Y W H are not black.
shot() { import -window "$wid" -depth 8 ppm:shot.ppm || fail "no screenshot"; }
lit() {
    convert shot.ppm -sample 320x200\! -crop "$3x$4+$1+$2" +repage -colorspace gray -threshold 10% \
        -format "%[fx:int(mean*w*h+0.5)]" info:
}
# At least N lit pixels of the outline in the rectangle X Y W H, and the
# pointer just below and right of (PX, PY) or (QX, QY), where nothing else is
# drawn (a selector moves it between its box's corners while it is sized).
shows() {
    local what=$1 x=$2 y=$3 w=$4 h=$5 n=$6 px=$7 py=$8 qx=$9 qy=${10}
    shot
    local edge pointer
    edge=$(lit "$x" "$y" "$w" "$h")
    pointer=$(($(lit $((px + 1)) $((py + 1)) 6 8) + $(lit $((qx + 1)) $((qy + 1)) 6 8)))
    [ "$edge" -ge "$n" ] || fail "$what: the outline shows $edge pixels, not $n"
    [ "$pointer" -ge 4 ] || fail "$what: the pointer shows $pointer pixels"
    echo "$what: outline $edge pixels, pointer $pointer"
}
# Whether the tool has ended: the menu takes F1 again, and its help shows
# its title on the top row.
ended() {
    sleep 0.6
    press F1
    shot
    [ "$(lit 0 0 176 8)" -gt 40 ] || fail "$1: Esc did not end it"
    press space; press space
}

# The pointer on the bar's first cell shows its name, "B box", above it
# (the bar shown again after the message: the style turned round once).
press s; press s; press s
at 4 196; at 4 196; sleep 0.3
shot
[ "$(lit 0 184 48 8)" -ge 20 ] || fail "no name above the bar's cell: $(lit 0 184 48 8) pixels"
at 100 100

# Box: placed at (40, 40), its corner dragged with the right button.
press b; at 40 40; at 40 40; hold 3; at 80 70; at 120 100
shows "box drag" 41 40 78 1 60 120 100 40 40
let 3; press Escape; ended "box tool"

# Ellipse: centred on (200, 60), radii 60 and 40: its top is at (200, 20).
press e; at 200 60; at 200 60; hold 3; at 240 90; at 260 100
shows "ellipse drag" 190 19 21 3 6 260 100 200 60
let 3; press Escape; ended "ellipse tool"

# The image editor's picker is a 16 x 16 box at the pointer.
press i; at 60 120; at 60 120; sleep 0.3
shows "image editor's picker" 61 120 14 1 12 60 120 75 135
press Escape; ended "image editor"

# The designer: its file, the text stage ended with a right click, then a
# box of its box stage (8 x 8 at first).
press d; xdotool type design.bas; press Return
at 150 120; hold 3; let 3; at 150 120; at 150 120; sleep 0.3
shows "designer's box" 150 120 8 1 6 150 120 157 127
press Escape; sleep 2; ended "designer"
[ -s design.bas ] || fail "the designer wrote no design.bas"

# The picker: left on colour 40, right on 44, then a double click on 44.
press k
at $((8 * 20 + 5)) $((2 * 12 + 5)); hold 1; let 1; sleep 0.5
at $((12 * 20 + 5)) $((2 * 12 + 5)); hold 3; let 3; sleep 0.5
xdotool click --repeat 2 --delay 60 1; sleep 0.8
ended "the picker's double click"

# The workbench's own tools: the pencil in the view zoomed 4 times about
# (100, 100), which shows (60, 76) at its top left, so that a click at the
# screen's (6, 6) paints (61, 77) and the screen shows it 4 x 4.
at 100 100; press z; press period
at 6 6; hold 1; let 1; press Escape; at 200 120; sleep 0.5
shot
[ "$(lit 4 4 4 4)" -ge 12 ] && [ "$(lit 9 9 6 6)" -eq 0 ] || fail "the zoomed pencil: $(lit 4 4 4 4) of 16 lit"
# The grid (#) lies on the last column and row of every magnified pixel.
press numbersign; shot
[ "$(lit 103 20 1 40)" -ge 36 ] && [ "$(lit 101 20 1 40)" -le 12 ] || fail "no grid: $(lit 103 20 1 40) of 40"
press numbersign
press z
# The eyedropper takes that colour (40, the left one) as the right colour
# too; the pencil's right button draws with it; the brush grabs the 3 x 3
# about it and stamps it.
press comma; at 61 77; hold 3; let 3; press Escape; sleep 0.5
press period; at 150 150; hold 3; at 160 150; at 170 150; let 3; press Escape; sleep 0.5
press slash; at 60 76; hold 3; at 61 77; at 62 78; let 3; at 200 60; hold 1; let 1; press Escape; sleep 0.5

# A filled box in those colours, its tool ended with Esc; saved.
press s; press s
press b; at 20 150; at 20 150; hold 3; at 60 180; let 3; hold 1; let 1; press Escape
xdotool key ctrl+s
for _ in $(seq 50); do [ -s new.pcx ] && break; sleep 0.1; done
[ -s new.pcx ] || fail "no picture saved"
xdotool key Escape; sleep 0.5; xdotool key y
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the workbench did not end"
wait "$pid" || fail "the workbench ended with status $?"

# The colours 40 and 44 of the new picture's table, as the file keeps them
# (6-bit intensities times 4).
printf 'wait 50\nshot table.bin\nend\n' >table.txt
"$program" --headless --script table.txt >/dev/null 2>&1 || fail "no headless run for the colour table"
colour() { od -An -tu1 -j $((64000 + 3 * $1)) -N3 table.bin | awk '{printf "%d,%d,%d", 4 * $1, 4 * $2, 4 * $3}'; }
pixel() { convert new.pcx -format "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]" -crop "1x1+$1+$2" info:; }
inside=$(pixel 40 165)
echo "saved box: $inside; colour 40 is $(colour 40), 44 is $(colour 44)"
[ "$inside" = "$(colour 40)" ] || fail "the box is not in the left colour, 40: $inside"
for p in "61 77" "150 150" "170 150" "201 61"; do
    [ "$(pixel $p)" = "$(colour 40)" ] || fail "not colour 40 at ($p): $(pixel $p)"
done
[ "$(pixel 62 78)" = "0,0,0" ] || fail "the pencil painted more than one pixel"
echo "pencil, eyedropper and brush: colour 40 where drawn"

# A picture whose outline colour, 255, is as black as its paper, 0 (the
# standard table's end): the box drag's outline still shows.
python3 - <<'PY' || fail "cannot make dark.pcx"
import struct
head = bytes([10, 5, 1, 8]) + struct.pack("<4H", 0, 0, 319, 199) + struct.pack("<2H", 320, 200)
head += bytes(48) + bytes([0, 1]) + struct.pack("<2H", 320, 1)
head += bytes(128 - len(head))
row = bytes([0xFF, 0]) * 5 + bytes([0xC5, 0])
ega = [0, 0, 0, 0, 0, 42, 0, 42, 0, 0, 42, 42, 42, 0, 0, 42, 0, 42, 42, 21, 0, 42, 42, 42,
       21, 21, 21, 21, 21, 63, 21, 63, 21, 21, 63, 63, 63, 21, 21, 63, 21, 63, 63, 63, 21, 63, 63, 63]
palette = bytes(4 * v for v in ega) + bytes(768 - len(ega))
open("dark.pcx", "wb").write(head + row * 200 + bytes([12]) + palette)
PY
"$program" dark.pcx >out.txt 2>err.txt &
pid=$!
awaitwindow "PIXOLA Workbench"
[ -n "$wid" ] || fail "no window for dark.pcx"
focuswindow
sleep 0.5
grep -q "Loaded dark.pcx" err.txt || fail "dark.pcx did not load"
press b; at 40 40; at 40 40; hold 3; at 80 70; at 120 100
shows "box drag on a black outline colour" 41 40 78 1 60 120 100 40 40
let 3; press Escape; ended "box tool on dark.pcx"
stop # nothing to keep
exit 0
