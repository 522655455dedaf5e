#!/usr/bin/env python3
"""Runs the benchmark program with repetitions and prints the table: one row
per operation with its median time, pixels per second, the ratios against
one memset and one memcpy of the frame buffer and against the best peer
doing the same work, and whether its goal is met.

    bench/table.py BUILD [--repetitions N] [--filter REGEX] [--docs]

BUILD is a build folder configured with -DPIXOLA_BENCH=ON (Release).
Each row runs in a process of its own with its peers and the memory rows
(so a case that crashes loses only its row); their JSON results are kept
in BUILD/bench/runs/, the table in BUILD/bench/table.md and the plot's
rows in BUILD/bench/ratios.tsv. --filter keeps the rows whose case matches;
MINTIME=seconds sets the least time of one repetition (0.1). --docs also
writes docs/performance.md (between its table markers) and the plot
docs/performance.png.
"""

import argparse
import json
import math
import os
import re
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCREEN = 64000
MEMORY = ["memset_frame", "memcpy_frame"]
# The cases the growth plot reads (bench/growth.sh) are left out of the table.
GROWTH_ONLY = ("lines/", "flood_box", "flood_corridor", "loadpcx_runs", "spans", "stretch/", "rows_floor")
LINE_LENGTHS = (2, 4, 8, 16, 32, 64, 128, 200, 319)
SPAN_COUNTS = (16, 200, 1000, 4000, 32000)
SPAN_ORDERS = ("sorted", "reversed", "shuffled")
SEEDS = ("(0, 0)", "(160, 100)", "(0, 198)", "(160, 199)")


def fan_pixels():
    return sum(max(319 - 3 * k, 199) + 1 for k in range(100))


def ellipse_area(a, b):
    return sum(2 * int(a * math.sqrt(1 - (y / b) ** 2)) + 1 for y in range(-b, b + 1))


def flood_rows(label, case, pixels, seeds, peer_picture):
    """One row a seed of a fill, against the peer's flood fill of the same picture."""
    return [(f"{label} from {SEEDS[k]}", f"{case}/seed:{k}", pixels, [f"peer_allegro_flood/{peer_picture}/seed:{k}"],
             ("peer", 0.5)) for k in range(seeds)]


