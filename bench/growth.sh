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
# random; the medians go to BUILD/bench/growth.tsv, the plot to
# BUILD/bench/growth.svg (and docs/growth.svg with --docs). It also prints,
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

# panel title, x label, case pattern, pixola case prefix, peer prefixes, x of a case
panels = [
    ("drawline: 32 lines of one length", "pixels per line", r"^(peer_(gfx|allegro)_)?lines/", "lines/",
     ["peer_allegro_lines/", "peer_gfx_lines/"], lambda n, b: arg(n, "length")),
    ("fillspans, sorted list", "spans", r"^spans(_floor)?/.*order:0$", "spans/", ["spans_floor/"], lambda n, b: arg(n, "n")),
    ("fillspans, reversed list", "spans", r"^spans(_floor)?/.*order:1$", "spans/", ["spans_floor/"], lambda n, b: arg(n, "n")),
    ("fillspans, shuffled list", "spans", r"^spans(_floor)?/.*order:2$", "spans/", ["spans_floor/"], lambda n, b: arg(n, "n")),
    ("floodfill of a square", "pixels filled", r"^(peer_allegro_)?flood_box/", "flood_box/", ["peer_allegro_flood_box/"],
     lambda n, b: arg(n, "side") ** 2),
    ("floodfill of a maze", "corridor width", r"^(peer_allegro_)?flood_corridor/", "flood_corridor/", ["peer_allegro_flood_corridor/"],
     lambda n, b: arg(n, "width")),
    ("stretchimage to the screen", "source pixels", r"^(peer_(sdl|allegro)_)?stretch/source:[1-9]", "stretch/",
     ["peer_allegro_stretch/", "peer_sdl_stretch/"], lambda n, b: arg(n, "source") * (16 if arg(n, "source") == 16 else arg(n, "source") * 5 // 8)),
    ("loadpcx from memory", "run-length codes", r"^(peer_load_pcx|loadpcx)_runs/", "loadpcx_runs/", ["peer_load_pcx_runs/"],
     lambda n, b: int(b.get("codes", 0))),
]

tsv, plotted = [], []
for title, xlabel, pattern, mine, peers, xof in panels:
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
    plotted.append((title, xlabel, sorted(ours.items()), sorted(best.items()),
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

for title, _, ours, best, who in plotted:
    (fo, lo), (fb, lb) = slopes(ours), slopes(best)
    print(f"{title}: pixola n^{fo:.2f} (neighbours at most n^{lo:.2f}), {who} n^{fb:.2f} (at most n^{lb:.2f})")

# The plot: a grid of log-log panels.
cols, pw, ph, m = 2, 380, 230, 52
rows = (len(plotted) + cols - 1) // cols
svg = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{cols * pw}" height="{rows * ph + 30}" '
       f'font-family="sans-serif" font-size="11">', f'<rect width="100%" height="100%" fill="white"/>',
       f'<text x="10" y="18" font-size="13">Time per call against work, log-log. Blue: pixola; orange: the '
       f'best peer or the memset floor; grey dashes: slopes n and n log n.</text>']
for i, (title, xlabel, ours, best, who) in enumerate(plotted):
    ox, oy = (i % cols) * pw, 30 + (i // cols) * ph
    pts = ours + best
    if not pts:
        continue
    xs = [x for x, _ in pts if x > 0]
    ts = [t for _, t in pts if t > 0]
    x0, x1 = math.log10(min(xs)), math.log10(max(xs))
    t0, t1 = math.log10(min(ts)) - 0.1, math.log10(max(ts)) + 0.1
    if x1 - x0 < 1e-9: x1 = x0 + 1
    w, h = pw - m - 16, ph - m - 24
    X = lambda x: ox + m + (math.log10(x) - x0) / (x1 - x0) * w
    Y = lambda t: oy + 20 + h - (math.log10(t) - t0) / (t1 - t0) * h
    svg.append(f'<text x="{ox + m}" y="{oy + 14}" font-weight="bold">{title}</text>')
    svg.append(f'<rect x="{ox + m}" y="{oy + 20}" width="{w}" height="{h}" fill="none" stroke="#999"/>')
    for d in range(math.ceil(t0), math.floor(t1) + 1):
        y = Y(10 ** d)
        label = {0: "1 ns", 1: "10 ns", 2: "100 ns", 3: "1 us", 4: "10 us", 5: "100 us", 6: "1 ms", 7: "10 ms", 8: "100 ms", 9: "1 s"}.get(d, f"1e{d}")
        svg.append(f'<line x1="{ox + m}" x2="{ox + m + w}" y1="{y:.1f}" y2="{y:.1f}" stroke="#eee"/>')
        svg.append(f'<text x="{ox + m - 4}" y="{y + 4:.1f}" text-anchor="end">{label}</text>')
    for d in range(math.ceil(x0), math.floor(x1) + 1):
        x = X(10 ** d)
        svg.append(f'<text x="{x:.1f}" y="{oy + 20 + h + 14}" text-anchor="middle">{10 ** d:g}</text>')
    svg.append(f'<text x="{ox + m + w / 2}" y="{oy + 20 + h + 28}" text-anchor="middle">{xlabel}</text>')
    # Reference slopes from pixola's first point, cut at the panel's edges.
    svg.append(f'<clipPath id="panel{i}"><rect x="{ox + m}" y="{oy + 20}" width="{w}" height="{h}"/></clipPath>')
    if ours:
        (ax, at) = ours[0]
        bx = max(xs)
        for f in (lambda n: n, lambda n: n * math.log2(max(n, 2))):
            tb = at * f(bx) / f(ax)
            svg.append(f'<line x1="{X(ax):.1f}" y1="{Y(at):.1f}" x2="{X(bx):.1f}" y2="{Y(tb):.1f}" '
                       f'stroke="#bbb" stroke-dasharray="4 3" clip-path="url(#panel{i})"/>')
    for series, colour in ((best, "#e08020"), (ours, "#2060c0")):
        if series:
            path = " ".join(f"{X(x):.1f},{Y(t):.1f}" for x, t in series if x > 0)
            svg.append(f'<polyline points="{path}" fill="none" stroke="{colour}" stroke-width="2"/>')
            svg.extend(f'<circle cx="{X(x):.1f}" cy="{Y(t):.1f}" r="2.5" fill="{colour}"/>' for x, t in series if x > 0)
    svg.append(f'<text x="{ox + m + w}" y="{oy + 14}" text-anchor="end" fill="#e08020">{who}</text>')
svg.append("</svg>")
open(os.path.join(out, "growth.svg"), "w").write("\n".join(svg) + "\n")
PY
if [ "$docs" -eq 1 ]; then
    cp "$build/bench/growth.svg" "$root/docs/growth.svg"
fi
