#!/usr/bin/env bash
# Runs the benchmark program with repetitions and prints the table: one row
# per operation with its median time, pixels per second, the ratios against
# one memset and one memcpy of the frame buffer and against the best peer
# doing the same work, and whether its goal is met.
#
#   bench/table.sh BUILD [--repetitions N] [--filter REGEX] [--docs]
#
# BUILD is a build folder configured with -DPIXOLA_BENCH=ON (Release).
# Each row runs in a process of its own with its peers and the memory rows
# (so a case that crashes loses only its row); their JSON results are kept
# in BUILD/bench/runs/, the table in BUILD/bench/table.md and the plot's
# rows in BUILD/bench/ratios.tsv. --filter keeps the rows whose case matches;
# MINTIME=seconds sets the least time of one repetition (0.1). --docs also
# writes docs/performance.md (between its table markers) and the plot
# docs/performance.png.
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
export PROGRAM="$program" OUT="$out" REPS="$reps" FILTER="$filter" MINTIME="${MINTIME:-0.1}"
python3 - <<'PY'
import json, math, os, re, shutil, subprocess, sys

program, out, reps, filt, mintime = (os.environ[k] for k in ("PROGRAM", "OUT", "REPS", "FILTER", "MINTIME"))
listed = subprocess.run([program, "--benchmark_list_tests"], capture_output=True, text=True, check=True).stdout.split()
shutil.rmtree(os.path.join(out, "runs"), ignore_errors=True)
os.makedirs(os.path.join(out, "runs"))

