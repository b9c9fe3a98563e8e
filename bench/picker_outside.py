"""The picker timed from outside the program, as a user meets it (bench/picker_watch): the click's release on
"Get color from screen" until the screen shows the snapshot frozen, and until the picker's swatch shows over it,
beside a bare MIT-SHM read of the root; the
first pointer move over the snapshot until the swatch shows its colour, beside later moves; and the peak
resident memory over the openings and moves, beside the memory before the first opening.

usage: python3 bench/picker_outside.py [--rounds N] [--large] [BUILD_DIR]
BUILD_DIR holds huewick and bench/picker_watch (default: build/bench, which scripts/bench builds).
"""

import argparse
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from harness import XServer  # noqa: E402

WATCH_TIMEOUT_S = 300


def measure(server, build_dir, rounds):
    """picker_watch's medians over `rounds` openings of one huewick: {name: number}."""
    watch = os.path.join(build_dir, "bench", "picker_watch")
    huewick = os.path.join(build_dir, "huewick")
    for path in (watch, huewick):
        if not os.access(path, os.X_OK):
            sys.exit(f"picker_outside: {path} not found; build it first (scripts/bench does)")
    result = subprocess.run(
        [watch, str(rounds), huewick],
        env=server.env(),
        stdin=subprocess.DEVNULL,
        capture_output=True,
        timeout=WATCH_TIMEOUT_S,
    )
    if result.returncode != 0:
        sys.exit(f"picker_outside: {result.stderr.decode().strip()}")
    return {name: float(value) for name, value in (line.split() for line in result.stdout.decode().splitlines())}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir", nargs="?", default=os.path.join(ROOT, "build", "bench"))
    parser.add_argument("--rounds", type=int, default=11)
    parser.add_argument("--large", action="store_true", help="on a 3840 x 2160 screen")
    args = parser.parse_args()

    class Server(XServer):
        width, height = (3840, 2160) if args.large else (XServer.width, XServer.height)

    with Server() as server:
        found = measure(server, args.build_dir, args.rounds)
    print(f"The picker from outside on Xvfb {Server.width}x{Server.height}, medians of {args.rounds} rounds")
    frozen, opening, read = found["frozen_ms"], found["opening_ms"], found["read_ms"]
    print(f"bare MIT-SHM read of the root {read:.2f} ms")
    print(f"screen frozen {frozen:.2f} ms: {frozen / read:.2f}x; with the swatch {opening:.2f} ms: {opening / read:.2f}x")
    first, later = found["first_move_ms"], found["later_move_ms"]
    print(f"first move {first:.2f} ms, later moves {later:.2f} ms: {first / later:.2f}x")
    grown = found["rss_peak_kib"] - found["rss_before_kib"]
    print(f"peak RSS {found['rss_peak_kib']:.0f} KiB, {grown:+.0f} KiB (one screen: {found['screen_kib']:.0f} KiB)")


if __name__ == "__main__":
    main()
