#!/usr/bin/env bash
# Measures how the cost of the routines grows with their work and draws it:
# one panel per kind of work (line length, span count in three orders, fill
# area, maze corridor width, stretch source size, picture size in run-length
# codes), pixola and its best peer (or the memset floor) on the same log-log
# axes, with the slopes of n and n log n for comparison.
#
#   bench/growth.sh BUILD [--repetitions N] [--docs]
#
# Each panel's cases run in one process, their repetitions interleaved at
# random; the medians go to BUILD/bench/growth.tsv, the plot (drawn by
# growthplot) to BUILD/bench/growth.png (and docs/growth.png with --docs). It also prints,
# per curve, the growth exponent fitted over its points and the largest one
# between neighbouring points.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
[ $# -ge 1 ] || { echo "usage: bench/growth.sh BUILD [--repetitions N] [--docs]" >&2; exit 2; }
build=$(cd "$1" && pwd); shift
reps=3 docs=0
while [ $# -gt 0 ]; do
    case "$1" in
    --repetitions) reps=$2; shift 2 ;;
    --docs) docs=1; shift ;;
    *) echo "growth.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
program="$build/bench/pixola_bench"
[ -x "$program" ] || { echo "growth.sh: $program not built (configure with -DPIXOLA_BENCH=ON)" >&2; exit 1; }
export PROGRAM="$program" OUT="$build/bench" REPS="$reps" MINTIME="${MINTIME:-0.05}"
python3 - <<'PY'
import json, math, os, re, subprocess

program, out, reps, mintime = (os.environ[k] for k in ("PROGRAM", "OUT", "REPS", "MINTIME"))

def medians(pattern):
    jsonfile = os.path.join(out, "growth.json")
    subprocess.run([program, f"--benchmark_filter={pattern}", f"--benchmark_repetitions={reps}",
                    f"--benchmark_min_time={mintime}", "--benchmark_enable_random_interleaving=true",
                    "--benchmark_report_aggregates_only=true", f"--benchmark_out={jsonfile}",
                    "--benchmark_out_format=json"], capture_output=True, check=True)
    found = {}
    for b in json.load(open(jsonfile))["benchmarks"]:
        if b.get("aggregate_name") == "median":
            scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
            found[b["run_name"]] = (b["real_time"] * scale, b)
    return found

def arg(name, key):
    return int(re.search(key + r":(\d+)", name).group(1))

# panel title (with its work), case pattern, pixola case prefix, peer prefixes, x of a case
panels = [
    ("drawline x32, by line length", r"^(peer_(gfx|allegro)_)?lines/", "lines/",
     ["peer_allegro_lines/", "peer_gfx_lines/"], lambda n, b: arg(n, "length")),
    ("fillspans sorted, by span count", r"^spans(_floor)?/.*order:0$", "spans/", ["spans_floor/"], lambda n, b: arg(n, "n")),
    ("fillspans reversed, by span count", r"^spans(_floor)?/.*order:1$", "spans/", ["spans_floor/"], lambda n, b: arg(n, "n")),
    ("fillspans shuffled, by span count", r"^spans(_floor)?/.*order:2$", "spans/", ["spans_floor/"], lambda n, b: arg(n, "n")),
    ("floodfill of a square, by its area", r"^(peer_allegro_)?flood_box/", "flood_box/", ["peer_allegro_flood_box/"],
     lambda n, b: arg(n, "side") ** 2),
    ("floodfill of a maze, by corridor width", r"^(peer_allegro_)?flood_corridor/", "flood_corridor/", ["peer_allegro_flood_corridor/"],
     lambda n, b: arg(n, "width")),
    ("stretchimage, by source pixels", r"^(peer_(sdl|allegro)_)?stretch/source:[1-9]", "stretch/",
     ["peer_allegro_stretch/", "peer_sdl_stretch/"], lambda n, b: arg(n, "source") * (16 if arg(n, "source") == 16 else arg(n, "source") * 5 // 8)),
    ("loadpcx, by run-length codes", r"^(peer_load_pcx|loadpcx)_runs/", "loadpcx_runs/", ["peer_load_pcx_runs/"],
     lambda n, b: int(b.get("codes", 0))),
]

tsv, plotted = [], []
for title, pattern, mine, peers, xof in panels:
    res = medians(pattern)
    ours, best = {}, {}
    for name, (t, b) in res.items():
        x = xof(name, b)
        if name.startswith(mine):
            ours[x] = t
            tsv.append(f"{title}\t{x}\tpixola\t{t:.1f}")
        elif any(name.startswith(p) for p in peers):
            best[x] = min(best.get(x, math.inf), t)
            tsv.append(f"{title}\t{x}\t{name.split('/')[0]}\t{t:.1f}")
    plotted.append((title, sorted(ours.items()), sorted(best.items()),
                    "memset floor" if peers == ["spans_floor/"] else "best peer"))

open(os.path.join(out, "growth.tsv"), "w").write("title\twork\twho\tns\n" + "\n".join(tsv) + "\n")

def slopes(points):
    """The growth exponent d log t / d log n fitted over all points, and the
    largest one between neighbours (which the machine's noise inflates)."""
    pts = [(math.log(x), math.log(t)) for x, t in points if x > 0 and t > 0]
    if len(pts) < 2:
        return float("nan"), float("nan")
    mx = sum(x for x, _ in pts) / len(pts)
    my = sum(y for _, y in pts) / len(pts)
    fit = sum((x - mx) * (y - my) for x, y in pts) / sum((x - mx) ** 2 for x, _ in pts)
    local = max((y1 - y0) / (x1 - x0) for (x0, y0), (x1, y1) in zip(pts, pts[1:]) if x1 > x0)
    return fit, local

table = ["| work | pixola | between neighbours, at most | best peer or floor | between neighbours, at most |",
         "|---|---|---|---|---|"]
for title, ours, best, who in plotted:
    (fo, lo), (fb, lb) = slopes(ours), slopes(best)
    print(f"{title}: pixola n^{fo:.2f} (neighbours at most n^{lo:.2f}), {who} n^{fb:.2f} (at most n^{lb:.2f})")
    table.append(f"| {title} | n^{fo:.2f} | n^{lo:.2f} | n^{fb:.2f} ({who}) | n^{lb:.2f} |")
open(os.path.join(out, "growth.md"), "w").write("\n".join(table) + "\n")

PY
"$build/bench/growthplot" "$build/bench/growth.tsv" "$build/bench/growth.png"
if [ "$docs" -eq 1 ]; then
    cp "$build/bench/growth.png" "$root/docs/growth.png"
    # The exponents go between the growth markers of the performance notes.
    PYTHONPATH="$here" PYTHONDONTWRITEBYTECODE=1 python3 -c \
        'import sys, table; table.splice(sys.argv[1], "growth", open(sys.argv[2]).read())' \
        "$root/docs/performance.md" "$build/bench/growth.md"
fi