def measure(group, tag):
    """Runs the cases of one row together, repetitions interleaved at random,
    so that the row, its peers and the memory limit share the same moments.
    The medians by case, or None when the program did not finish."""
    jsonfile = os.path.join(out, "runs", f"{tag}.json")
    # The benchmark library's expressions take no escapes of plain
    # characters such as "-", which re.escape makes.
    pattern = "^(" + "|".join(re.sub(r"([.^$*+?()\[\]{}|\\])", r"\\\1", c) for c in group) + ")$"
    done = subprocess.run([program, f"--benchmark_filter={pattern}", f"--benchmark_repetitions={reps}",
                           f"--benchmark_min_time={mintime}", "--benchmark_enable_random_interleaving=true",
                           "--benchmark_report_aggregates_only=true", f"--benchmark_out={jsonfile}",
                           "--benchmark_out_format=json"], capture_output=True, text=True)
    if done.returncode != 0:
        open(os.path.join(out, "runs", f"{tag}.err"), "w").write(done.stderr)
        return None
    data = json.load(open(jsonfile))
    found = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
        found[b["run_name"]] = {"real": b["real_time"] * scale, "cpu": b["cpu_time"] * scale,
                                "error": b.get("error_message") if b.get("error_occurred") else None,
                                "counters": b}
    # A case that fails its own check reports an error and no median.
    for b in data["benchmarks"]:
        if b.get("error_occurred"):
            found[b["run_name"]] = {"error": b.get("error_message", "failed")}
    measure.context = data["context"]
    return found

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
    ("drawline fan, mode 0", "linefan/0", fan(), ["peer_line_fan/mode:0", "peer_gfx_fan"], ("peer", 0.5)),
    ("drawline fan, mode 3", "linefan/3", fan(), ["peer_line_fan/mode:1"], ("peer", 0.5)),
    ("drawline 32 x length 2", "lines/length:2", 32 * 2, ["peer_allegro_lines/length:2", "peer_gfx_lines/length:2"], ("peer", 0.5)),
    ("drawline 32 x length 4", "lines/length:4", 32 * 4, ["peer_allegro_lines/length:4", "peer_gfx_lines/length:4"], ("peer", 0.5)),
    ("drawline 32 x length 8", "lines/length:8", 32 * 8, ["peer_allegro_lines/length:8", "peer_gfx_lines/length:8"], ("peer", 0.5)),
    ("drawline 32 x length 16", "lines/length:16", 32 * 16, ["peer_allegro_lines/length:16", "peer_gfx_lines/length:16"], ("peer", 0.5)),
    ("drawline 32 x length 32", "lines/length:32", 32 * 32, ["peer_allegro_lines/length:32", "peer_gfx_lines/length:32"], ("peer", 0.5)),
    ("drawline 32 x length 64", "lines/length:64", 32 * 64, ["peer_allegro_lines/length:64", "peer_gfx_lines/length:64"], ("peer", 0.5)),
    ("drawline 32 x length 128", "lines/length:128", 32 * 128, ["peer_allegro_lines/length:128", "peer_gfx_lines/length:128"], ("peer", 0.5)),
    ("drawline 32 x length 200", "lines/length:200", 32 * 200, ["peer_allegro_lines/length:200", "peer_gfx_lines/length:200"], ("peer", 0.5)),
    ("drawline 32 x length 319", "lines/length:319", 32 * 319, ["peer_allegro_lines/length:319", "peer_gfx_lines/length:319"], ("peer", 0.5)),
    ("drawline rows, mode 0", "rows/0", screen, ["peer_hline/mode:0", "peer_sdl_fillrows", "rows_floor"], ("floor", 1.2, "rows_floor")),
    ("drawline rows, mode 3", "rows/3", screen, ["peer_hline/mode:1"], ("peer", 1.0)),
    ("drawline rows, mode 8", "rows/8", screen, ["peer_rectfill/solid_pattern8"], ("peer", 1.0)),
    ("rectangle, mode 0", "BM_rectangle_fill/mode:0", screen, ["peer_rectfill/solid", "peer_sdl_fillrect"], ("memset", 1.5)),
    ("rectangle, mode 3", "BM_rectangle_fill/mode:3", screen, ["peer_rectfill/xor"], ("peer", 1.0)),
    ("rectangle, mode 8", "BM_rectangle_fill/mode:8", screen, ["peer_rectfill/solid_pattern8"], ("peer", 1.0)),
    ("rectangle, mode 16", "BM_rectangle_fill/mode:16", screen, ["peer_rectfill/copy_pattern8"], ("peer", 1.0)),
    ("rectangle, mode 24", "BM_rectangle_fill/mode:24", screen, ["peer_rectfill/copy_pattern16"], ("peer", 1.0)),
    ("putimage 1000 x, mode 0", "sprites/0", 256000, ["peer_sprites/blit"], ("peer", 1.0)),
    ("putimage 1000 x, mode 3", "sprites/3", 256000, [], None),
    ("putimage 1000 x, mode 4", "sprites/4", 256000, ["peer_sprites/draw_sprite"], ("peer", 0.5)),
    ("putimage 1000 x, mode 4, SDL's blits", "sprites/4", 256000, ["peer_sdl_sprites/colorkey", "peer_sdl_sprites/rle"], ("peer", 0.5)),
    ("stretchimage 16 x 16 to screen", "stretch/source:16", screen, ["peer_allegro_stretch/source:16", "peer_sdl_stretch/source:16"], ("peer", 0.5)),
    ("stretchimage 160 x 100 to screen", "stretch/source:160", screen, ["peer_allegro_stretch/source:160", "peer_sdl_stretch/source:160"], ("peer", 0.5)),
    ("stretchimage 320 x 200 to 160 x 100", "stretch/source:0", 16000, ["peer_allegro_stretch/source:0", "peer_sdl_stretch/source:0"], ("peer", 0.5)),
    ("stretchimage 320 x 200 to 160 x 100, against enlarging 16 x 16 to it", "stretch_half/source:320", 16000, ["stretch_half/source:16"], ("peer", 1.0)),
    ("gchar 40, 1 x 1", "textline/1", 40 * 64, ["peer_textout"], ("peer", 1.0)),
    ("gchar 40, 3 x 3", "textline/3", 40 * 576, [], None),
    ("gprt 40", "BM_gprt_line", 40 * 64, ["peer_textout"], ("peer", 1.0)),
    ("fillspans flat", "fillscreen/flat", screen, ["peer_rectfill/solid", "peer_sdl_fillrect"], ("memset", 1.5)),
    ("fillspans 16 spans, sorted", "spans/n:16/order:0", 0, ["spans_floor/n:16/order:0"], ("floor", 1.2, "spans_floor/n:16/order:0")),
    ("fillspans 200 spans, sorted", "spans/n:200/order:0", 0, ["spans_floor/n:200/order:0"], ("floor", 1.2, "spans_floor/n:200/order:0")),
    ("fillspans 1000 spans, sorted", "spans/n:1000/order:0", 0, ["spans_floor/n:1000/order:0"], ("floor", 1.2, "spans_floor/n:1000/order:0")),
    ("fillspans 4000 spans, sorted", "spans/n:4000/order:0", 0, ["spans_floor/n:4000/order:0"], ("floor", 1.2, "spans_floor/n:4000/order:0")),
    ("fillspans 32000 spans, sorted", "spans/n:32000/order:0", 0, ["spans_floor/n:32000/order:0"], ("floor", 1.2, "spans_floor/n:32000/order:0")),
    ("fillspans 16 spans, reversed", "spans/n:16/order:1", 0, ["spans_floor/n:16/order:1"], ("floor", 1.2, "spans_floor/n:16/order:1")),
    ("fillspans 200 spans, reversed", "spans/n:200/order:1", 0, ["spans_floor/n:200/order:1"], ("floor", 1.2, "spans_floor/n:200/order:1")),
    ("fillspans 1000 spans, reversed", "spans/n:1000/order:1", 0, ["spans_floor/n:1000/order:1"], ("floor", 1.2, "spans_floor/n:1000/order:1")),
    ("fillspans 4000 spans, reversed", "spans/n:4000/order:1", 0, ["spans_floor/n:4000/order:1"], ("floor", 1.2, "spans_floor/n:4000/order:1")),
    ("fillspans 32000 spans, reversed", "spans/n:32000/order:1", 0, ["spans_floor/n:32000/order:1"], ("floor", 1.2, "spans_floor/n:32000/order:1")),
    ("fillspans 16 spans, shuffled", "spans/n:16/order:2", 0, ["spans_floor/n:16/order:2"], ("floor", 1.2, "spans_floor/n:16/order:2")),
    ("fillspans 200 spans, shuffled", "spans/n:200/order:2", 0, ["spans_floor/n:200/order:2"], ("floor", 1.2, "spans_floor/n:200/order:2")),
    ("fillspans 1000 spans, shuffled", "spans/n:1000/order:2", 0, ["spans_floor/n:1000/order:2"], ("floor", 1.2, "spans_floor/n:1000/order:2")),
    ("fillspans 4000 spans, shuffled", "spans/n:4000/order:2", 0, ["spans_floor/n:4000/order:2"], ("floor", 1.2, "spans_floor/n:4000/order:2")),
    ("fillspans 32000 spans, shuffled", "spans/n:32000/order:2", 0, ["spans_floor/n:32000/order:2"], ("floor", 1.2, "spans_floor/n:32000/order:2")),
    ("fillspans vertical", "fillscreen/vertical", screen, [], None),
    ("fillspans sky, dithered", "fillscreen/vertical_dithered", screen, [], None),
    ("fillspans horizontal", "fillscreen/horizontal", screen, [], None),
    ("fillspans radial", "fillscreen/radial", screen, [], None),
    ("fillellipse 90 x 60", "fillellipse_flat", ellipsearea(90, 60), ["peer_ellipsefill"], ("peer", 1.0)),
    ("ellipse 90 x 60", "ellipse_outline", 2 * (90 + 60) * 2, ["peer_ellipse"], ("peer", 1.0)),
    ("fillellipse far off the screen, flat", "fillellipse_faroff/mode:0", 0, [], None),
    ("fillellipse far off the screen, gradient", "fillellipse_faroff/mode:-1", 0, [], None),
    ("roundrectangle filled", "roundrectangle_filled", 280 * 160, [], None),
    ("floodfill, empty from (0, 0)", "flood/blank/seed:0", screen, ["peer_allegro_flood/blank/seed:0"], ("peer", 0.5)),
    ("floodfill, empty from (160, 100)", "flood/blank/seed:1", screen, ["peer_allegro_flood/blank/seed:1"], ("peer", 0.5)),
    ("floodfill, empty from (0, 198)", "flood/blank/seed:2", screen, ["peer_allegro_flood/blank/seed:2"], ("peer", 0.5)),
    ("floodfill, empty from (160, 199)", "flood/blank/seed:3", screen, ["peer_allegro_flood/blank/seed:3"], ("peer", 0.5)),
    ("floodfill, checker from (0, 0)", "flood/checker/seed:0", screen - 16000, ["peer_allegro_flood/checker/seed:0"], ("peer", 0.5)),
    ("floodfill, checker from (160, 100)", "flood/checker/seed:1", screen - 16000, ["peer_allegro_flood/checker/seed:1"], ("peer", 0.5)),
    ("floodfill, checker from (0, 198)", "flood/checker/seed:2", screen - 16000, ["peer_allegro_flood/checker/seed:2"], ("peer", 0.5)),
    ("floodfill, maze from (0, 0)", "flood/maze/seed:0", 32000, ["peer_allegro_flood/maze/seed:0"], ("peer", 0.5)),
    ("floodfill, maze from (160, 100)", "flood/maze/seed:1", 32000, ["peer_allegro_flood/maze/seed:1"], ("peer", 0.5)),
    ("floodfill, maze from (0, 198)", "flood/maze/seed:2", 32000, ["peer_allegro_flood/maze/seed:2"], ("peer", 0.5)),
    ("floodfill, pillars from (0, 0)", "flood/pillars/seed:0", 48000, ["peer_allegro_flood/pillars/seed:0"], ("peer", 0.5)),
    ("floodfill, pillars from (160, 100)", "flood/pillars/seed:1", 48000, ["peer_allegro_flood/pillars/seed:1"], ("peer", 0.5)),
    ("floodfill, pillars from (0, 198)", "flood/pillars/seed:2", 48000, ["peer_allegro_flood/pillars/seed:2"], ("peer", 0.5)),
    ("borderfill, maze from (0, 0)", "border/seed:0", 32000, ["peer_allegro_flood/maze/seed:0"], ("peer", 0.5)),
    ("borderfill, maze from (160, 100)", "border/seed:1", 32000, ["peer_allegro_flood/maze/seed:1"], ("peer", 0.5)),
    ("borderfill, maze from (0, 198)", "border/seed:2", 32000, ["peer_allegro_flood/maze/seed:2"], ("peer", 0.5)),
    ("loadpcx, memory", "loadpcx_game_memory", screen, ["peer_load_pcx_memory", "peer_sdlimage_pcx_memory"], ("peer", 0.5)),
    ("loadpcx, file", "loadpcx_game_file", screen, ["peer_load_pcx_file"], ("peer", 0.5)),
    ("loadpcx, the picture as Allegro writes it, memory", "loadpcx_peerpicture_memory", screen, ["peer_load_pcx_own_memory"], ("peer", 0.4)),
    ("loadpcx short runs, memory", "loadpcx_shortrun_memory", screen, ["peer_load_pcx_shortrun_memory", "peer_sdlimage_pcx_shortrun_memory"], ("peer", 0.5)),
    ("loadpcx short runs, file", "loadpcx_shortrun_file", screen, ["peer_load_pcx_shortrun_file"], ("peer", 0.5)),
    ("savepcx, memory", "savepcx_game_memory", screen, ["peer_save_pcx_memory"], ("peer", 0.5)),
    ("savepcx short runs, memory", "savepcx_shortrun_memory", screen, ["peer_save_pcx_shortrun_memory"], ("peer", 0.5)),
    ("savepcx, file", "savepcx_game_file", screen, ["peer_save_pcx_file"], ("peer", 0.5)),
    ("fillspans 32000 spans, reversed, beside a plain sort-and-paint", "spans/n:32000/order:1", 32000, ["spans_plainsort/n:32000/order:1"], ("peer", 1.0)),
    ("fillspans 32000 spans, shuffled, beside a plain sort-and-paint", "spans/n:32000/order:2", 32000, ["spans_plainsort/n:32000/order:2"], ("peer", 1.0)),
    ("present a frame, conversion", "present_convert", screen, [], ("ms", 0.5)),
    ("present a frame, software renderer 960 x 720", "present_software", screen, [], ("cpums", 2)),
    ("present a frame, our pass to 960 x 720, sharp", "present_window/sharp", 960 * 720, [], ("ms", 0.5)),
    ("present a frame, our pass to 960 x 720, nearest", "present_window/nearest", 960 * 720, [], ("ms", 0.5)),
    ("present a frame, our pass to 960 x 720, linear", "present_window/linear", 960 * 720, [], ("ms", 1)),
    ("round loop, one pass", "game_roundpass", 0, [], ("us", 20)),
    ("headless round", "game_headless_round/real_time", 0, [], ("speed", 200)),
]
# Names of at most 15 characters for the plot.
short = {"memset_frame": "memset", "memcpy_frame": "memcpy", "plotscreen": "plot",
         "linefan/0": "line fan m0", "linefan/3": "line fan m3", "rows/0": "line rows m0",
         "rows/3": "line rows m3", "rows/8": "line rows m8", "sprites/0": "putimage m0",
         "sprites/3": "putimage m3", "sprites/4": "putimage m4", "stretch_fullscreen": "stretchimage",
         "textline/1": "gchar 1x1", "textline/3": "gchar 3x3", "BM_gprt_line": "gprt",
         "fillscreen/flat": "spans flat", "fillscreen/vertical": "spans vertical",
         "fillscreen/vertical_dithered": "spans sky dith", "fillscreen/horizontal": "spans horiz",
         "fillscreen/radial": "spans radial", "fillellipse_flat": "fillellipse",
         "ellipse_outline": "ellipse", "roundrectangle_filled": "roundrectangle",
         "fillof/floodfill_blank": "flood empty", "fillof/floodfill_checker": "flood checker",
         "fillof/floodfill_maze": "flood maze", "fillof/borderfill_maze": "border maze",
         "loadpcx_game_memory": "loadpcx mem", "loadpcx_game_file": "loadpcx file",
         "savepcx_game_memory": "savepcx mem", "savepcx_game_file": "savepcx file",
         "present_convert": "present", "game_roundpass": "round pass",
         "game_headless_round/real_time": "headless round"}
