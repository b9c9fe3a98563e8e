"""CPU used by huewick with the magnifier on while the pointer moves, on a private Xvfb.

The program runs widened ("Take glasses :)"), so its timer ticks every 10 ms; xdotool moves the pointer
round a circle on the desktop, clear of the window, the whole time. The CPU time (user + system, from
/proc/PID/stat) used over the measured span is printed as a share of one core, beside the same with the
magnifier off as a baseline, and beside gpick's while its zoom view follows the same circle. Not a test: nothing here passes or fails on the numbers.

usage: python3 bench/magnifier_cpu.py [--seconds S] [--baseline-seconds S] [BUILD_DIR]
BUILD_DIR holds huewick (default: build/bench, which scripts/bench builds).
"""

import argparse
import math
import os
import shutil
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from harness import App, XServer, poll  # noqa: E402
import startup  # noqa: E402

GLASSES_BUTTON = (370, 11)  # SpeedButton1, "Take glasses :)", right of SpeedButton2's overlap
WIDENED_WIDTH = 550
FRAME_TOP_LEFT = (456, 0)  # the magnifier's first frame pixel: black once it ticks
BLACK = (0, 0, 0)
CIRCLE_CENTRE = (400, 300)  # far left of the centred main window
CIRCLE_RADIUS = 200
CIRCLE_STEPS = 100
MOVE_STEP_S = 0.01  # one pointer move per magnifier tick
MOVE_MARGIN_S = 5.0  # the pointer keeps moving a little past the span measured; at most this to stop
# /proc/PID/stat: after the parenthesised command name, field 3 (state) comes first; utime and stime are
# fields 14 and 15.
UTIME_AFTER_NAME = 11
STIME_AFTER_NAME = 12


def cpu_seconds(pid):
    """User plus system CPU time of the process so far."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[UTIME_AFTER_NAME]) + int(fields[STIME_AFTER_NAME])) / os.sysconf("SC_CLK_TCK")


def start_pointer_circling(server, seconds):
    """Starts one xdotool that moves the pointer round the circle every MOVE_STEP_S for `seconds`."""
    argv = [shutil.which("xdotool")]
    for i in range(math.ceil(seconds / MOVE_STEP_S)):
        angle = 2 * math.pi * (i % CIRCLE_STEPS) / CIRCLE_STEPS
        x = round(CIRCLE_CENTRE[0] + CIRCLE_RADIUS * math.cos(angle))
        y = round(CIRCLE_CENTRE[1] + CIRCLE_RADIUS * math.sin(angle))
        argv += ["mousemove", str(x), str(y), "sleep", str(MOVE_STEP_S)]
    return server.spawn(argv)


def cpu_share(app, seconds):
    """Per cent of one core that the program used over the next `seconds`."""
    before, start = cpu_seconds(app.process.pid), time.monotonic()
    time.sleep(seconds)
    used, span = cpu_seconds(app.process.pid) - before, time.monotonic() - start
    return 100 * used / span


def measure_gpick(server, seconds):
    """Per cent of one core that gpick uses while the pointer circles: its zoom view, shown in its main
    window from the start, follows the pointer the whole time."""
    with App(server, [shutil.which("gpick")], window_name="Gpick") as app:
        circling = start_pointer_circling(server, seconds + MOVE_MARGIN_S)
        share = cpu_share(app, seconds)
        circling.terminate()
        circling.wait(timeout=MOVE_MARGIN_S)
        return share


def measure(server, huewick, seconds, baseline_seconds):
    """(per cent of one core with the magnifier off, with it on), the pointer circling meanwhile."""
    with App(server, [huewick]) as app:
        # The pointer circles in two spans, so that the click on the toolbar happens between them.
        circling = start_pointer_circling(server, baseline_seconds)
        baseline = cpu_share(app, baseline_seconds)
        circling.wait(timeout=MOVE_MARGIN_S)
        server.click(*app.screen_point(*GLASSES_BUTTON))
        app.wait_geometry(lambda g: g.width == WIDENED_WIDTH, "the widened window")
        poll(
            lambda: server.screenshot().pixel(*app.screen_point(*FRAME_TOP_LEFT)),
            lambda pixel: pixel == BLACK,
            "the magnifier's frame",
        )
        circling = start_pointer_circling(server, seconds + MOVE_MARGIN_S)
        magnifying = cpu_share(app, seconds)
        circling.terminate()  # the server may go on serving other measurements
        circling.wait(timeout=MOVE_MARGIN_S)
        if app.process.poll() is not None:
            sys.exit(f"magnifier_cpu: huewick ended during the measurement:\n{app.output()}")
        return baseline, magnifying


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir", nargs="?", default=os.path.join(ROOT, "build", "bench"))
    parser.add_argument("--seconds", type=float, default=30.0)
    parser.add_argument("--baseline-seconds", type=float, default=10.0)
    args = parser.parse_args()
    huewick = os.path.join(args.build_dir, "huewick")
    if not os.access(huewick, os.X_OK):
        sys.exit(f"magnifier_cpu: {huewick} not found; build it first (scripts/bench does)")

    startup.ensure_gpick()
    with XServer() as server:
        baseline, magnifying = measure(server, huewick, args.seconds, args.baseline_seconds)
        gpick = measure_gpick(server, args.seconds)

    print("huewick on Xvfb without a window manager, the pointer circling on the desktop every 10 ms")
    print(f"magnifier off, {args.baseline_seconds:g} s: {baseline:6.2f} % of one core")
    print(f"magnifier on,  {args.seconds:g} s: {magnifying:6.2f} % of one core (target: at most 10 %)")
    print(f"gpick, zoom view following, {args.seconds:g} s: {gpick:6.2f} % ({magnifying / gpick:.2f} of it)")


if __name__ == "__main__":
    main()
