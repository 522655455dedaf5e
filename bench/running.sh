#!/usr/bin/env bash
# The running programs' CPU share and wake-ups a second under a virtual X
# server (see bench/running.py):
#   bench/running.sh BUILD [--seconds S] [--runs N] [--states a,b] [--paths cpu,softgl,default]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
shift
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" python3 "$here/running.py" "$build" "$@"
