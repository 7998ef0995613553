#!/usr/bin/env python3
"""Resident memory of the desktop host over a played game on the virtual clock.

Runs the headless host with a script that answers the first prompt and then taps
the columns' cards, the hint and the undo buttons every half second for the
game's length, samples the process's resident memory as it runs, and prints the
largest and the last resident memory of every 30 s of game time. Game time is
read from marks the script leaves (a dump file every 10 s of game time), since
the headless host runs as fast as it can.

    bench/host_memory_over_a_game.py build/desktop/kestrow-desktop --size 1440x2560 --seconds 300
"""
import argparse
import glob
import os
import subprocess
import sys
import tempfile
import time


def script_lines(seconds, scale):
    def at(x, y):
        return f"{round(x * scale)} {round(y * scale)}"

    lines = [(4.0, "tap " + at(187, 708))]  # the first prompt's "no" button
    columns = [43, 121, 199, 277, 355, 433, 511, 589]
    t, i = 5.0, 0
    while t < seconds:
        lines.append((t, "tap " + at(columns[i % 8], [430, 400, 370, 450][(i // 8) % 4])))
        if i % 14 == 0:
            lines.append((t + 0.2, "tap " + at(320, 1103)))  # hint
        if i % 22 == 0:
            lines.append((t + 0.3, "tap " + at(583, 1103)))  # undo
        t += 0.5
        i += 1
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("host")
    parser.add_argument("--size", default="640x1136")
    parser.add_argument("--seconds", type=int, default=300)
    args = parser.parse_args()
    scale = int(args.size.split("x")[0]) / 640
    with tempfile.TemporaryDirectory(prefix="kestrow-rss-") as folder:
        lines = script_lines(args.seconds, scale)
        lines += [(max(g, 0.01), f"dump {folder}/mark{g:05d}.txt") for g in range(0, args.seconds + 1, 10)]
        script = os.path.join(folder, "play.txt")
        with open(script, "w") as out:
            for t, line in sorted(lines, key=lambda l: l[0]):
                out.write(f"{t:.2f} {line}\n")
        host = subprocess.Popen(
            [args.host, "--headless", "--size", args.size, "--data-dir", folder + "/data", "--script", script,
             "--seconds", str(args.seconds)],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        samples = []
        while host.poll() is None:
            try:
                with open(f"/proc/{host.pid}/status") as status:
                    for line in status:
                        if line.startswith("VmRSS"):
                            samples.append((time.time(), int(line.split()[1]) / 1024))
            except OSError:
                pass
            time.sleep(0.02)
        marks = sorted((os.path.getmtime(f), int(f[-9:-4])) for f in glob.glob(folder + "/mark*.txt"))
    if host.returncode != 0 or len(marks) < 2:
        print(f"the host did not run the game through (exit status {host.returncode})", file=sys.stderr)
        return 1

    def game_time(wall):
        for (w0, g0), (w1, g1) in zip(marks, marks[1:]):
            if wall <= w1:
                return g0 + (g1 - g0) * max(0.0, wall - w0) / max(w1 - w0, 1e-9)
        return None  # after the last mark: the host is ending

    periods = {}
    for wall, mb in samples:
        g = game_time(wall)
        if g is not None:
            periods.setdefault(int(g // 30) * 30, []).append(mb)
    print(f"{args.size}, {args.seconds} s of game time")
    for start in sorted(periods):
        print(f"  {start:4d}-{start + 30:4d} s: largest {max(periods[start]):7.1f} MB, last {periods[start][-1]:7.1f} MB")
    later = [mb for start, values in periods.items() if start >= 60 for mb in values]
    if later:
        print(f"  after the first minute: {min(later):.1f} to {max(later):.1f} MB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
