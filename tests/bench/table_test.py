#!/usr/bin/env python3
"""bench/table.py against a stand-in benchmark program with fixed medians: the
rows it judges, a row that crashes or fails, a case no row names and one the
program lacks."""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
BENCH = os.path.join(os.path.dirname(os.path.dirname(HERE)), "bench")
sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, BENCH)
import table  # noqa: E402

# The stand-in: lists its cases, and writes the medians of those the filter
# names (one crashes the run, one fails its own check).
STAND_IN = r'''#!/usr/bin/env python3
import json, re, sys
times = {"memset_frame": 1000, "memcpy_frame": 2000, "rows/0": 1100, "rows_floor": 1000,
         "peer_hline/mode:0": 500, "fillscreen/flat": 900, "plotscreen": 1, "extra_case": 3e6}
args = dict(a.split("=", 1) for a in sys.argv[1:] if "=" in a)
if "--benchmark_list_tests" in sys.argv:
    print("\n".join(times))
    sys.exit(0)
cases = [c.replace("\\", "") for c in args["--benchmark_filter"][2:-2].split("|")]
if "plotscreen" in cases:
    sys.exit("plotscreen: out of memory")
runs = [{"run_name": c, "aggregate_name": "median", "time_unit": "us", "real_time": times[c] / 1e3,
         "cpu_time": times[c] / 2e3} for c in cases]
if "fillscreen/flat" in cases:
    runs.append({"run_name": "fillscreen/flat", "error_occurred": True, "error_message": "wrong frame"})
json.dump({"context": {"date": "today", "num_cpus": 4, "mhz_per_cpu": 1000}, "benchmarks": runs},
          open(args["--benchmark_out"], "w"))
'''


class Table(unittest.TestCase):
    def test_the_filter_matches_each_case_whole(self):
        for group, pattern in [(["rows/0"], "^(rows/0)$"),
                               (["fillellipse_faroff/mode:-1", "a.b"], r"^(fillellipse_faroff/mode:-1|a\.b)$"),
                               (["x(1)+"], r"^(x\(1\)\+)$")]:
            self.assertEqual(table.case_pattern(group), pattern)

    def test_rows_from_a_program_with_fixed_medians(self):
        with tempfile.TemporaryDirectory() as build:
            os.mkdir(os.path.join(build, "bench"))
            program = os.path.join(build, "bench", "pixola_bench")
            with open(program, "w") as f:
                f.write(STAND_IN)
            os.chmod(program, 0o755)
            done = subprocess.run([sys.executable, os.path.join(BENCH, "table.py"), build, "--repetitions", "1",
                                   "--filter", "^(memset_frame|rows/[03]|plotscreen|fillscreen/flat|extra_case)$"],
                                  capture_output=True, text=True)
            self.assertEqual(done.returncode, 0, done.stderr)
            with open(os.path.join(build, "bench", "table.md")) as f:
                lines = f.read().splitlines()
            with open(os.path.join(build, "bench", "ratios.tsv")) as f:
                plot = f.read().splitlines()
        self.assertEqual(lines[2:8], [
            "| memset of the frame | 1 us | 64 G | 1.00 | 0.50 | no equivalent | - |  |  |",
            "| plot, whole screen | crashed | | | | | | | |",
            "| drawline rows, mode 0 (1.10 x floor) | 1.1 us | 58.2 G | 1.10 | 0.55 | hline/mode:0 | 2.20 "
            "| <= 1.2 x floor | yes |",
            "| drawline rows, mode 3 | not built | | | | | | | |",
            "| fillspans flat | failed: wrong frame | | | | | | | |",
            "| extra_case | 3 ms | - | 3000.00 | 1500.00 | no equivalent | - |  |  |",
        ])
        self.assertIn("Medians of 1 repetitions (at least 0.1 s each).", lines[9])
        self.assertTrue(lines[9].endswith(" today; 4 CPUs at 1000 MHz."), lines[9])
        self.assertEqual(lines[11], "Crashed (the program's error output is in BUILD/bench/runs/*.err): plotscreen.")
        self.assertEqual(plot, ["memset\t1\t-\t-", "line rows m0\t1.1\t0.5\tok", "extra_case\t3000\t-\t-"])


if __name__ == "__main__":
    unittest.main()