# label, case, pixels per operation, peers doing the same work, goal.
# Goals: ("memset", k): at most k memsets; ("peer", k): at most k x the best
# peer; ("floor", k, case): at most k x the floor case; ("us", t) / ("ms", t):
# under t of time; ("cpums", t): under t ms of CPU; ("speed", k): a virtual
# second in at most 1/k of a real one.
ROWS = [
    ("memset of the frame", "memset_frame", SCREEN, [], None),
    ("memcpy of the frame", "memcpy_frame", SCREEN, [], None),
    ("plot, whole screen", "plotscreen", SCREEN, ["peer_putpixel"], ("peer", 1.0)),
    ("drawline fan, mode 0", "linefan/0", fan_pixels(), ["peer_line_fan/mode:0", "peer_gfx_fan"], ("peer", 0.5)),
    ("drawline fan, mode 3", "linefan/3", fan_pixels(), ["peer_line_fan/mode:1"], ("peer", 0.5)),
    *[(f"drawline 32 x length {n}", f"lines/length:{n}", 32 * n,
       [f"peer_allegro_lines/length:{n}", f"peer_gfx_lines/length:{n}"], ("peer", 0.5)) for n in LINE_LENGTHS],
    ("drawline rows, mode 0", "rows/0", SCREEN, ["peer_hline/mode:0", "peer_sdl_fillrows", "rows_floor"],
     ("floor", 1.2, "rows_floor")),
    ("drawline rows, mode 3", "rows/3", SCREEN, ["peer_hline/mode:1"], ("peer", 1.0)),
    ("drawline rows, mode 8", "rows/8", SCREEN, ["peer_rectfill/solid_pattern8"], ("peer", 1.0)),
    ("rectangle, mode 0", "BM_rectangle_fill/mode:0", SCREEN, ["peer_rectfill/solid", "peer_sdl_fillrect"],
     ("memset", 1.5)),
    *[(f"rectangle, mode {m}", f"BM_rectangle_fill/mode:{m}", SCREEN, [f"peer_rectfill/{peer}"], ("peer", 1.0))
      for m, peer in ((3, "xor"), (8, "solid_pattern8"), (16, "copy_pattern8"), (24, "copy_pattern16"))],
    ("putimage 1000 x, mode 0", "sprites/0", 256000, ["peer_sprites/blit"], ("peer", 1.0)),
    ("putimage 1000 x, mode 3", "sprites/3", 256000, [], None),
    ("putimage 1000 x, mode 4", "sprites/4", 256000, ["peer_sprites/draw_sprite"], ("peer", 0.5)),
    ("putimage 1000 x, mode 4, SDL's blits", "sprites/4", 256000, ["peer_sdl_sprites/colorkey", "peer_sdl_sprites/rle"],
     ("peer", 0.5)),
    *[(f"stretchimage {label}", f"stretch/source:{n}", pixels,
       [f"peer_allegro_stretch/source:{n}", f"peer_sdl_stretch/source:{n}"], ("peer", 0.5))
      for label, n, pixels in (("16 x 16 to screen", 16, SCREEN), ("160 x 100 to screen", 160, SCREEN),
                               ("320 x 200 to 160 x 100", 0, 16000))],
    ("stretchimage 320 x 200 to 160 x 100, against enlarging 16 x 16 to it", "stretch_half/source:320", 16000,
     ["stretch_half/source:16"], ("peer", 1.0)),
    ("gchar 40, 1 x 1", "textline/1", 40 * 64, ["peer_textout"], ("peer", 1.0)),
    ("gchar 40, 3 x 3", "textline/3", 40 * 576, [], None),
    ("gprt 40", "BM_gprt_line", 40 * 64, ["peer_textout"], ("peer", 1.0)),
    ("fillspans flat", "fillscreen/flat", SCREEN, ["peer_rectfill/solid", "peer_sdl_fillrect"], ("memset", 1.5)),
    *[(f"fillspans {n} spans, {order}", f"spans/n:{n}/order:{o}", 0, [f"spans_floor/n:{n}/order:{o}"],
       ("floor", 1.2, f"spans_floor/n:{n}/order:{o}")) for o, order in enumerate(SPAN_ORDERS) for n in SPAN_COUNTS],
    ("fillspans vertical", "fillscreen/vertical", SCREEN, [], None),
    ("fillspans sky, dithered", "fillscreen/vertical_dithered", SCREEN, [], None),
    ("fillspans horizontal", "fillscreen/horizontal", SCREEN, [], None),
    ("fillspans radial", "fillscreen/radial", SCREEN, [], None),
    ("fillellipse 90 x 60", "fillellipse_flat", ellipse_area(90, 60), ["peer_ellipsefill"], ("peer", 0.5)),
    ("ellipse 90 x 60", "ellipse_outline", 2 * (90 + 60) * 2, ["peer_ellipse"], ("peer", 1.0)),
    ("fillellipse far off the screen, flat", "fillellipse_faroff/mode:0", 0, [], None),
    ("fillellipse far off the screen, gradient", "fillellipse_faroff/mode:-1", 0, [], None),
    ("polyfill's fill, the 200-vertex star", "polyfill_star", 26200, ["peer_polygon_star"], ("peer", 0.5)),
    ("polyoutline, the 200-vertex star", "polyoutline_star", 0, ["polyoutline_star_floor"],
     ("floor", 1.2, "polyoutline_star_floor")),
    ("roundrectangle filled", "roundrectangle_filled", 280 * 160, [], None),
    *flood_rows("floodfill, empty", "flood/blank", SCREEN, 4, "blank"),
    *flood_rows("floodfill, checker", "flood/checker", SCREEN - 16000, 3, "checker"),
    *flood_rows("floodfill, maze", "flood/maze", 32000, 3, "maze"),
    *flood_rows("floodfill, pillars", "flood/pillars", 48000, 3, "pillars"),
    *flood_rows("borderfill, maze", "border", 32000, 3, "maze"),
    ("loadpcx, memory", "loadpcx_game_memory", SCREEN, ["peer_load_pcx_memory", "peer_sdlimage_pcx_memory"],
     ("peer", 0.5)),
    ("loadpcx, file", "loadpcx_game_file", SCREEN, ["peer_load_pcx_file"], ("peer", 0.5)),
    ("loadpcx, the picture as Allegro writes it, memory", "loadpcx_peerpicture_memory", SCREEN,
     ["peer_load_pcx_own_memory"], ("peer", 0.4)),
    ("loadpcx short runs, memory", "loadpcx_shortrun_memory", SCREEN,
     ["peer_load_pcx_shortrun_memory", "peer_sdlimage_pcx_shortrun_memory"], ("peer", 0.5)),
    ("loadpcx short runs, file", "loadpcx_shortrun_file", SCREEN, ["peer_load_pcx_shortrun_file"], ("peer", 0.5)),
    ("savepcx, memory", "savepcx_game_memory", SCREEN, ["peer_save_pcx_memory"], ("peer", 0.5)),
    ("savepcx short runs, memory", "savepcx_shortrun_memory", SCREEN, ["peer_save_pcx_shortrun_memory"], ("peer", 0.5)),
    ("savepcx, file", "savepcx_game_file", SCREEN, ["peer_save_pcx_file"], ("peer", 0.5)),
    *[(f"fillspans 32000 spans, {SPAN_ORDERS[o]}, beside a plain sort-and-paint", f"spans/n:32000/order:{o}", 32000,
       [f"spans_plainsort/n:32000/order:{o}"], ("peer", 1.0)) for o in (1, 2)],
    ("present a frame, conversion", "present_convert", SCREEN, [], ("ms", 0.5)),
    ("present a frame, software renderer 960 x 720", "present_software", SCREEN, [], ("cpums", 2)),
    *[(f"present a frame, our pass to 960 x 720, {f}", f"present_window/{f}", 960 * 720, [], ("ms", limit))
      for f, limit in (("sharp", 0.5), ("nearest", 0.5), ("linear", 1))],
    *[(f"the audio device opened again to its first call, {d}", f"audio_reopen/{d}/iterations:40/manual_time",
       0, [], ("ms", 5))
      for d in ("dummy", "disk")],
    ("round loop, one pass", "game_roundpass", 0, [], ("us", 20)),
    ("headless round", "game_headless_round/real_time", 0, [], ("speed", 200)),
]

