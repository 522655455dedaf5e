#!/usr/bin/env python3
"""A soup of random headless sessions of the game and the workbench: each a
script of random commands (keys, typed names, pointer moves and buttons,
the game port, shots, waits from none to a day, now and then a bad line or
a close) in a folder of its own that holds what a careless or hostile user
leaves about (a pipe, a folder, a device, links to a picture, to nothing
and round in a loop, a file that is no picture). Every session must end
within --limit seconds with status 0 to 3 (2 after a bad line or a refused
shot, 3 a stall), the trace ending in its exit event, nothing on standard error that
a sanitizer writes, and the folder's pipe, links and folder as they were.
Status 1 from the workbench is a session a failed command ended.

Usage: bench/soup.py [--build build] [--sessions 1000] [--seconds 0]
                     [--jobs 6] [--seed 1] [--limit 10]
--sessions is per program; --seconds, when given, stops starting sessions
after that long. The suite runs it briefly; --sessions 100000 on demand.
"""
import argparse
import concurrent.futures
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
PICTURE = os.path.join(HERE, "..", "tests", "workbench", "data", "scene.pcx")

NAMES = ["pic.pcx", "new.pcx", "pipe.pcx", "dir.pcx", "link.pcx", "dangling.pcx", "loop.pcx", "bad.pcx",
         "zero.pcx", "no/x.bas", "x.bas", "pipe.bas", "link.png", "dir.pcx/x.pcx", "a.png", "shot.bin", "s.png"]
KEYS = ["space", "enter", "esc", "backspace", "tab", "left", "right", "up", "down", "home", "end", "pgup",
        "pgdn", "ins", "del", "f1", "f2", "f5", "f10", "shift+f1", "ctrl+f1", "ctrl+left", "ctrl+right", "ctrl+end"]
GAMEKEYS = list("0123456789jmqxyn") + ["space", "enter", "esc"]
BENCHKEYS = list("brelhcpakftovidsgmwxnzqy?") + [f"ctrl+{c}" for c in "sweozyna"] + ["esc", "enter", "f1", "tab"]
BADLINES = ["jump", "wait -1", "wait 86400001", "key nosuch", "buttons 9", "shot x.jpg", "mouse 1"]


def hostile_folder(work):
    """The folder a session runs in, with what it must leave as it found."""
    os.mkdir(os.path.join(work, "dir.pcx"))
    os.mkfifo(os.path.join(work, "pipe.pcx"))
    os.mkfifo(os.path.join(work, "pipe.bas"))
    shutil.copy(PICTURE, os.path.join(work, "real.pcx"))
    os.symlink("real.pcx", os.path.join(work, "link.pcx"))
    os.symlink("nowhere.pcx", os.path.join(work, "dangling.pcx"))
    os.symlink("loop.pcx", os.path.join(work, "loop.pcx"))
    os.symlink("/dev/zero", os.path.join(work, "zero.pcx"))
    os.symlink("real.png", os.path.join(work, "link.png"))
    with open(os.path.join(work, "real.png"), "w") as f:
        f.write("old")
    with open(os.path.join(work, "bad.pcx"), "w") as f:
        f.write("not a picture")
    shutil.copy(PICTURE, os.path.join(work, "pic.pcx"))


def intact(work):
    """What of the hostile folder changed kind, as a list of strings."""
    j = lambda n: os.path.join(work, n)
    wrong = []
    for name, test in [("dir.pcx", os.path.isdir), ("pipe.pcx", is_fifo), ("pipe.bas", is_fifo),
                       ("link.pcx", os.path.islink), ("dangling.pcx", os.path.islink),
                       ("loop.pcx", os.path.islink), ("zero.pcx", os.path.islink), ("link.png", os.path.islink)]:
        if not test(j(name)):
            wrong.append(f"{name} changed kind")
    if os.path.lexists(j("nowhere.pcx")):
        wrong.append("a file was made through the broken link")
    return wrong


def is_fifo(p):
    import stat
    try:
        return stat.S_ISFIFO(os.lstat(p).st_mode)
    except OSError:
        return False


def wait(rng):
    r = rng.random()
    if r < 0.6:
        return f"wait {rng.randint(0, 200)}"
    if r < 0.95:
        return f"wait {rng.randint(200, 5000)}"
    # Up to an hour: a program that animates all through a day's wait (a
    # palette cycle) takes some 12 s, the poll point comparing the picture
    # at every frame; one that only waits costs the same for any wait.
    return f"wait {rng.choice([60000, 600000, 3600000])}"


