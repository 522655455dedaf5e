#!/bin/sh
# The library keeps its state in gfxstate alone: any other object that is
# visible outside its file and lives in writable memory is named here (the
# sanitizers' own markers beside each global are not objects of ours).
# Usage: globals.sh LIBRARY...
set -eu
found=$(for lib in "$@"; do objdump -t -C "$lib"; done |
    awk '$2 ~ /^[gu]/ && $3 == "O" && $4 ~ /^\.(t?bss|t?data)/ {
            name = $0; sub(/^.*\t[0-9a-f]+ +/, "", name); print name }' |
    grep -v -e '^pixola::gfxstate$' -e '^DW\.ref\.' -e '^guard variable for ' -e '^__odr_asan' -e '^__asan' | sort -u || true)
if [ -n "$found" ]; then
    echo "public mutable objects besides pixola::gfxstate:"
    echo "$found"
    exit 1
fi
