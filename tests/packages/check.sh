#!/usr/bin/env bash
# The four packages as a user gets them: installed by dpkg into a temporary
# root, each holding the files it should and none it should not, the game
# started from there, and the examples libpixola-dev carries built against
# that root (shared, static, and with pkg-config), run headless and held to
# their pictures.
#   check.sh SOURCE DEBDIR ROOT FRAMECHECK
set -euo pipefail
src=$1 debs=$(realpath "$2") root=$(realpath -m "$3") framecheck=$(realpath "$4")
work=$root.work
fail() { echo "FAIL: $*"; exit 1; }
. "$src/tests/outoftree/examples.sh"

rm -rf "$root" "$work" && mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$work"
touch "$root/var/lib/dpkg/status"
# The root holds no system: its dependencies are not there, and the scripts
# (ldconfig) run outside it.
quiet dpkg --root="$root" --log=/dev/null --force-depends --force-script-chrootless --force-not-root \
    -i "$debs"/skyplink_*.deb "$debs"/pixola-workbench_*.deb "$debs"/libpixola1_*.deb "$debs"/libpixola-dev_*.deb

# holds PACKAGE PATH...: each path is one of the package's files.
holds() {
    local package=$1 list
    shift
    list=$(dpkg --root="$root" -L "$package")
    for f in "$@"; do
        grep -qx -- "$f" <<<"$list" || fail "$package lacks $f"
    done
}
# lacks PACKAGE PATTERN: no file of the package matches the pattern.
lacks() {
    ! dpkg --root="$root" -L "$1" | grep -q -- "$2" || fail "$1 holds $2"
}
multi=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
lib=/usr/lib/$multi
holds skyplink /usr/games/skyplink /usr/share/games/skyplink/SKYPLINK.pcx /usr/share/applications/skyplink.desktop \
    /usr/share/icons/hicolor/48x48/apps/skyplink.png /usr/share/icons/hicolor/128x128/apps/skyplink.png \
    /usr/share/icons/hicolor/scalable/apps/skyplink.svg /usr/share/man/man6/skyplink.6.gz /usr/share/doc/skyplink/copyright
holds pixola-workbench /usr/bin/pixola-workbench /usr/share/doc/pixola-workbench/copyright
for layer in platform core devices routines tools sdl; do
    holds libpixola1 "$lib/libpixola_$layer.so.1" "$lib/libpixola_$layer.so.1.0"
    holds libpixola-dev "$lib/libpixola_$layer.so" "$lib/libpixola_$layer.a"
done
lacks libpixola1 '\.so$\|\.a$\|/include/'
holds libpixola-dev /usr/include/pixola/pixola/pixola.h /usr/include/pixola/platform/headless/headless.h \
    /usr/include/pixola/platform/sdl/start.h "$lib/pkgconfig/pixola.pc" "$lib/cmake/PIXOLA/PIXOLAConfig.cmake" \
    "$lib/cmake/PIXOLA/PIXOLAConfigVersion.cmake" "$lib/cmake/PIXOLA/PIXOLATargets-shared.cmake" \
    "$lib/cmake/PIXOLA/PIXOLATargets-static.cmake" /usr/share/doc/libpixola-dev/examples/CMakeLists.txt \
    /usr/share/doc/libpixola-dev/examples/firststeps.cpp /usr/share/man/man3/gfxstate.h.3pixola.gz
man -M "$root/usr/share/man" 3pixola gfxstate.h 2>/dev/null | grep -q setwmode || fail "man 3pixola gfxstate.h shows no setwmode"
lacks libpixola-dev 'internal\.h\|/bin/\|gallery'

# The installed game, started into a round, finds its picture from where it
# was installed.
printf "wait 500\nkey space\nwait 2000\nend\n" >"$work/game.script"
LD_LIBRARY_PATH=$root$lib "$root/usr/games/skyplink" --headless --script "$work/game.script" >"$work/game.txt" 2>&1 \
    || { cat "$work/game.txt"; fail "the installed game did not run"; }
! grep -q warning "$work/game.txt" || fail "the installed game missed its picture: $(cat "$work/game.txt")"

examples=$root/usr/share/doc/libpixola-dev/examples
buildexamples "$examples" "$work/shared" "$root/usr" "$root$lib"
buildexamples "$examples" "$work/static" "$root/usr" "$root$lib" -DPIXOLA_STATIC=ON
ldd "$work/static/firststeps" | grep -q libpixola && fail "the static examples load the shared libraries"
pkgconfigexample "$examples" "$root$lib"
echo "the packages install, hold their files, and the examples build and run against them"
