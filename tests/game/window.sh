# The game in its window under a virtual X server, for the tests that play
# it there. Source it inside the server (after xvfb_inner), with $game the
# program; out.txt and err.txt are its output, audio.raw what the disk audio
# driver plays.
#   start OPTIONS...   the game in its window, given the focus; $wid its
#                      window, $pid its process
#   stop               ends the game
#   fail MESSAGE...    says what failed and its errors, ends the test
#   ended STATUS       the game ends by itself within 10 s, with STATUS
#   otherwindow        a second window to take the focus: $other, its
#                      process $other_pid
. "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"

pid=
stop() { [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; pid=; }
fail() { echo "FAIL: $*"; cat err.txt 2>/dev/null; stop; exit 1; }

start() {
    rm -f audio.raw
    # The disk driver makes its file anew each time the device opens (after
    # every silence); through a pipe the recording runs on in one file.
    SDL_DISKAUDIOFILE=/dev/fd/3 "$game" "$@" >out.txt 2>err.txt 3> >(cat >audio.raw) &
    pid=$!
    awaitwindow Skyplink
    [ -n "$wid" ] || fail "no window titled Skyplink"
    focuswindow || fail "the window took no focus"
}

ended() {
    await_exit || fail "the game did not end"
    [ "$status" = "$1" ] || fail "the game ended with status $status, not $1"
}

otherwindow() {
    xmessage -geometry 200x50+1000+900 elsewhere 2>/dev/null &
    other_pid=$!
    other=
    for _ in $(seq 50); do
        other=$(xdotool search --name '^xmessage$' 2>/dev/null | head -1)
        [ -n "$other" ] && return 0
        sleep 0.1
    done
    fail "no second window to take the focus"
}