short.update({f"BM_rectangle_fill/mode:{m}": f"rectangle m{m}" for m in (0, 3, 8, 16, 24)})

short.update({f"lines/length:{n}": f"line x32 L{n}" for n in (2, 4, 8, 16, 32, 64, 128, 200, 319)})
short.update({f"spans/n:{n}/order:{o}": f"spans {n} {'srx'[o]}" for n in (16, 200, 1000, 4000, 32000) for o in range(3)})
short.update({f"flood/{p}/seed:{k}": f"flood {p[:5]} s{k}" for p in ("blank", "checker", "maze", "pillars") for k in range(4)})
short.update({f"border/seed:{k}": f"border maze s{k}" for k in range(3)})
short.update({"stretch/source:16": "stretch 16", "stretch/source:160": "stretch 160", "stretch/source:0": "stretch shrink",
              "loadpcx_shortrun_memory": "loadpcx short m", "loadpcx_shortrun_file": "loadpcx short f",
              "savepcx_shortrun_memory": "savepcx short m", "present_software": "present render",
              "present_window/sharp": "present sharp", "present_window/nearest": "present nearest",
              "present_window/linear": "present linear",
              "stretch_half/source:320": "shrink vs grow"})

known = {r[1] for r in rows} | {p for r in rows for p in r[3]}
# The cases the growth plot reads (bench/growth.sh) are left out of the table.
growthonly = ("lines/", "flood_box", "flood_corridor", "loadpcx_runs", "spans", "stretch/", "rows_floor")
# Cases of the program that no row names (new ones, or extra variants).
rows += [(n, n, 0, [], None) for n in listed
         if n not in known and not n.startswith("peer_") and not n.startswith(growthonly)]
