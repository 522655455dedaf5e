#!/usr/bin/env python3
"""What the running programs cost while they wait and while they play: each
state is reached in the program's real window under an X server with
xdotool, then the process's CPU time (/proc/PID/stat) and its threads'
context switches (/proc/PID/task/*/status) are read over a window of time.

    running.py BUILD [--seconds S] [--runs N] [--states a,b] [--paths a,b] [--nosound]

Prints one row per state and renderer path, with its runs in a row: the
share of one core, the main thread's wake-ups a second (its context
switches, voluntary and not) and the whole process's (every thread's: the
audio device's and the GL driver's included). Run under an X server
(bench/running.sh starts Xvfb).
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
    """Context switches (voluntary and not) of each thread, by thread id."""
    counts = {}
    for status in glob.glob(f"/proc/{pid}/task/*/status"):
        try:
            lines = open(status).read().splitlines()
        except OSError:
            continue  # the thread has just ended
        counts[int(status.split("/")[4])] = sum(int(l.split()[1]) for l in lines
                                                if l.startswith(("voluntary_ctxt", "nonvoluntary_ctxt")))
    return counts


def wakes(pid, seconds):
    """The main thread's and all threads' context switches over the window.
    Threads come and go (the audio device's, while it is open): the threads
    are looked at every 20 ms and each one's last count is kept, so a thread
    that ends in the window loses at most its last 20 ms."""
    first, last = switches(pid), {}
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        last.update(switches(pid))
        time.sleep(min(0.02, max(0.0, end - time.monotonic())))
    last.update(switches(pid))
    total = sum(n - first.get(tid, 0) for tid, n in last.items())
    return last.get(pid, 0) - first.get(pid, 0), total


def measure(build, state, path, seconds, work, extra):
    program, title, reach = STATES[state]
    # SDL's disk driver into /dev/null stands for a real device: its thread
    # writes a buffer and sleeps for the buffer's time, and stops while the
    # program has closed the device.
    env = dict(os.environ, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=os.devnull, **PATHS[path],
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
        c0, w0 = cputicks(proc.pid), time.monotonic()
        main, total = wakes(proc.pid, seconds)
        c1, w1 = cputicks(proc.pid), time.monotonic()
        wall = w1 - w0
        return 100.0 * (c1 - c0) / hz / wall, main / wall, total / wall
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
    print(f"load average {os.getloadavg()[0]:.1f} at the start; one row per state and path, its runs in a row")
    print(f"{'state':10} {'path':9} {'CPU %':18} {'main wakes/s':22} {'all wakes/s':22}")
    for state in a.states.split(","):
        for path in a.paths.split(","):
            runs = []
            for _ in range(a.runs):
                try:
                    runs.append(measure(os.path.abspath(a.build), state, path, a.seconds, work,
                                        ["--nosound"] if a.nosound else []))
                except RuntimeError as e:
                    print(f"{state:10} {path:9} a run failed: {e}", flush=True)
            if runs:
                cpu, main_, total = (", ".join(f.format(r[i]) for r in runs)
                                     for i, f in ((0, "{:.1f}"), (1, "{:.0f}"), (2, "{:.0f}")))
                print(f"{state:10} {path:9} {cpu:18} {main_:22} {total:22}", flush=True)


if __name__ == "__main__":
    main()
