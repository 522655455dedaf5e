#!/usr/bin/env python3
"""What the running programs cost while they wait and while they play: each
state is reached in the program's real window under an X server with
xdotool, then the process's CPU time (/proc/PID/stat) and its threads'
context switches (/proc/PID/task/*/status) are read over a window of time.

    running.py BUILD [--seconds S] [--runs N] [--states a,b] [--paths a,b] [--nosound]

Prints one row per state, renderer path and run: the share of one core, the
main thread's wake-ups a second (its voluntary context switches: each is a
sleep that ended) and the whole process's (the audio device's thread
included). Run under an X server (bench/running.sh starts Xvfb).
"""
import argparse, glob, os, subprocess, sys, time

# The renderer paths: SDL's pure CPU path (the window surface copied by
# XShm), SDL's software renderer as asked for alone (over a GL texture when
# the program leaves SDL's framebuffer choice alone), the default renderer,
# and the window surface forced through a GL texture (SDL's framebuffer
# acceleration on).
PATHS = {
    "cpu": {"SDL_RENDER_DRIVER": "software", "SDL_FRAMEBUFFER_ACCELERATION": "0"},
    "softgl": {"SDL_RENDER_DRIVER": "software"},
    "default": {},
    "glsurface": {"SDL_RENDER_DRIVER": "software", "SDL_FRAMEBUFFER_ACCELERATION": "1"},
}


def xdo(*args):
    subprocess.run(["xdotool", *args], capture_output=True, text=True)


def findwindow(title):
    for _ in range(100):
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                             capture_output=True, text=True).stdout.split()
        if out:
            return out[0]
        time.sleep(0.1)
    raise RuntimeError(f"no window titled {title}")


# Each state: the program, its window title, and the steps that reach it
# from the start (wid is the window; the window is 960 x 720).
def game_title(wid):
    time.sleep(1.5)


def game_round(wid):
    xdo("key", "1")
    time.sleep(0.3)
    xdo("key", "space")
    time.sleep(4)  # the chirps that place the targets
    xdo("mousemove", "--window", wid, "480", "612")
    time.sleep(0.5)


def game_roundend(wid):
    game_round(wid)
    xdo("key", "Escape")
    time.sleep(3)  # the outcome's sounds; then it waits for a button


def game_playagain(wid):
    game_roundend(wid)
    xdo("click", "1")
    time.sleep(1.5)


def game_endscreen(wid):
    game_playagain(wid)
    xdo("click", "3")
    time.sleep(1.5)


def bench_idle(wid):
    time.sleep(1.5)


def bench_tool(wid):
    time.sleep(1)
    xdo("key", "b")
    time.sleep(0.3)
    xdo("mousemove", "--window", wid, "300", "300")
    time.sleep(1)


def bench_airbrush(wid):
    time.sleep(1)
    xdo("key", "a")
    time.sleep(0.3)
    xdo("mousemove", "--window", wid, "300", "300")
    time.sleep(0.3)
    xdo("mousedown", "1")
    time.sleep(0.5)


def bench_cycle(wid):
    time.sleep(1)
    xdo("key", "v")
    time.sleep(0.5)


STATES = {
    "title": ("skyplink", "Skyplink", game_title),
    "round": ("skyplink", "Skyplink", game_round),
    "roundend": ("skyplink", "Skyplink", game_roundend),
    "playagain": ("skyplink", "Skyplink", game_playagain),
    "endscreen": ("skyplink", "Skyplink", game_endscreen),
    "idle": ("pixola-workbench", "PIXOLA Workbench", bench_idle),
    "tool": ("pixola-workbench", "PIXOLA Workbench", bench_tool),
    "airbrush": ("pixola-workbench", "PIXOLA Workbench", bench_airbrush),
    "cycle": ("pixola-workbench", "PIXOLA Workbench", bench_cycle),
}


def cputicks(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


def switches(pid):
    """Voluntary context switches of the main thread and of all threads."""
    main = total = 0
    for status in glob.glob(f"/proc/{pid}/task/*/status"):
        try:
            lines = open(status).read().splitlines()
        except OSError:
            continue
        n = next(int(l.split()[1]) for l in lines if l.startswith("voluntary_ctxt_switches"))
        total += n
        if status == f"/proc/{pid}/task/{pid}/status":
            main = n
    return main, total


def measure(build, state, path, seconds, work, extra):
    program, title, reach = STATES[state]
    env = dict(os.environ, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy", **PATHS[path],
               XDG_CONFIG_HOME=work, HOME=work)
    exe = os.path.join(build, "apps", program)
    args = [exe, "--config", os.devnull, *extra]
    if program == "pixola-workbench":
        args.append(os.path.join(work, "picture.pcx"))
    proc = subprocess.Popen(args, env=env, cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wid = findwindow(title)
        xdo("windowfocus", "--sync", wid)
        reach(wid)
        hz = os.sysconf("SC_CLK_TCK")
        c0, (m0, t0), w0 = cputicks(proc.pid), switches(proc.pid), time.monotonic()
        time.sleep(seconds)
        c1, (m1, t1), w1 = cputicks(proc.pid), switches(proc.pid), time.monotonic()
        wall = w1 - w0
        return 100.0 * (c1 - c0) / hz / wall, (m1 - m0) / wall, (t1 - t0) / wall
    finally:
        xdo("mouseup", "1")
        proc.kill()  # the workbench would ask about its picture first
        proc.wait()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--seconds", type=float, default=10)
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--states", default=",".join(STATES))
    ap.add_argument("--paths", default="default")
    ap.add_argument("--nosound", action="store_true", help="without the audio device and its thread")
    a = ap.parse_args()
    work = os.path.join(os.path.abspath(a.build), "running")
    os.makedirs(work, exist_ok=True)
    print(f"{'state':10} {'path':8} {'run':>3} {'CPU %':>6} {'main wakes/s':>12} {'all wakes/s':>11}")
    for state in a.states.split(","):
        for path in a.paths.split(","):
            for run in range(1, a.runs + 1):
                try:
                    cpu, main_, total = measure(os.path.abspath(a.build), state, path, a.seconds, work,
                                                ["--nosound"] if a.nosound else [])
                except RuntimeError as e:
                    print(f"{state:10} {path:8} {run:3} failed: {e}", flush=True)
                    continue
                print(f"{state:10} {path:8} {run:3} {cpu:6.2f} {main_:12.1f} {total:11.1f}", flush=True)


if __name__ == "__main__":
    main()