memory = ["memset_frame", "memcpy_frame"]
if filt:
    rows = [r for r in rows if re.search(filt, r[1])]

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

def verdict(goal, case, t, memset, best, res):
    """The goal's text, whether it is met (None: cannot tell), and a note."""
    kind, k = goal[0], goal[1]
    if kind == "floor":
        floor = res.get(goal[2], {}).get("real")
        return (f"<= {k} x floor", t <= k * floor, f" ({t / floor:.2f} x floor)") if floor else ("", None, "")
    if kind == "cpums":
        cpu = res[case]["cpu"]
        return f"< {k} ms CPU", cpu < k * 1e6, f" ({showtime(cpu)} CPU)"
    if kind == "memset" and memset:
        return f"<= {k} x memset", t <= k * memset, ""
    if kind == "peer" and best:
        return f"<= {k} x peer", t <= k * best[0], ""
    if kind == "us":
        cpu = res[case]["cpu"]
        return f"< {k} us CPU", cpu < k * 1e3, f" ({showtime(cpu)} CPU)"
    if kind == "ms":
        return f"< {k} ms", t < k * 1e6, ""
    if kind == "speed":
        vsec = res[case]["counters"].get("virtual_s", 0)
        speed = vsec * 1e9 / t if t and vsec else 0
        note = f" ({speed:.0f} x real time, {showtime(t / vsec)} per virtual s)" if vsec else ""
        return f">= {k} x real time", speed >= k, note
    return "", None, ""