# Names of at most 15 characters for the plot.
SHORT = {
    "memset_frame": "memset", "memcpy_frame": "memcpy", "plotscreen": "plot",
    "linefan/0": "line fan m0", "linefan/3": "line fan m3", "rows/0": "line rows m0",
    "rows/3": "line rows m3", "rows/8": "line rows m8", "sprites/0": "putimage m0",
    "sprites/3": "putimage m3", "sprites/4": "putimage m4", "stretch_fullscreen": "stretchimage",
    "textline/1": "gchar 1x1", "textline/3": "gchar 3x3", "BM_gprt_line": "gprt",
    "fillscreen/flat": "spans flat", "fillscreen/vertical": "spans vertical",
    "fillscreen/vertical_dithered": "spans sky dith", "fillscreen/horizontal": "spans horiz",
    "fillscreen/radial": "spans radial", "fillellipse_flat": "fillellipse",
    "polyfill_star": "polyfill star", "polyoutline_star": "polyline star",
    "ellipse_outline": "ellipse", "roundrectangle_filled": "roundrectangle",
    "fillof/floodfill_blank": "flood empty", "fillof/floodfill_checker": "flood checker",
    "fillof/floodfill_maze": "flood maze", "fillof/borderfill_maze": "border maze",
    "loadpcx_game_memory": "loadpcx mem", "loadpcx_game_file": "loadpcx file",
    "savepcx_game_memory": "savepcx mem", "savepcx_game_file": "savepcx file",
    "present_convert": "present", "game_roundpass": "round pass",
    "game_headless_round/real_time": "headless round",
    "stretch/source:16": "stretch 16", "stretch/source:160": "stretch 160", "stretch/source:0": "stretch shrink",
    "loadpcx_shortrun_memory": "loadpcx short m", "loadpcx_shortrun_file": "loadpcx short f",
    "savepcx_shortrun_memory": "savepcx short m", "present_software": "present render",
    "present_window/sharp": "present sharp", "present_window/nearest": "present nearest",
    "present_window/linear": "present linear", "audio_reopen/dummy/iterations:40/manual_time": "reopen dummy",
    "audio_reopen/disk/iterations:40/manual_time": "reopen disk",
    "stretch_half/source:320": "shrink vs grow",
    **{f"BM_rectangle_fill/mode:{m}": f"rectangle m{m}" for m in (0, 3, 8, 16, 24)},
    **{f"lines/length:{n}": f"line x32 L{n}" for n in LINE_LENGTHS},
    **{f"spans/n:{n}/order:{o}": f"spans {n} {'srx'[o]}" for n in SPAN_COUNTS for o in range(3)},
    **{f"flood/{p}/seed:{k}": f"flood {p[:5]} s{k}" for p in ("blank", "checker", "maze", "pillars") for k in range(4)},
    **{f"border/seed:{k}": f"border maze s{k}" for k in range(3)},
}


def case_pattern(group):
    """The benchmark filter matching exactly the cases of group. The
    benchmark library's expressions take no escapes of plain characters such
    as "-", which re.escape makes."""
    return "^(" + "|".join(re.sub(r"([.^$*+?()\[\]{}|\\])", r"\\\1", c) for c in group) + ")$"


