#!/bin/sh
# Runs the loadpcx fuzzer for about a minute over the committed seeds.
# Usage: tests/fuzz/run.sh BUILD_DIR [SECONDS]. Exits non-zero on a finding;
# the input that found it is left as BUILD_DIR/fuzz-crash-*.
set -eu
build=$1
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/tests/fuzz/loadpcx_fuzz" -max_total_time="$seconds" -max_len=70000 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/fuzz-" "$work" "$here/corpus"
