"""CPU used by huewick with the magnifier on while the pointer moves, on a private Xvfb, beside gpick's.

The program runs widened ("Take glasses :)"), so its timer ticks every 10 ms; xdotool moves the pointer
round a circle on the desktop, clear of both programs' windows, the whole time. gpick shows its zoom view
in its main window from the start, following the same circle. The two take turns in rounds (huewick
first in even rounds, gpick first in odd ones), each started afresh, given a moment to settle with the
pointer already circling, and then measured for the same span; load that drifts during the run so falls
on both alike. The CPU time (user + system, from /proc) of each program and of whatever it starts is
printed as a share of one core over all its spans, beside the X server's share meanwhile (work a program
hands to the server is not in its own figure), and beside huewick's with the magnifier off as a
baseline. Not a test: nothing here passes or fails on the numbers.

usage: python3 bench/magnifier_cpu.py [--rounds N] [--seconds S] [--baseline-seconds S] [BUILD_DIR]
BUILD_DIR holds huewick (default: build/bench, which scripts/bench builds).
"""

import argparse
import math
import os
import shutil
import sys
import time
from dataclasses import dataclass

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from harness import App, XServer, poll  # noqa: E402
import startup  # noqa: E402

GLASSES_BUTTON = (370, 11)  # SpeedButton1, "Take glasses :)", right of SpeedButton2's overlap
WIDENED_WIDTH = 550
FRAME_TOP_LEFT = (456, 0)  # the magnifier's first frame pixel: black once it ticks
BLACK = (0, 0, 0)
CIRCLE_CENTRE = (400, 300)  # far left of either program's centred window
CIRCLE_RADIUS = 200
CIRCLE_STEPS = 100
MOVE_STEP_S = 0.01  # one pointer move per magnifier tick
SETTLE_S = 1.0  # circling before a span is measured: the program's start-up has ended
MOVE_MARGIN_S = 5.0  # the pointer keeps moving a little past the span measured; at most this to stop
# /proc/PID/stat: after the parenthesised command name, field 3 (state) comes first; ppid is field 4,
# utime, stime, cutime and cstime (the last two of children waited for) are fields 14 to 17.
PPID_AFTER_NAME = 1
UTIME_AFTER_NAME = 11
CHILDREN_STIME_AFTER_NAME = 14


def _stat_fields(pid):
    with open(f"/proc/{pid}/stat") as stat:
        return stat.read().rsplit(")", 1)[1].split()


def cpu_seconds(pid):
    """User plus system CPU time of the process so far, with that of its children waited for."""
    fields = _stat_fields(pid)
    ticks = sum(int(f) for f in fields[UTIME_AFTER_NAME : CHILDREN_STIME_AFTER_NAME + 1])
    return ticks / os.sysconf("SC_CLK_TCK")


