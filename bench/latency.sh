#!/usr/bin/env bash
# The shot latency of the windowed game under a virtual X server (see
# bench/latency.py): bench/latency.sh BUILD [CLICKS] [--after-silence]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
mkdir -p "$build/latency"
cc -O2 -shared -fPIC -o "$build/latency/unbuffered.so" "$here/unbuffered.c" -ldl
exec env LD_PRELOAD="$build/latency/unbuffered.so" xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    python3 "$here/latency.py" "$build/apps/skyplink" "$build/latency" "${@:2}"
