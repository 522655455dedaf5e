# Shared by the tests that drive a program in its window under a virtual X
# server. Source it, then:
#   xvfb_outer WORKDIR SCRIPT ARGS...   (outside the server) makes WORKDIR
#       anew and runs SCRIPT --inner ARGS... under xvfb-run; ends the shell
#       with the script's status, or 77 (skipped) when no X server starts.
#   xvfb_run WORKDIR COMMAND...   runs COMMAND under a new X server whose
#       number is looked for from one of WORKDIR's own, so that tests started
#       together do not race for the same free number.
#   xvfb_inner WORKDIR [AUDIO]   (inside) marks the server as started, enters
#       WORKDIR and sets the environment the program runs in there: SDL's x11
#       video driver, AUDIO as its audio driver when given, and no leak report.
#   awaitwindow TITLE    sets wid to the shown window titled exactly TITLE,
#       waiting up to 10 s; empty when none shows. (A window made and
#       destroyed while the program starts is not taken.)
#   focuswindow [WID]    gives the window (default $wid) the focus, waiting up
#       to 10 s for it; fails when it does not get it.
#   await_exit    waits up to 10 s for the program $pid to end; then sets
#       status to its exit status and empties pid, or fails while it runs.

xvfb_outer() {
    local work=$1 script=$2
    shift 2
    command -v xvfb-run >/dev/null || { echo "no xvfb-run: cannot start an X server"; exit 77; }
    rm -rf "$work" && mkdir -p "$work"
    xvfb_run "$work" bash "$script" --inner "$@"
    local status=$?
    [ -e "$work/xserver" ] || { echo "the X server did not start"; exit 77; }
    exit $status
}

xvfb_run() {
    local first=$(( $(printf %s "$1" | cksum | cut -d' ' -f1) % 20000 + 100 ))
    shift
    xvfb-run -a -n "$first" -s "-screen 0 1280x1024x24 -nolisten tcp" "$@"
}

# D-Bus and the GL driver SDL loads keep allocations until exit; the
# backend's own leaks are caught by the unit tests.
xvfb_inner() {
    touch "$1/xserver" && cd "$1" || exit 1
    export SDL_VIDEODRIVER=x11 ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
    [ -z "${2:-}" ] || export SDL_AUDIODRIVER="$2"
}

# Up to 30 s: a loaded machine (a sanitizer build, a software GL) can take
# that long to show a first window; the wait ends as soon as it is there.
awaitwindow() {
    wid=
    for _ in $(seq 300); do
        wid=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
        [ -n "$wid" ] && return 0
        sleep 0.1
    done
}

focuswindow() {
    timeout 10 xdotool windowfocus --sync "${1:-$wid}"
}

await_exit() {
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && return 1
    wait "$pid"
    status=$?
    pid=
}
