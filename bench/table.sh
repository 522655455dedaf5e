#!/usr/bin/env bash
# Runs the benchmark program once, with repetitions, and prints the table:
# one row per operation with its median time, pixels per second, the ratios
# against one memset and one memcpy of the frame buffer and against the best
# peer doing the same work, all from the same run, and whether its goal is met.
#
#   bench/table.sh BUILD [--repetitions N] [--filter REGEX] [--docs]
#
# BUILD is a build folder configured with -DPIXOLA_BENCH=ON (Release).
# The raw results go to BUILD/bench/results.json, the table to
# BUILD/bench/table.md and the plot's rows to BUILD/bench/ratios.tsv; --docs
# also writes docs/performance.md and docs/performance.png.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
[ $# -ge 1 ] || { echo "usage: bench/table.sh BUILD [--repetitions N] [--filter REGEX] [--docs]" >&2; exit 2; }
build=$(cd "$1" && pwd); shift
reps=5 filter="" docs=0
while [ $# -gt 0 ]; do
    case "$1" in
    --repetitions) reps=$2; shift 2 ;;
    --filter) filter=$2; shift 2 ;;
    --docs) docs=1; shift ;;
    *) echo "table.sh: unknown option $1" >&2; exit 2 ;;
    esac
done

program="$build/bench/pixola_bench"
[ -x "$program" ] || { echo "table.sh: $program not built (configure with -DPIXOLA_BENCH=ON)" >&2; exit 1; }
out="$build/bench"
runs="$out/runs"
rm -rf "$runs" && mkdir -p "$runs"
# One run of the program per case, so that a case that crashes costs only
# its own row; the memory rows always run, since every ratio needs them.
mapfile -t cases < <("$program" --benchmark_list_tests ${filter:+--benchmark_filter="$filter|^memset_frame\$|^memcpy_frame\$"})
crashed=()
for i in "${!cases[@]}"; do
    c=${cases[$i]}
    echo "[$((i + 1))/${#cases[@]}] $c" >&2
    if ! "$program" --benchmark_filter="^${c}\$" --benchmark_repetitions="$reps" \
            --benchmark_report_aggregates_only=true --benchmark_out="$runs/$i.json" \
            --benchmark_out_format=json >/dev/null 2>"$runs/$i.err"; then
        crashed+=("$c")
        rm -f "$runs/$i.json"
    fi
done
printf '%s\n' "${crashed[@]}" > "$runs/crashed.txt"

python3 - "$runs" "$out/results.json" "$out/table.md" "$out/ratios.tsv" <<'PY'
import glob, json, math, os, sys

runs, results, tablefile, tsvfile = sys.argv[1:5]
data = {"context": {}, "benchmarks": []}
for f in sorted(glob.glob(os.path.join(runs, "*.json")), key=lambda f: int(os.path.basename(f)[:-5])):
    one = json.load(open(f))
    data["context"] = data["context"] or one["context"]
    data["benchmarks"] += one["benchmarks"]
json.dump(data, open(results, "w"), indent=1)
crashed = {l.strip() for l in open(os.path.join(runs, "crashed.txt")) if l.strip()}
failed = {b["run_name"]: b.get("error_message", "") for b in data["benchmarks"] if b.get("error_occurred")}
median = {}
counters = {}
for b in data["benchmarks"]:
    if b.get("aggregate_name") != "median" or b.get("error_occurred"):
        continue
    name = b["run_name"]
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
    median[name] = b["real_time"] * scale
    counters[name] = b

def fan():
    return sum(max(319 - 3 * k, 199) + 1 for k in range(100))

def ellipsearea(a, b):
    return sum(2 * int(a * math.sqrt(1 - (y / b) ** 2)) + 1 for y in range(-b, b + 1))

