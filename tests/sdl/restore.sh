#!/usr/bin/env bash
# A window minimised and restored shows the last frame at once, on each of
# the frame paths (our own pass into the window surface, by default here,
# and SDL's framebuffer through a texture): the window manager's way of
# minimising is played by hand, the hidden state set on the window and the
# window unmapped, then mapped again before the state is taken off, as
# window managers do it.
#   restore.sh SKYPLINK WORKDIR
# Status 0 when every restored window shows its frame, 77 (skipped) when no
# X server starts.
set -u
. "$(dirname "$0")/../support/xvfb.sh"

[ "${1:-}" = --inner ] || xvfb_outer "$2" "$0" "$1" "$2"

game=$2 work=$3
xvfb_inner "$work" dummy
export XDG_CONFIG_HOME=$work/config HOME=$work
pid=
stop() { [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; pid=; }
fail() { echo "FAIL: $*"; cat err.txt 2>/dev/null; stop; exit 1; }

# lit FILE: the share of pixels that are not black.
lit() { convert "$1" -fill white +opaque black -format "%[fx:mean]" info:; }

for path in default glsurface; do
    case $path in
    default) unset SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION ;;
    glsurface) export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=1 ;;
    esac
    "$game" >out.txt 2>err.txt &
    pid=$!
    awaitwindow Skyplink
    [ -n "$wid" ] || fail "$path: no window titled Skyplink"
    focuswindow
    sleep 1
    import -window "$wid" -depth 8 ppm:before.ppm || fail "$path: no screenshot"
    for round in 1 2 3; do
        xprop -id "$wid" -f _NET_WM_STATE 32a -set _NET_WM_STATE _NET_WM_STATE_HIDDEN
        xdotool windowunmap --sync "$wid"
        sleep 0.5
        xdotool windowmap --sync "$wid"
        import -window "$wid" -depth 8 ppm:mapped.ppm
        xprop -id "$wid" -remove _NET_WM_STATE
        sleep 0.2
        import -window "$wid" -depth 8 ppm:restored.ppm
        for shot in mapped restored; do
            [ "$(lit $shot.ppm)" != 0 ] || fail "$path: the window is black once $shot ($round)"
            diff=$(compare -metric AE before.ppm $shot.ppm null: 2>&1)
            [ "$diff" = 0 ] || fail "$path: $diff pixels differ from the last frame once $shot ($round)"
        done
    done
    stop
    echo "$path: the last frame at once"
done
