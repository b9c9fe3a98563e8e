"""Whole-process start-up of huewick beside gpick, another small colour tool, beside the least Qt 6
program with one window (bench/qt_minimal_window) and beside that window with the main window's text
widgets (bench/qt_text_window), on a private Xvfb; huewick also as a launcher starts it, with a startup
notification id.

For each program, in turn: the milliseconds from the fork to its first mapped window and its peak
resident memory shortly after; then huewick's CPU use while it sits idle with its window open.
Prints medians side by side. Not a test: nothing here passes or fails on the numbers.

usage: python3 bench/startup.py [--runs N] [--idle-seconds S] [BUILD_DIR]
BUILD_DIR holds huewick and bench/map_watch (default: build/bench, which scripts/bench builds).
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


def watch(server, map_watch, program, hold_ms):
    """One run of map_watch on `program` (argv, extra environment): its "name value" lines as a dict of
    numbers."""
    argv, extra_env = program
    result = subprocess.run(
        [map_watch, str(hold_ms), *argv],
        env={**server.env(), **extra_env},
        stdin=subprocess.DEVNULL,
        capture_output=True,
        timeout=WATCH_TIMEOUT_S,
    )
    if result.returncode != 0:
        sys.exit(f"startup: {' '.join(argv)}: {result.stderr.decode().strip()}")
    lines = result.stdout.decode().splitlines()
    return {name: float(value) for name, value in (line.split() for line in lines)}


def programs(build_dir):
    """The programs compared, by name, each as (argv, extra environment): huewick first."""
    ensure_gpick()
    huewick = [os.path.join(build_dir, "huewick")]
    return {
        "huewick": (huewick, {}),
        # The id names no launcher: the program answers it as it would any, once its window shows.
        "huewick_launched": (huewick, {"DESKTOP_STARTUP_ID": "bench_TIME0"}),
        "gpick": ([shutil.which("gpick")], {}),
        "qt_minimal_window": ([os.path.join(build_dir, "bench", "qt_minimal_window")], {}),
        "qt_text_window": ([os.path.join(build_dir, "bench", "qt_text_window")], {}),
    }


def measure(server, build_dir, runs, idle_seconds):
    """{program: {key: median}} over `runs` rounds, each starting every program once in a rotating
    order, and huewick's idle run: {"cpu_ms": ..., "hold_ms": ...}."""
    map_watch = os.path.join(build_dir, "bench", "map_watch")
    compared = programs(build_dir)
    for path in (map_watch, *(argv[0] for argv, _ in compared.values())):
        if not os.access(path, os.X_OK):
            sys.exit(f"startup: {path} not found; build it first (scripts/bench does)")
    names = list(compared)
    for program in compared.values():  # warm-up: caches filled, first-run files written
        watch(server, map_watch, program, 0)
    seen = {name: [] for name in names}
    for i in range(runs):
        for name in names[i % len(names) :] + names[: i % len(names)]:
            seen[name].append(watch(server, map_watch, compared[name], SETTLE_MS))
    idle = watch(server, map_watch, compared["huewick"], round(idle_seconds * 1000))
    medians = {
        name: {key: statistics.median(run[key] for run in runs_of) for key in runs_of[0]}
        for name, runs_of in seen.items()
    }
    return medians, idle


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir", nargs="?", default=os.path.join(ROOT, "build", "bench"))
    parser.add_argument("--runs", type=int, default=MIN_RUNS)
    parser.add_argument("--idle-seconds", type=float, default=10.0)
    args = parser.parse_args()
    if args.runs < MIN_RUNS:
        parser.error(f"--runs must be at least {MIN_RUNS}")

    with XServer() as server:
        medians, idle = measure(server, args.build_dir, args.runs, args.idle_seconds)

    rows = (
        ("first window mapped (ms)", "map_ms", 1),
        (f"peak RSS after {SETTLE_MS} ms (MiB)", "vm_hwm_kib", MIB),
    )
    names = list(medians)
    screen = f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}"
    print(f"Start-up on Xvfb {screen} without a window manager, medians of {args.runs} runs")
    ratio_names = "".join(f"{'huewick/' + name:>26}" for name in names[1:])
    print(f"{'':34}" + "".join(f"{name:>19}" for name in names) + ratio_names)
    for label, key, unit in rows:
        values = [medians[name][key] / unit for name in names]
        ratios = [values[0] / theirs for theirs in values[1:]]
        print(f"{label:34}" + "".join(f"{v:19.1f}" for v in values) + "".join(f"{r:26.2f}" for r in ratios))
    share = 100 * idle["cpu_ms"] / idle["hold_ms"]
    idle_s = args.idle_seconds
    print(f"huewick idle with its window open for {idle_s:g} s: {idle['cpu_ms']:.0f} ms CPU ({share:.2f} %)")


if __name__ == "__main__":
    main()
