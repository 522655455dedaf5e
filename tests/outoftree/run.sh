#!/usr/bin/env bash
# The library as a programmer outside the tree gets it: a build of the
# library alone (static or shared) installed into a temporary prefix, the
# examples configured against it with find_package(PIXOLA), built, run
# headless from their scripts and held to their pictures; then one example
# built with pkg-config and a plain compiler command, run and checked too.
#   run.sh SOURCE WORK static|shared FRAMECHECK
set -euo pipefail
src=$1 work=$2 kind=$3 framecheck=$4
prefix=$work/prefix
fail() { echo "FAIL: $*"; exit 1; }
quiet() { "$@" >"$work/log.txt" 2>&1 || { tail -30 "$work/log.txt"; fail "$*"; }; }

rm -rf "$work" && mkdir -p "$work"
shared=OFF; [ "$kind" = shared ] && shared=ON
quiet cmake -S "$src" -B "$work/lib" -DCMAKE_BUILD_TYPE=Release -DPIXOLA_TESTS=OFF -DBUILD_SHARED_LIBS=$shared
quiet cmake --build "$work/lib" -j 4 --target pixola_tools pixola_sdl
quiet cmake --install "$work/lib" --prefix "$prefix" --component dev
quiet cmake --install "$work/lib" --prefix "$prefix" --component libs

# What the prefix holds: the headers in the tree's layout and no internal
# one, the layers, the CMake package and pixola.pc.
libdir=$(dirname "$(find "$prefix" -name pixola.pc -path '*/pkgconfig/*')")/..
for f in include/pixola/pixola/pixola.h include/pixola/platform/headless/headless.h \
         include/pixola/platform/sdl/start.h include/pixola/pixola/core/gfxstate.h; do
    [ -s "$prefix/$f" ] || fail "the install lacks $f"
done
[ ! -e "$prefix/include/pixola/platform/internal.h" ] || fail "an internal header is installed"
for f in cmake/PIXOLA/PIXOLAConfig.cmake cmake/PIXOLA/PIXOLAConfigVersion.cmake "cmake/PIXOLA/PIXOLATargets-$kind.cmake"; do
    [ -s "$libdir/$f" ] || fail "the install lacks $f"
done
for layer in platform core devices routines tools sdl; do
    if [ "$kind" = shared ]; then
        lib=$libdir/libpixola_$layer.so.1
        [ -e "$lib" ] || fail "the install lacks $lib"
        objdump -p "$lib" | grep -q "SONAME *libpixola_$layer.so.1$" || fail "$lib has no SONAME of major 1"
    else
        [ -s "$libdir/libpixola_$layer.a" ] || fail "the install lacks libpixola_$layer.a"
    fi
done

# runexample PROGRAM NAME: the example headless from its script in its own
# folder, its last frame against examples/NAME.png.
runexample() {
    local run=$work/run/$2 script=()
    rm -rf "$run" && mkdir -p "$run"
    [ -e "$src/examples/$2.script" ] && script=("$src/examples/$2.script")
    (cd "$run" && LD_LIBRARY_PATH=$libdir "$1" "${script[@]}" >out.txt 2>&1) || { cat "$run/out.txt"; fail "$2 failed"; }
    "$framecheck" "$2" "$run/frame.bin" "$src/examples/$2.png" "$work/pictures" || fail "$2 shows another picture"
}

quiet cmake -S "$src/examples" -B "$work/examples" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release
quiet cmake --build "$work/examples" -j 4
for cpp in "$src"/examples/*.cpp; do
    name=$(basename "$cpp" .cpp)
    runexample "$work/examples/$name" "$name"
done

export PKG_CONFIG_PATH=$libdir/pkgconfig
static=(); [ "$kind" = static ] && static=(--static)
# shellcheck disable=SC2046 # the flags are words
quiet c++ -std=c++20 -o "$work/firststeps" "$src/examples/firststeps.cpp" $(pkg-config "${static[@]}" --cflags --libs pixola)
runexample "$work/firststeps" firststeps
echo "the $kind library builds and runs outside the tree with CMake and pkg-config"
