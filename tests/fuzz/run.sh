#!/bin/sh
# Runs each picture fuzzer (loading; load-save-load round trips) for about
# SECONDS over the committed seeds.
# Usage: tests/fuzz/run.sh BUILD_DIR [SECONDS]. Exits non-zero on a finding;
# the input that found it is left as BUILD_DIR/fuzz-TARGET-crash-*.
set -eu
build=$1
seconds=${2:-45}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for target in loadpcx roundtrip; do
    mkdir -p "$work/$target"
    "$build/tests/fuzz/${target}_fuzz" -max_total_time="$seconds" -max_len=70000 -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build/fuzz-$target-" "$work/$target" "$here/corpus"
done