def tree_cpu_seconds(pid):
    """cpu_seconds of the process and of every descendant still running."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            children.setdefault(int(_stat_fields(entry)[PPID_AFTER_NAME]), []).append(int(entry))
        except (OSError, IndexError, ValueError):
            continue  # ended meanwhile
    total, pending = 0.0, [pid]
    while pending:
        current = pending.pop()
        try:
            total += cpu_seconds(current)
        except OSError:
            continue
        pending += children.get(current, [])
    return total


def start_pointer_circling(server, seconds):
    """Starts one xdotool that moves the pointer round the circle every MOVE_STEP_S for `seconds`."""
    argv = [shutil.which("xdotool")]
    for i in range(math.ceil(seconds / MOVE_STEP_S)):
        angle = 2 * math.pi * (i % CIRCLE_STEPS) / CIRCLE_STEPS
        x = round(CIRCLE_CENTRE[0] + CIRCLE_RADIUS * math.cos(angle))
        y = round(CIRCLE_CENTRE[1] + CIRCLE_RADIUS * math.sin(angle))
        argv += ["mousemove", str(x), str(y), "sleep", str(MOVE_STEP_S)]
    return server.spawn(argv)


@dataclass
class Span:
    """CPU seconds of a program and of the X server over `seconds` of wall time."""

    program: float = 0.0
    server: float = 0.0
    seconds: float = 0.0

    def __iadd__(self, other):
        self.program += other.program
        self.server += other.server
        self.seconds += other.seconds
        return self

    def share(self):
        """(per cent of one core for the program, for the X server)."""
        return 100 * self.program / self.seconds, 100 * self.server / self.seconds


def measure_span(server, app, seconds):
    """The Span of the next `seconds`, the pointer circling from SETTLE_S before it to its end."""
    circling = start_pointer_circling(server, SETTLE_S + seconds + MOVE_MARGIN_S)
    time.sleep(SETTLE_S)
    program, x, start = tree_cpu_seconds(app.process.pid), cpu_seconds(server.pid), time.monotonic()
    time.sleep(seconds)
    span = Span(
        tree_cpu_seconds(app.process.pid) - program, cpu_seconds(server.pid) - x, time.monotonic() - start
    )
    circling.terminate()  # the server may go on serving other measurements
    circling.wait(timeout=MOVE_MARGIN_S)
    if app.process.poll() is not None:
        sys.exit(f"magnifier_cpu: {app.process.args[0]} ended during the measurement:\n{app.output()}")
    return span


def gpick_span(server, seconds):
    """gpick's Span while its zoom view, shown in its main window from the start, follows the pointer."""
    with App(server, [shutil.which("gpick")], window_name="Gpick") as app:
        return measure_span(server, app, seconds)


def huewick_spans(server, huewick, seconds, baseline_seconds=0.0):
    """(Span with the magnifier off, or None without a baseline; Span with it on)."""
    with App(server, [huewick]) as app:
        baseline = measure_span(server, app, baseline_seconds) if baseline_seconds else None
        server.click(*app.screen_point(*GLASSES_BUTTON))
        app.wait_geometry(lambda g: g.width == WIDENED_WIDTH, "the widened window")
        poll(
            lambda: server.screenshot().pixel(*app.screen_point(*FRAME_TOP_LEFT)),
            lambda pixel: pixel == BLACK,
            "the magnifier's frame",
        )
        return baseline, measure_span(server, app, seconds)


def measure(server, huewick, rounds, seconds, baseline_seconds):
    """Spans summed over the rounds: {"off": huewick magnifier off, "on": on, "gpick": gpick}."""
    spans = {"on": Span(), "gpick": Span()}
    for number in range(rounds):
        order = ("huewick", "gpick") if number % 2 == 0 else ("gpick", "huewick")
        for program in order:
            if program == "gpick":
                spans["gpick"] += gpick_span(server, seconds)
                continue
            baseline, on = huewick_spans(server, huewick, seconds, baseline_seconds if number == 0 else 0.0)
            spans["on"] += on
            if baseline:
                spans["off"] = baseline
    return spans


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir", nargs="?", default=os.path.join(ROOT, "build", "bench"))
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--baseline-seconds", type=float, default=10.0)
    args = parser.parse_args()
    huewick = os.path.join(args.build_dir, "huewick")
    if not os.access(huewick, os.X_OK):
        sys.exit(f"magnifier_cpu: {huewick} not found; build it first (scripts/bench does)")

    startup.ensure_gpick()
    with XServer() as server:
        spans = measure(server, huewick, args.rounds, args.seconds, args.baseline_seconds)

    shares = {name: span.share() for name, span in spans.items()}
    print("on Xvfb without a window manager, the pointer circling on the desktop every 10 ms;")
    print(f"{args.rounds} rounds of {args.seconds:g} s each, taking turns; per cent of one core")
    print(f"huewick, magnifier off, {args.baseline_seconds:g} s: {shares['off'][0]:6.2f}   X server {shares['off'][1]:6.2f}")
    print(f"huewick, magnifier on:        {shares['on'][0]:6.2f}   X server {shares['on'][1]:6.2f}")
    print(f"gpick, zoom view following:   {shares['gpick'][0]:6.2f}   X server {shares['gpick'][1]:6.2f}")
    print(f"huewick / gpick: {shares['on'][0] / shares['gpick'][0]:.2f} (target: at most 0.5)")


if __name__ == "__main__":
    main()