def measure(program, runs, group, tag, reps, mintime):
    """Runs the cases of one row together, repetitions interleaved at random,
    so that the row, its peers and the memory limit share the same moments.
    The medians by case and the run's context, or (None, None) when the
    program did not finish."""
    jsonfile = os.path.join(runs, f"{tag}.json")
    done = subprocess.run([program, f"--benchmark_filter={case_pattern(group)}", f"--benchmark_repetitions={reps}",
                           f"--benchmark_min_time={mintime}", "--benchmark_enable_random_interleaving=true",
                           "--benchmark_report_aggregates_only=true", f"--benchmark_out={jsonfile}",
                           "--benchmark_out_format=json"], capture_output=True, text=True)
    if done.returncode != 0:
        with open(os.path.join(runs, f"{tag}.err"), "w") as err:
            err.write(done.stderr)
        return None, None
    with open(jsonfile) as f:
        data = json.load(f)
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
    return found, data["context"]


def show_time(ns):
    for unit, k in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= k:
            return f"{ns / k:.3g} {unit}"
    return f"{ns:.3g} ns"


def show_rate(n):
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
        return f"< {k} ms CPU", cpu < k * 1e6, f" ({show_time(cpu)} CPU)"
    if kind == "memset" and memset:
        return f"<= {k} x memset", t <= k * memset, ""
    if kind == "peer" and best:
        return f"<= {k} x peer", t <= k * best[0], ""
    if kind == "us":
        cpu = res[case]["cpu"]
        return f"< {k} us CPU", cpu < k * 1e3, f" ({show_time(cpu)} CPU)"
    if kind == "ms":
        return f"< {k} ms", t < k * 1e6, ""
    if kind == "speed":
        vsec = res[case]["counters"].get("virtual_s", 0)
        speed = vsec * 1e9 / t if t and vsec else 0
        note = f" ({speed:.0f} x real time, {show_time(t / vsec)} per virtual s)" if vsec else ""
        return f">= {k} x real time", speed >= k, note
    return "", None, ""


def chosen_rows(listed, filt):
    """The table's rows, then a bare row for each case of the program that no
    row names (new ones, or extra variants); only those matching filt."""
    known = {r[1] for r in ROWS} | {p for r in ROWS for p in r[3]}
    rows = ROWS + [(n, n, 0, [], None) for n in listed
                   if n not in known and not n.startswith("peer_") and not n.startswith(GROWTH_ONLY)]
    return [r for r in rows if re.search(filt, r[1])] if filt else rows


def table_row(row, present, res):
    """The row's line of the table and its line of the plot (None without a
    memset to compare with); present are the row's peers the program has."""
    label, case, pixels, peers, goal = row
    t = res[case]["real"]
    memset = res.get("memset_frame", {}).get("real")
    memcpy = res.get("memcpy_frame", {}).get("real")
    # A row judged against its memset floor names the floor among its
    # peers; it is shown in the note, not as a peer.
    floor_case = goal[2] if goal and goal[0] == "floor" else None
    timed = [(res[p]["real"], p) for p in present if p in res and not res[p].get("error") and p != floor_case]
    best = min(timed) if timed else None
    if best:
        peer_cell = best[1].removeprefix("peer_")
    elif floor_case and floor_case in res:
        peer_cell = "memset floor only"
    else:
        peer_cell = ("failed: " + ", ".join(peers)) if peers else "no equivalent"
    goal_text, met, note = verdict(goal, case, t, memset, best, res) if goal else ("", None, "")
    met_cell = "" if met is None else ("yes" if met else "**no**")
    pixel_rate = show_rate(pixels * 1e9 / t) if pixels else "-"
    line = (f"| {label}{note} | {show_time(t)} | {pixel_rate} | {ratio(t, memset)} | {ratio(t, memcpy)} "
            f"| {peer_cell} | {ratio(t, best[0]) if best else '-'} | {goal_text} | {met_cell} |")
    if not memset:
        return line, None
    mark = "-" if met is None else ("ok" if met else "miss")
    peer_ratio = f"{best[0] / memset:.4g}" if best else "-"
    return line, f"{SHORT.get(case, case)[:15]}\t{t / memset:.4g}\t{peer_ratio}\t{mark}"