lines = ["| operation | time/op | pixels/s | x memset | x memcpy | best peer | x peer | goal | met |",
         "|---|---|---|---|---|---|---|---|---|"]
tsv, crashed = [], []
for n, (label, case, pixels, peers, goal) in enumerate(rows):
    if case not in listed:
        lines.append(f"| {label} | not built | | | | | | | |")
        continue
    print(f"[{n + 1}/{len(rows)}] {label}", file=sys.stderr)
    present = [p for p in peers if p in listed]
    res = measure(list(dict.fromkeys([case] + present + memory)), str(n))
    if res is None or case not in res:
        crashed.append(case)
        lines.append(f"| {label} | crashed | | | | | | | |")
        continue
    if res[case].get("error"):
        lines.append(f"| {label} | failed: {res[case]['error']} | | | | | | | |")
        continue
    t = res[case]["real"]
    memset = res.get("memset_frame", {}).get("real")
    memcpy = res.get("memcpy_frame", {}).get("real")
    # A row judged against its memset floor names the floor among its
    # peers; it is shown in the note, not as a peer.
    floorcase = goal[2] if goal and goal[0] == "floor" else None
    timed = [(res[p]["real"], p) for p in present if p in res and not res[p].get("error") and p != floorcase]
    best = min(timed) if timed else None
    if best:
        peercell = best[1].removeprefix("peer_")
    elif floorcase and floorcase in res:
        peercell = "memset floor only"
    else:
        peercell = ("failed: " + ", ".join(peers)) if peers else "no equivalent"
    goaltext, met, note = verdict(goal, case, t, memset, best, res) if goal else ("", None, "")
    metcell = "" if met is None else ("yes" if met else "**no**")
    pixrate = rate(pixels * 1e9 / t) if pixels else "-"
    lines.append(f"| {label}{note} | {showtime(t)} | {pixrate} | {ratio(t, memset)} | {ratio(t, memcpy)} "
                 f"| {peercell} | {ratio(t, best[0]) if best else '-'} | {goaltext} | {metcell} |")
    if memset:
        mark = "-" if met is None else ("ok" if met else "miss")
        peerratio = f"{best[0] / memset:.4g}" if best else "-"
        tsv.append(f"{short.get(case, case)[:15]}\t{t / memset:.4g}\t{peerratio}\t{mark}")

