"""Whole-process start-up of huewick beside gpick, another small colour tool, on a private Xvfb.

Beside them runs the floor: bench/minimal_qt_window, a Qt 6 program showing one borderless 456 x 75
window; huewick's figures are also given as ratios to it.
For each program, alternately: the milliseconds from the fork to its first mapped window and its peak
resident memory shortly after; then huewick's CPU use while it sits idle with its window open.
Prints medians side by side. Not a test: nothing here passes or fails on the numbers.

usage: python3 bench/startup.py [--runs N] [--idle-seconds S] [BUILD_DIR]
BUILD_DIR holds huewick, bench/map_watch and bench/minimal_qt_window (default: build/bench, which
scripts/bench builds).
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from harness import SCREEN_HEIGHT, SCREEN_WIDTH, XServer  # noqa: E402

MIN_RUNS = 7
SETTLE_MS = 1000  # how long a program runs after its first map before its memory is read
WATCH_TIMEOUT_S = 120
GPICK_PACKAGE = "gpick"
MIB = 1024
FLOOR = "minimal Qt"


def print_floor(rows, median):
    """Huewick's figures beside the minimal Qt program's, from the same alternating runs."""
    print(f"{'':34}{'huewick':>10}{FLOOR:>12}{'huewick/' + FLOOR:>20}")
    for label, key, unit in rows:
        ours, floor = median("huewick", key) / unit, median(FLOOR, key) / unit
        print(f"{label:34}{ours:10.1f}{floor:12.1f}{ours / floor:20.2f}")


def ensure_gpick():
    """Installs Debian's gpick when it is missing: the benchmark's yardstick, not a dependency."""
    if shutil.which("gpick"):
        return
    as_root = [] if os.geteuid() == 0 else ["sudo"]
    install = [*as_root, "apt-get", "install", "-y", "--no-install-recommends", GPICK_PACKAGE]
    env = {**os.environ, "DEBIAN_FRONTEND": "noninteractive"}
    if subprocess.run(install, env=env, capture_output=True).returncode != 0:
        subprocess.run([*as_root, "apt-get", "update"], env=env, capture_output=True, check=True)
        subprocess.run(install, env=env, capture_output=True, check=True)


def watch(server, map_watch, argv, hold_ms):
    """One run of map_watch: its "name value" lines as a dict of numbers."""
    result = subprocess.run(
        [map_watch, str(hold_ms), *argv],
        env=server.env(),
        stdin=subprocess.DEVNULL,
        capture_output=True,
        timeout=WATCH_TIMEOUT_S,
    )
    if result.returncode != 0:
        sys.exit(f"startup: {' '.join(argv)}: {result.stderr.decode().strip()}")
    lines = result.stdout.decode().splitlines()
    return {name: float(value) for name, value in (line.split() for line in lines)}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir", nargs="?", default=os.path.join(ROOT, "build", "bench"))
    parser.add_argument("--runs", type=int, default=MIN_RUNS)
    parser.add_argument("--idle-seconds", type=float, default=10.0)
    args = parser.parse_args()
    if args.runs < MIN_RUNS:
        parser.error(f"--runs must be at least {MIN_RUNS}")

    huewick = os.path.join(args.build_dir, "huewick")
    map_watch = os.path.join(args.build_dir, "bench", "map_watch")
    floor = os.path.join(args.build_dir, "bench", "minimal_qt_window")
    for path in (huewick, map_watch, floor):
        if not os.access(path, os.X_OK):
            sys.exit(f"startup: {path} not found; build it first (scripts/bench does)")
    ensure_gpick()
    programs = {"huewick": [huewick], "gpick": [shutil.which("gpick")], FLOOR: [floor]}

    with XServer() as server:
        for argv in programs.values():  # warm-up: caches filled, first-run files written
            watch(server, map_watch, argv, 0)
        runs = {name: [] for name in programs}
        for i in range(args.runs):
            order = list(programs) if i % 2 == 0 else list(reversed(programs))
            for name in order:
                runs[name].append(watch(server, map_watch, programs[name], SETTLE_MS))
        idle_ms = round(args.idle_seconds * 1000)
        idle = watch(server, map_watch, programs["huewick"], idle_ms)

    def median(name, key):
        return statistics.median(run[key] for run in runs[name])

    rows = (
        ("first window mapped (ms)", "map_ms", 1),
        (f"peak RSS after {SETTLE_MS} ms (MiB)", "vm_hwm_kib", MIB),
    )
    screen = f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}"
    print(f"Start-up on Xvfb {screen} without a window manager, medians of {args.runs} runs")
    print(f"{'':34}{'huewick':>10}{'gpick':>10}{'huewick/gpick':>15}")
    for label, key, unit in rows:
        ours, theirs = median("huewick", key) / unit, median("gpick", key) / unit
        print(f"{label:34}{ours:10.1f}{theirs:10.1f}{ours / theirs:15.2f}")
    print_floor(rows, median)
    share = 100 * idle["cpu_ms"] / idle_ms
    idle_s = args.idle_seconds
    print(f"huewick idle with its window open for {idle_s:g} s: {idle['cpu_ms']:.0f} ms CPU ({share:.2f} %)")


if __name__ == "__main__":
    main()
