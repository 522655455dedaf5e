#!/usr/bin/env python3
"""Soak run of the game without a window: random rounds of play, many in one
process and one round in each of many processes. Every run must end with
status 0 and an exit event last in its trace, and nothing may be written to
standard error (a sanitizer report would be). For the one long process the
resident memory is sampled while it plays and its growth is printed.

Usage: bench/soak.py [--program build/apps/skyplink] [--rounds 1000]
                     [--processes 1000] [--jobs 8] [--seed 1]
Run on demand (it is not part of the test suite); use a Release build for
the memory figures and an ASan build (./run asan builds build-asan) for the
sanitizer check.
"""
import argparse
import concurrent.futures
import json
import random
import subprocess
import sys
import tempfile
import time


def round_script(rng):
    """One round: aim and fire at random, then Esc, go on, and play again."""
    lines = []
    left = rng.randint(1000, 20000)
    while left > 0:
        step = rng.randint(20, 600)
        lines.append(f"mouse {rng.randint(-20, 340)} {rng.randint(150, 210)}")
        if rng.random() < 0.5:
            lines += ["buttons 1", f"wait {rng.randint(5, 80)}", "buttons 0"]
        lines.append(f"wait {step}")
        left -= step
    lines += ["key esc", "wait 4000", "buttons 1", "wait 100", "buttons 0", "wait 3000"]
    return lines


def game_script(rng, rounds):
    lines = ["wait 1500", f"key {rng.randint(0, 9)}", "wait 500", "key space", "wait 3000"]
    for _ in range(rounds):
        lines += round_script(rng)
        lines += ["buttons 1", "wait 100", "buttons 0", "wait 3000"]
    # Decline at the last prompt (a right click), then leave the end screen.
    lines += ["key esc", "wait 4000", "buttons 1", "wait 100", "buttons 0", "wait 3000",
              "buttons 2", "wait 100", "buttons 0", "wait 3000", "key enter", "wait 3000", "end"]
    return "\n".join(lines) + "\n"


def check(trace, err, status):
    """Problems of one finished run, as a list of strings."""
    problems = []
    if status != 0:
        problems.append(f"status {status}")
    if err.strip():
        problems.append("stderr: " + err.strip().splitlines()[0])
    last = trace.strip().splitlines()[-1] if trace.strip() else ""
    try:
        if json.loads(last).get("ev") != "exit":
            problems.append("the trace does not end with its exit event")
    except ValueError:
        problems.append("the trace's last line is not JSON")
    return problems


def rss_kb(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def one_long_process(program, rounds, seed):
    script = game_script(random.Random(seed), rounds)
    with tempfile.NamedTemporaryFile("w", suffix=".txt") as f, tempfile.TemporaryFile("w+") as out, \
            tempfile.TemporaryFile("w+") as err:
        f.write(script)
        f.flush()
        start = time.monotonic()
        p = subprocess.Popen([program, "--headless", "--clock", str(seed), "--script", f.name],
                             stdout=out, stderr=err, text=True)
        samples = []
        while p.poll() is None:
            kb = rss_kb(p.pid)
            if kb is not None:
                samples.append(kb)
            time.sleep(0.05)
        out.seek(0)
        err.seek(0)
        trace = out.read()
        problems = check(trace, err.read(), p.returncode)
        prompts = trace.count("Play again")
        return problems, prompts, samples, time.monotonic() - start


def short_process(program, seed):
    script = game_script(random.Random(seed), 1)
    p = subprocess.run([program, "--headless", "--clock", str(seed % 86400), "--script", "-"],
                       input=script, capture_output=True, text=True)
    return seed, check(p.stdout, p.stderr, p.returncode)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--program", default="build/apps/skyplink")
    ap.add_argument("--rounds", type=int, default=1000)
    ap.add_argument("--processes", type=int, default=1000)
    ap.add_argument("--jobs", type=int, default=8)
    ap.add_argument("--seed", type=int, default=1)
    a = ap.parse_args()
    failed = False

    if a.rounds > 0:
        problems, prompts, samples, seconds = one_long_process(a.program, a.rounds, a.seed)
        print(f"one process: {a.rounds} rounds scripted, {prompts} play-again prompts, {seconds:.1f} s")
        if samples:
            tenth = max(1, len(samples) // 10)
            early = max(samples[:tenth])
            late = max(samples[-tenth:])
            print(f"  RSS: first tenth peak {early} kB, last tenth peak {late} kB, peak {max(samples)} kB")
        for pr in problems:
            print("  problem:", pr)
        failed |= bool(problems)

    if a.processes > 0:
        bad = 0
        start = time.monotonic()
        with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
            for seed, problems in pool.map(lambda s: short_process(a.program, s),
                                           range(a.seed, a.seed + a.processes)):
                if problems:
                    bad += 1
                    print(f"  seed {seed}: " + "; ".join(problems))
        print(f"{a.processes} processes of one round: {bad} failed, {time.monotonic() - start:.1f} s")
        failed |= bad > 0
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