ctx = getattr(measure, "context", {})
lines.append("")
lines.append(f"Medians of {reps} repetitions (at least {mintime} s each). Each row ran in its own process "
             f"together with its peers and the memset and memcpy rows, their repetitions interleaved at "
             f"random, so every ratio compares times taken at the same moments. {ctx.get('date', '')}; "
             f"{ctx.get('num_cpus', '?')} CPUs at {ctx.get('mhz_per_cpu', '?')} MHz.")
if crashed:
    lines.append("")
    lines.append("Crashed (the program's error output is in BUILD/bench/runs/*.err): " + ", ".join(crashed) + ".")
open(os.path.join(out, "table.md"), "w").write("\n".join(lines) + "\n")
open(os.path.join(out, "ratios.tsv"), "w").write("\n".join(tsv) + "\n")
print("\n".join(lines))
PY

if [ "$docs" -eq 1 ]; then
    "$build/bench/perfplot" "$out/ratios.tsv" "$root/docs/performance.png"
    # The table and the machine go between the markers; the notes around them stay.
    doc="$root/docs/performance.md"
    [ -f "$doc" ] || printf '# Performance\n\n<!-- table -->\n<!-- /table -->\n' > "$doc"
    machine="$(lscpu | sed -n 's/^Model name: *//p' | head -1), $(lscpu | sed -n 's/^Core(s) per socket: *//p' | head -1) cores per socket, $(nproc) CPUs online, $(uname -sr)"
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
