#!/usr/bin/env python3
"""Counts the shots in a recording of the speaker (raw signed 16-bit mono at
48 kHz, from SDL's disk audio driver): bursts of sound that start with the
shot's first note, C4 (262 Hz), from sample FROM on.

    bursts.py FILE FROM
"""
import array, sys

rate, loud = 48000, 300
a = array.array("h")
with open(sys.argv[1], "rb") as f:
    a.frombytes(f.read())
start = int(sys.argv[2])
shots, i, n = 0, start, len(a)
while i < n:
    if abs(a[i]) <= loud:
        i += 1
        continue
    head = a[i : i + int(0.012 * rate)]
    crossings = sum(1 for k in range(1, len(head)) if (head[k - 1] < 0) != (head[k] < 0))
    hz = crossings / 2 / 0.012
    if 200 < hz < 330:
        shots += 1
    # The burst ends after 20 ms of quiet.
    quiet = 0
    while i < n and quiet < int(0.02 * rate):
        quiet = quiet + 1 if abs(a[i]) <= loud else 0
        i += 1
print(shots)
