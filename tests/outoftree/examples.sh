# Sourced by the out-of-tree and the package tests: runs examples built
# outside the tree and holds them to their pictures. Needs $work, $framecheck
# and fail().

# runexample PROGRAM NAME EXAMPLES LIBDIR: the example headless from its
# script (EXAMPLES/NAME.script) in its own folder, its libraries in LIBDIR,
# its last frame against EXAMPLES/NAME.png.
runexample() {
    local run=$work/run/$2 script=()
    rm -rf "$run" && mkdir -p "$run"
    [ -e "$3/$2.script" ] && script=("$3/$2.script")
    (cd "$run" && LD_LIBRARY_PATH=$4 "$1" "${script[@]}" >out.txt 2>&1) || { cat "$run/out.txt"; fail "$2 failed"; }
    "$framecheck" "$2" "$run/frame.bin" "$3/$2.png" "$work/pictures" || fail "$2 shows another picture"
}

# buildexamples EXAMPLES BUILD PREFIX LIBDIR [CMAKE OPTIONS...]: the examples'
# own project configured against PREFIX with find_package(PIXOLA), built,
# and every example run.
buildexamples() {
    local examples=$1 build=$2 prefix=$3 libdir=$4
    shift 4
    quiet cmake -S "$examples" -B "$build" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release "$@"
    quiet cmake --build "$build" -j 4
    for cpp in "$examples"/*.cpp; do
        runexample "$build/$(basename "$cpp" .cpp)" "$(basename "$cpp" .cpp)" "$examples" "$libdir"
    done
}

# pkgconfigexample EXAMPLES LIBDIR [--static]: firststeps built with
# pkg-config and a plain compiler command, run and checked.
pkgconfigexample() {
    local examples=$1 libdir=$2
    shift 2
    # shellcheck disable=SC2046 # the flags are words
    PKG_CONFIG_PATH=$libdir/pkgconfig quiet c++ -std=c++20 -o "$work/firststeps" "$examples/firststeps.cpp" \
        $(PKG_CONFIG_PATH=$libdir/pkgconfig pkg-config "$@" --cflags --libs pixola)
    runexample "$work/firststeps" firststeps "$examples" "$libdir"
}

quiet() { "$@" >"$work/log.txt" 2>&1 || { tail -30 "$work/log.txt"; fail "$*"; }; }