def make_table(program, out, reps, mintime, filt):
    """Measures every chosen row and writes BUILD/bench/table.md and
    ratios.tsv; the table's lines."""
    listed = subprocess.run([program, "--benchmark_list_tests"], capture_output=True, text=True,
                            check=True).stdout.split()
    runs = os.path.join(out, "runs")
    shutil.rmtree(runs, ignore_errors=True)
    os.makedirs(runs)
    rows = chosen_rows(listed, filt)
    lines = ["| operation | time/op | pixels/s | x memset | x memcpy | best peer | x peer | goal | met |",
             "|---|---|---|---|---|---|---|---|---|"]
    tsv, crashed, context = [], [], {}
    for n, row in enumerate(rows):
        label, case, peers = row[0], row[1], row[3]
        if case not in listed:
            lines.append(f"| {label} | not built | | | | | | | |")
            continue
        print(f"[{n + 1}/{len(rows)}] {label}", file=sys.stderr)
        present = [p for p in peers if p in listed]
        res, ctx = measure(program, runs, list(dict.fromkeys([case] + present + MEMORY)), str(n), reps, mintime)
        context = ctx or context
        if res is None or case not in res:
            crashed.append(case)
            lines.append(f"| {label} | crashed | | | | | | | |")
            continue
        if res[case].get("error"):
            lines.append(f"| {label} | failed: {res[case]['error']} | | | | | | | |")
            continue
        line, plot_line = table_row(row, present, res)
        lines.append(line)
        if plot_line:
            tsv.append(plot_line)
    lines.append("")
    lines.append(f"Medians of {reps} repetitions (at least {mintime} s each). Each row ran in its own process "
                 f"together with its peers and the memset and memcpy rows, their repetitions interleaved at "
                 f"random, so every ratio compares times taken at the same moments. {context.get('date', '')}; "
                 f"{context.get('num_cpus', '?')} CPUs at {context.get('mhz_per_cpu', '?')} MHz.")
    if crashed:
        lines.append("")
        lines.append("Crashed (the program's error output is in BUILD/bench/runs/*.err): " + ", ".join(crashed) + ".")
    with open(os.path.join(out, "table.md"), "w") as f:
        f.write("\n".join(lines) + "\n")
    with open(os.path.join(out, "ratios.tsv"), "w") as f:
        f.write("\n".join(tsv) + "\n")
    return lines


def lscpu_field(text, name):
    found = re.search(rf"^{re.escape(name)}: *(.*)$", text, re.MULTILINE)
    return found.group(1) if found else ""


def machine():
    """The processor, its cores and the system, for the notes."""
    cpu = subprocess.run(["lscpu"], capture_output=True, text=True).stdout
    system = subprocess.run(["uname", "-sr"], capture_output=True, text=True).stdout.strip()
    return (f"{lscpu_field(cpu, 'Model name')}, {lscpu_field(cpu, 'Core(s) per socket')} cores per socket, "
            f"{len(os.sched_getaffinity(0))} CPUs online, {system}")


def splice(doc, marker, body):
    """Puts body between doc's <!-- marker --> and <!-- /marker -->; the notes
    around them stay. A missing file starts as a bare page with the markers."""
    if not os.path.exists(doc):
        with open(doc, "w") as f:
            f.write(f"# Performance\n\n<!-- {marker} -->\n<!-- /{marker} -->\n")
    with open(doc) as f:
        text = f.read()
    head, rest = text.split(f"<!-- {marker} -->", 1)
    _, tail = rest.split(f"<!-- /{marker} -->", 1)
    with open(doc, "w") as f:
        f.write(f"{head}<!-- {marker} -->\n{body}<!-- /{marker} -->{tail}")


def write_docs(build, out):
    """The plot docs/performance.png, and the machine and the table in
    docs/performance.md."""
    subprocess.run([os.path.join(build, "bench", "perfplot"), os.path.join(out, "ratios.tsv"),
                    os.path.join(ROOT, "docs", "performance.png")], check=True)
    with open(os.path.join(out, "table.md")) as f:
        table = f.read()
    splice(os.path.join(ROOT, "docs", "performance.md"), "table", f"Machine: {machine()}.\n\n{table}")


def main(argv):
    parser = argparse.ArgumentParser(prog="bench/table.py", allow_abbrev=False,
                                     description="Prints the benchmark table of BUILD "
                                                 "(configured with -DPIXOLA_BENCH=ON).")
    parser.add_argument("build")
    parser.add_argument("--repetitions", type=int, default=5)
    parser.add_argument("--filter", default="")
    parser.add_argument("--docs", action="store_true")
    args = parser.parse_args(argv)
    build = os.path.abspath(args.build)
    program = os.path.join(build, "bench", "pixola_bench")
    if not os.access(program, os.X_OK):
        print(f"table.py: {program} not built (configure with -DPIXOLA_BENCH=ON)", file=sys.stderr)
        return 1
    out = os.path.join(build, "bench")
    lines = make_table(program, out, args.repetitions, os.environ.get("MINTIME", "0.1"), args.filter)
    print("\n".join(lines))
    if args.docs:
        write_docs(build, out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