screen = 64000
# label, case, pixels per operation, peers doing the same work, goal.
# Goals: ("memset", k): at most k memsets; ("peer", k): at most k x the best
# peer; ("us", t) / ("ms", t): under t of time; ("speed", k): a virtual
# second in at most 1/k of a real one.
rows = [
    ("memset of the frame", "memset_frame", screen, [], None),
    ("memcpy of the frame", "memcpy_frame", screen, [], None),
    ("plot, whole screen", "plotscreen", screen, ["peer_putpixel"], ("peer", 1.0)),
    ("drawline fan, mode 0", "linefan/0", fan(), ["peer_line_fan/mode:0"], ("peer", 0.5)),
    ("drawline fan, mode 3", "linefan/3", fan(), ["peer_line_fan/mode:1"], ("peer", 0.5)),
    ("drawline rows, mode 0", "rows/0", screen, ["peer_hline/mode:0"], ("peer", 1.0)),
    ("drawline rows, mode 3", "rows/3", screen, ["peer_hline/mode:1"], ("peer", 1.0)),
    ("drawline rows, mode 8", "rows/8", screen, ["peer_rectfill/solid_pattern8"], ("peer", 1.0)),
    ("rectangle, mode 0", "BM_rectangle_fill/mode:0", screen, ["peer_rectfill/solid"], ("memset", 1.5)),
    ("rectangle, mode 3", "BM_rectangle_fill/mode:3", screen, ["peer_rectfill/xor"], ("peer", 1.0)),
    ("rectangle, mode 8", "BM_rectangle_fill/mode:8", screen, ["peer_rectfill/solid_pattern8"], ("peer", 1.0)),
    ("rectangle, mode 16", "BM_rectangle_fill/mode:16", screen, ["peer_rectfill/copy_pattern8"], ("peer", 1.0)),
    ("rectangle, mode 24", "BM_rectangle_fill/mode:24", screen, ["peer_rectfill/copy_pattern16"], ("peer", 1.0)),
    ("putimage 1000 x, mode 0", "sprites/0", 256000, ["peer_sprites/blit"], ("peer", 1.0)),
    ("putimage 1000 x, mode 3", "sprites/3", 256000, [], None),
    ("putimage 1000 x, mode 4", "sprites/4", 256000, ["peer_sprites/draw_sprite"], ("peer", 0.5)),
    ("stretchimage 16 to screen", "stretch_fullscreen", screen, ["peer_stretch_blit"], ("peer", 0.5)),
    ("gchar 40, 1 x 1", "textline/1", 40 * 64, ["peer_textout"], ("peer", 1.0)),
    ("gchar 40, 3 x 3", "textline/3", 40 * 576, [], None),
    ("gprt 40", "BM_gprt_line", 40 * 64, ["peer_textout"], ("peer", 1.0)),
    ("fillspans flat", "fillscreen/flat", screen, ["peer_rectfill/solid"], ("memset", 1.5)),
    ("fillspans vertical", "fillscreen/vertical", screen, [], None),
    ("fillspans sky, dithered", "fillscreen/vertical_dithered", screen, [], None),
    ("fillspans horizontal", "fillscreen/horizontal", screen, [], None),
    ("fillspans radial", "fillscreen/radial", screen, [], None),
    ("fillellipse 90 x 60", "fillellipse_flat", ellipsearea(90, 60), ["peer_ellipsefill"], ("peer", 1.0)),
    ("ellipse 90 x 60", "ellipse_outline", 2 * (90 + 60) * 2, ["peer_ellipse"], ("peer", 1.0)),
    ("roundrectangle filled", "roundrectangle_filled", 280 * 160, [], None),
    ("floodfill, empty", "fillof/floodfill_blank", screen, ["peer_floodfill/blank"], ("peer", 1.0)),
    ("floodfill, checker", "fillof/floodfill_checker", screen - 16000, ["peer_floodfill/checker"], ("peer", 1.0)),
    ("floodfill, maze", "fillof/floodfill_maze", 32000, ["peer_floodfill/maze"], ("peer", 0.5)),
    ("borderfill, maze", "fillof/borderfill_maze", 32000, ["peer_floodfill/maze"], ("peer", 1.0)),
    ("loadpcx, memory", "loadpcx_game_memory", screen, ["peer_load_pcx_memory", "peer_sdlimage_pcx_memory"], ("peer", 0.5)),
    ("loadpcx, file", "loadpcx_game_file", screen, ["peer_load_pcx_file"], ("peer", 0.5)),
    ("savepcx, memory", "savepcx_game_memory", screen, ["peer_save_pcx_memory"], ("peer", 0.5)),
    ("savepcx, file", "savepcx_game_file", screen, ["peer_save_pcx_file"], ("peer", 0.5)),
    ("present a frame", "present_convert", screen, [], ("ms", 0.5)),
    ("round loop, one pass", "game_roundpass", 0, [], ("us", 20)),
    ("headless round", "game_headless_round/real_time", 0, [], ("speed", 200)),
]
known = {r[1] for r in rows} | {p for r in rows for p in r[3]}
# Cases of the program that no row names (new ones, or extra variants).
rows += [(n, n, 0, [], None) for n in sorted(set(median) | crashed | set(failed))
         if n not in known and not n.startswith("peer_")]