def command(rng, keys):
    r = rng.random()
    if r < 0.25:
        return f"key {rng.choice(keys)}"
    if r < 0.30:
        return f"key {rng.choice(KEYS)}"
    if r < 0.36:
        return "type " + rng.choice(NAMES + ["y", "n", "Sky", "".join(rng.choice("abc./") for _ in range(5))])
    if r < 0.55:
        return f"mouse {rng.randint(-10, 330)} {rng.randint(-10, 210)}"
    if r < 0.70:
        return f"buttons {rng.randint(0, 7)}"
    if r < 0.74:
        return f"joy {rng.randint(0, 400)} {rng.randint(0, 400)}"
    if r < 0.77:
        return f"joybuttons {rng.randint(0, 1)} {rng.randint(0, 1)}"
    if r < 0.79:
        return "shot " + rng.choice(["s.png", "shot.bin", "pipe.pcx", "dir.pcx", "link.png", "dangling.pcx",
                                     "no/s.png", "zero.pcx"])
    if r < 0.795:
        return "close"
    return wait(rng)


def script(rng, keys):
    lines = []
    for _ in range(rng.randint(1, 80)):
        lines.append(command(rng, keys))
        if rng.random() < 0.5:
            lines.append(wait(rng))
    if rng.random() < 0.03:
        lines.insert(rng.randrange(len(lines) + 1), rng.choice(BADLINES))
    if rng.random() < 0.1:
        lines.append("end")
    return "\n".join(lines) + "\n"


def session(build, which, seed, limit):
    rng = random.Random(seed * 2 + (which == "workbench"))
    program = os.path.join(os.path.abspath(build), "apps", "skyplink" if which == "game" else "pixola-workbench")
    text = script(rng, GAMEKEYS if which == "game" else BENCHKEYS)
    args = [program, "--headless", "--clock", str(seed % 86400), "--script", "s.txt"]
    if rng.random() < 0.1:
        args.append("--no-mouse")
    if which == "workbench" and rng.random() < 0.8:
        args.append(rng.choice(NAMES[:9]))
    with tempfile.TemporaryDirectory(prefix="soup-") as work:
        hostile_folder(work)
        with open(os.path.join(work, "s.txt"), "w") as f:
            f.write(text)
        start = time.monotonic()
        try:
            p = subprocess.run(args, cwd=work, capture_output=True, timeout=limit,
                               stdin=subprocess.DEVNULL)
        except subprocess.TimeoutExpired:
            return which, seed, [f"still running after {limit} s"], limit
        seconds = time.monotonic() - start
        problems = []
        # The game ends with 1 on its own (no mouse driver); a shot refused
        # or a bad line ends a run with 2.
        allowed = {0, 1, 2, 3} if which == "game" else {0, 2, 3}
        if p.returncode not in allowed:
            problems.append(f"status {p.returncode}")
        err = p.stderr.decode("utf-8", "replace")
        for sign in ("AddressSanitizer", "runtime error:", "LeakSanitizer", "terminate called"):
            if sign in err:
                problems.append("stderr: " + next(l for l in err.splitlines() if sign in l))
        lines = p.stdout.decode("utf-8", "replace").strip().splitlines()
        try:
            if not lines or json.loads(lines[-1]).get("ev") != "exit":
                problems.append("the trace does not end with its exit event")
        except ValueError:
            problems.append("the trace's last line is not JSON")
        problems += intact(work)
        return which, seed, problems, seconds


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default="build")
    ap.add_argument("--sessions", type=int, default=1000)
    ap.add_argument("--seconds", type=float, default=0)
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--limit", type=float, default=10)
    a = ap.parse_args()
    start = time.monotonic()
    stop = threading.Event()
    done = {"game": 0, "workbench": 0}
    slowest = {"game": 0.0, "workbench": 0.0}
    statuses = {}
    failures = []

    def one(job):
        if stop.is_set():
            return None
        if a.seconds and time.monotonic() - start > a.seconds:
            stop.set()
            return None
        return session(a.build, *job, a.limit)

    jobs = [(w, s) for s in range(a.seed, a.seed + a.sessions) for w in ("game", "workbench")]
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        for result in pool.map(one, jobs):
            if result is None:
                continue
            which, seed, problems, seconds = result
            done[which] += 1
            slowest[which] = max(slowest[which], seconds)
            if problems:
                failures.append(result)
                print(f"  {which} seed {seed}: " + "; ".join(problems), flush=True)
            if sum(done.values()) % 10000 == 0:
                print(f"  {done['game']} + {done['workbench']} sessions, {len(failures)} failed, "
                      f"{time.monotonic() - start:.0f} s", flush=True)
    took = time.monotonic() - start
    for which in ("game", "workbench"):
        print(f"{which}: {done[which]} sessions, slowest {slowest[which]:.2f} s")
    print(f"{len(failures)} failed, {took:.1f} s")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
