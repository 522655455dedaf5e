#!/usr/bin/env python3
"""Shot latency of the windowed game: from a mouse button press to the first
sample of the shot's tone leaving the audio device.

Run under an X server (bench/latency.sh starts Xvfb) with the game's audio on
SDL's "disk" driver, which hands each buffer to a file the moment the device
would play it. The script starts a round at level 1, clicks N times on the
ground strip, each time polling the file until the tone's first sample
appears, and prints each latency, their median and maximum, any drop-out (a run of
silent samples inside a tone), the time xdotool itself took, which the
figures include, and how many shots found the audio device closed and had
it opened again.

    latency.py SKYPLINK WORKDIR [CLICKS] [--after-silence]

The clicks come 0.9 s apart; with --after-silence 1.6 s apart, each after a
silence longer than the one after which the game closes the device at a
prompt (it keeps it open through a round's frames).
"""
import array, glob, os, subprocess, sys, time

args = [a for a in sys.argv[1:] if a != "--after-silence"]
game, work = args[0], args[1]
clicks = int(args[2]) if len(args) > 2 else 20
gap = 1.6 if "--after-silence" in sys.argv else 0.9
rate = 48000
loud = 300          # |sample| above this is sound
quiet_before = 0.1  # seconds of silence wanted before a click counts

os.makedirs(work, exist_ok=True)
raw = os.path.join(work, "audio.raw")
if os.path.exists(raw):
    os.remove(raw)
# The driver makes its file anew each time the device opens; through a pipe
# the recording runs on in one file.
reader, writer = os.pipe()
recorder = subprocess.Popen(["cat"], stdin=reader, stdout=open(raw, "wb"))
os.close(reader)
env = dict(os.environ, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=f"/dev/fd/{writer}")
proc = subprocess.Popen([game, "--config", os.devnull], env=env, pass_fds=[writer],
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
os.close(writer)


def xdo(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout.strip()


def deviceopen():
    """Whether the game's audio device is open: SDL's device thread runs."""
    for comm in glob.glob(f"/proc/{proc.pid}/task/*/comm"):
        try:
            if open(comm).read().startswith("SDLAudio"):
                return True
        except OSError:
            pass
    return False


def samples(start):
    with open(raw, "rb") as f:
        f.seek(2 * start)
        a = array.array("h")
        a.frombytes(f.read())
    return a


try:
    wid = ""
    for _ in range(100):
        wid = xdo("search", "--name", "^Skyplink$").split("\n")[0]
        if wid:
            break
        time.sleep(0.1)
    if not wid:
        sys.exit("no window titled Skyplink")
    xdo("windowfocus", "--sync", wid)
    xdo("key", "1")
    time.sleep(0.3)
    xdo("key", "space")
    time.sleep(4)  # the chirps that place the targets
    xdo("mousemove", "--window", wid, "480", "612")
    results, spawn, dropouts, reopened = [], [], 0, 0
    for n in range(clicks):
        time.sleep(gap)
        start = os.path.getsize(raw) // 2
        before = samples(max(0, start - int(quiet_before * rate)))[: int(quiet_before * rate)]
        if any(abs(s) > loud for s in before):
            continue  # an explosion still sounding: its tail would hide the onset
        # The press and release reach the server together, as from a quick
        # click. Timed from before xdotool starts: an upper bound that
        # includes its start-up (printed as "xdotool").
        reopened += not deviceopen()
        pressed = time.monotonic()
        xdo("click", "--delay", "0", "1")
        spawn.append((time.monotonic() - pressed) * 1000)
        onset = None
        while time.monotonic() - pressed < 0.5 and onset is None:
            time.sleep(0.0005)
            got = samples(start)
            hit = next((i for i, s in enumerate(got) if abs(s) > loud), None)
            if hit is not None:
                onset = time.monotonic()
                # The shot's two notes: count silent runs longer than the gap between them.
                tone = samples(start + hit)[: int(0.025 * rate)]
                run = 0
                for s in tone:
                    run = run + 1 if abs(s) <= loud // 10 else 0
                    if run > int(0.004 * rate):
                        dropouts += 1
                        break
        if onset is not None:
            results.append((onset - pressed) * 1000)
    if not results:
        sys.exit("no shot was heard")
    results.sort()
    for r in results:
        print(f"{r:6.1f} ms")
    print(f"shots {len(results)}  median {results[len(results) // 2]:.1f} ms  "
          f"max {results[-1]:.1f} ms  drop-outs {dropouts}  xdotool {sum(spawn) / len(spawn):.1f} ms  "
          f"device closed before {reopened}")
finally:
    proc.terminate()
    proc.wait()
    recorder.wait()