memset = median.get("memset_frame")
memcpy = median.get("memcpy_frame")

def showtime(ns):
    for unit, k in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= k:
            return f"{ns / k:.3g} {unit}"
    return f"{ns:.3g} ns"

def rate(n):
    for unit, k in (("G", 1e9), ("M", 1e6), ("k", 1e3)):
        if n >= k:
            return f"{n / k:.3g} {unit}"
    return f"{n:.3g}"

def ratio(a, b):
    return f"{a / b:.2f}" if a is not None and b else "-"

lines = ["| operation | time/op | pixels/s | x memset | x memcpy | best peer | x peer | goal | met |",
         "|---|---|---|---|---|---|---|---|---|"]
tsv = []
for label, case, pixels, peers, goal in rows:
    t = median.get(case)
    if t is None:
        why = "crashed" if case in crashed else (f"failed: {failed[case]}" if case in failed else "not run")
        lines.append(f"| {label} | {why} | | | | | | | |")
        continue
    timed = [(median[p], p) for p in peers if p in median]
    best = min(timed) if timed else None
    if best:
        peercell = best[1].removeprefix("peer_")
    else:
        peercell = ("crashed or failed: " + ", ".join(peers)) if peers else "no equivalent"
    goaltext, met, extra = "", "", ""
    if goal:
        kind, k = goal
        if kind == "memset" and memset:
            goaltext, ok = f"<= {k} x memset", t <= k * memset
        elif kind == "peer" and best:
            goaltext, ok = f"<= {k} x peer", t <= k * best[0]
        elif kind == "us":
            goaltext, ok = f"< {k} us", t < k * 1e3
        elif kind == "ms":
            goaltext, ok = f"< {k} ms", t < k * 1e6
        elif kind == "speed":
            vsec = counters[case].get("virtual_s", 0)
            speed = vsec * 1e9 / t if t else 0
            goaltext, ok = f">= {k} x real time", speed >= k
            extra = f" ({speed:.0f} x real time, {showtime(t / vsec)} per virtual s)" if vsec else ""
        else:
            ok = None
        met = "" if ok is None else ("yes" if ok else "**no**")
    pixrate = rate(pixels * 1e9 / t) if pixels else "-"
    lines.append(f"| {label}{extra} | {showtime(t)} | {pixrate} | {ratio(t, memset)} | {ratio(t, memcpy)} "
                 f"| {peercell} | {ratio(t, best[0]) if best else '-'} | {goaltext} | {met} |")
    if memset:
        verdict = "-" if not met else ("ok" if met == "yes" else "miss")
        peerratio = f"{best[0] / memset:.4g}" if best else "-"
        tsv.append(f"{label[:15]}\t{t / memset:.4g}\t{peerratio}\t{verdict}")

ctx = data.get("context", {})
lines.append("")
reps = max((b.get("repetitions", 0) for b in data["benchmarks"]), default=0)
lines.append(f"Median real time of {reps} repetitions per case, one run of the program per case, "
             f"{ctx.get('date', '')}; library {ctx.get('library_build_type', '?')} build.")
if crashed:
    lines.append("")
    lines.append("Crashed (see BUILD/bench/runs/*.err): " + ", ".join(sorted(crashed)) + ".")
open(tablefile, "w").write("\n".join(lines) + "\n")
open(tsvfile, "w").write("\n".join(tsv) + "\n")
print("\n".join(lines))
PY

if [ "$docs" -eq 1 ]; then
    "$build/bench/perfplot" "$out/ratios.tsv" "$root/docs/performance.png"
    # The table and the machine go between the markers; the notes around them stay.
    doc="$root/docs/performance.md"
    [ -f "$doc" ] || printf '# Performance\n\n<!-- table -->\n<!-- /table -->\n' > "$doc"
    machine="$(lscpu | sed -n 's/^Model name: *//p' | head -1), $(nproc) CPUs online"
    python3 - "$doc" "$out/table.md" "$machine" <<'PY'
import sys
doc, table, machine = sys.argv[1:4]
text = open(doc).read()
head, rest = text.split("<!-- table -->", 1)
_, tail = rest.split("<!-- /table -->", 1)
body = f"Machine: {machine}.\n\n" + open(table).read()
open(doc, "w").write(f"{head}<!-- table -->\n{body}<!-- /table -->{tail}")
PY
fi
