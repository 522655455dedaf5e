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
. "$(dirname "$0")/examples.sh"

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
[ ! -e "$prefix/include/pixola/platform/services/internal.h" ] || fail "an internal header is installed"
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

buildexamples "$src/examples" "$work/examples" "$prefix" "$libdir"
static=(); [ "$kind" = static ] && static=(--static)
pkgconfigexample "$src/examples" "$libdir" "${static[@]}"
echo "the $kind library builds and runs outside the tree with CMake and pkg-config"
