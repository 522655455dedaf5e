#!/usr/bin/env bash
# The examples' page: runs every example headless from its script (as the
# example tests do), keeps each last frame as examples/NAME.png and writes
# docs/examples.md from the programs' opening comments and those pictures.
#   examples/gallery.sh BUILD           run, store the pictures, write the page
#   examples/gallery.sh --check BUILD   whether docs/examples.md is up to date
# BUILD is a build folder of the tree with its tests (framecheck).
set -euo pipefail
check=no
[ "${1:-}" = --check ] && { check=yes; shift; }
build=$(cd "${1:?usage: gallery.sh [--check] BUILD}" && pwd)
cd "$(dirname "$0")/.."

page() {
    echo "# Examples"
    echo
    echo "Small whole programs on PIXOLA, in \`examples/\` (installed with the"
    echo "development package). Each opens a window, or runs headless from its"
    echo "script: \`./firststeps firststeps.script\`. The pictures are their last"
    echo "frames in those runs. This page is made by \`examples/gallery.sh\`."
    # First steps first, then the rest by name.
    for src in examples/firststeps.cpp $(ls examples/*.cpp | grep -v /firststeps.cpp); do
        name=$(basename "$src" .cpp)
        echo
        echo "## $name"
        echo
        sed -n '/^\/\//!q; s|^// \{0,1\}||p' "$src" | tr '\n' ' ' | sed 's/ *$//'
        echo
        echo
        echo "![$name](../examples/$name.png)"
    done
}

if [ $check = yes ]; then
    page | diff -u docs/examples.md - && exit 0
    echo "docs/examples.md is out of date: run examples/gallery.sh $build"
    exit 1
fi
for src in examples/*.cpp; do
    name=$(basename "$src" .cpp)
    work=$build/examples/run/$name
    rm -rf "$work" && mkdir -p "$work"
    script=()
    [ -e "examples/$name.script" ] && script=("$PWD/examples/$name.script")
    (cd "$work" && "$build/examples/$name" "${script[@]}" >/dev/null)
    "$build/tests/framecheck" --store "$work/frame.bin" "examples/$name.png"
done
page >docs/examples.md
