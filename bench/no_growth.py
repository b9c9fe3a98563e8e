"""Whether huewick keeps its memory and X server resources flat over a long session, on a private Xvfb.

Two phases on one running program: the magnifier on for a while as the pointer circles the screen, then
the picker opened and closed many times. Each phase samples the process's resident memory (/proc) and its
windows, graphics contexts and pixmaps as xrestop reports them for the program's X client.
A phase is flat when, after warm-up, the floors (lowest values) of its later half of samples are no higher
than those of its earlier half: resident memory within RSS_SLACK_KIB, each X resource count not above.
Prints the samples and a verdict per phase; exits 1 when a phase grew.

usage: python3 bench/no_growth.py [--seconds S] [--openings N] [BUILD_DIR]
BUILD_DIR holds huewick (default: build/bench, which scripts/bench builds).
"""

import argparse
import math
import os
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(ROOT), "tests", "e2e"))
from harness import COMMAND_TIMEOUT_S, App, HarnessError, XServer, poll  # noqa: E402

MAGNIFIER_SECONDS = 60.0
MAGNIFIER_WARM_UP_S = 10.0
SAMPLE_EVERY_S = 5.0
PICKER_OPENINGS = 100
PICKER_WARM_UP = 10
SAMPLE_EVERY_OPENINGS = 10
RSS_SLACK_KIB = 1024
X_RESOURCES = ("windows", "GCs", "pixmaps")

# Main window points (client coordinates) and sizes.
GLASSES_BUTTON = (366, 11)  # SpeedButton1, "Take glasses :)": widens to 550 and starts the magnifier
PICKER_BUTTON = (337, 11)  # SpeedButton3, "Get color from screen"
NORMAL_WIDTH = 456
WIDENED_WIDTH = 550
# The pointer's path while the magnifier runs: a circle above the centred main window.
CIRCLE_CENTRE = (960, 260)
CIRCLE_RADIUS = 200
CIRCLE_STEPS = 90
# A right-button press on the snapshot closes the picker without picking.
PICKER_CLOSE_POINT = (300, 200)
SWATCH_OUTLINE = (0, 0)
SWATCH_INSIDE = (20, 20)
BLACK = (0, 0, 0)


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise HarnessError(f"no VmRSS for process {pid}")


def client_resources(server, window_id):
    """The X resource counts of the client that created `window_id`, from one batch run of xrestop."""
    out = subprocess.run(
        ["xrestop", "-b", "-m", "1"],
        env=server.env(),
        capture_output=True,
        timeout=COMMAND_TIMEOUT_S,
        check=True,
    ).stdout.decode()
    clients = []
    for line in out.splitlines():
        if not line.startswith("\t"):
            clients.append({})
        elif ":" in line and clients:
            key, value = line.split(":", 1)
            clients[-1][key.strip()] = value.strip()
    for client in clients:
        base, mask = int(client.get("res_base", "0"), 16), int(client.get("res_mask", "0"), 16)
        if mask and base and window_id & ~mask == base:
            return {name: int(client[name]) for name in X_RESOURCES}
    raise HarnessError(f"xrestop lists no client owning window {window_id:#x}")


class Sampler:
    def __init__(self, server, app):
        self._server = server
        self._app = app
        self._pid = app.process.pid
        self._window = int(app.window)
        self.rows = []

    def sample(self, phase, at):
        status = self._app.process.poll()
        if status is not None:
            sys.exit(f"no_growth: huewick ended with status {status} during the {phase} phase:\n{self._app.output()}")
        row = {"phase": phase, "at": at, "rss": rss_kib(self._pid)}
        row.update(client_resources(self._server, self._window))
        self.rows.append(row)
        return row


def widen(server, app, width):
    server.click(*app.screen_point(*GLASSES_BUTTON))
    app.wait_geometry(lambda g: g.width == width, f"the main window {width} wide")


def circle_point(step):
    angle = 2 * math.pi * step / CIRCLE_STEPS
    x, y = CIRCLE_CENTRE
    return round(x + CIRCLE_RADIUS * math.cos(angle)), round(y + CIRCLE_RADIUS * math.sin(angle))


def magnifier_phase(server, app, sampler, seconds):
    widen(server, app, WIDENED_WIDTH)
    start = time.monotonic()
    next_sample = 0.0
    step = 0
    while True:
        elapsed = time.monotonic() - start
        if elapsed >= next_sample:
            sampler.sample("magnifier", f"{elapsed:5.1f} s")
            next_sample += SAMPLE_EVERY_S
            if elapsed >= seconds:
                break
        server.run("xdotool", "mousemove", *map(str, circle_point(step)))
        step += 1
    widen(server, app, NORMAL_WIDTH)
    return step


def swatch(server):
    shot = server.screenshot()
    return shot.pixel(*SWATCH_OUTLINE), shot.pixel(*SWATCH_INSIDE)


def picker_phase(server, app, sampler, openings):
    sampler.sample("picker", "0 openings")
    for opening in range(1, openings + 1):
        server.click(*app.screen_point(*PICKER_BUTTON))
        # The swatch's black outline in the screen's corner: the snapshot covers the screen.
        poll(lambda: swatch(server)[0], lambda colour: colour == BLACK, f"picker opening {opening}")
        server.click(*PICKER_CLOSE_POINT, button=3)
        poll(server.visible_top_levels, lambda ids: ids == {app.window}, f"picker closing {opening}")
        if opening % SAMPLE_EVERY_OPENINGS == 0 or opening == openings:
            sampler.sample("picker", f"{opening} openings")


def settled_halves(rows, warm_up_index):
    """The rows after warm-up, as an earlier and a later half."""
    settled = rows[warm_up_index:]
    half = max(1, len(settled) // 2)
    return settled[:half], settled[half:] or settled[-1:]


def floors(rows):
    """The lowest RSS and X resource counts among the rows. Floors, not single samples: a snapshot's
    buffers and a screen grab's pixmap come and go, a leak raises the floor."""
    return {name: min(r[name] for r in rows) for name in ("rss", *X_RESOURCES)}


def verdict(rows, warm_up_index):
    """(flat, text) for one phase's rows after warm-up: the floors of its later half against those of its
    earlier half."""
    earlier, later = settled_halves(rows, warm_up_index)
    low, high = floors(earlier), floors(later)
    grew = high["rss"] - low["rss"]
    changed = [name for name in X_RESOURCES if high[name] > low[name]]
    flat = grew <= RSS_SLACK_KIB and not changed
    text = f"lowest RSS {grew:+d} KiB from {earlier[0]['at'].strip()}-{earlier[-1]['at'].strip()}"
    text += f" to {later[0]['at'].strip()}-{later[-1]['at'].strip()} (limit {RSS_SLACK_KIB})"
    text += "; X resources " + (f"grew: {', '.join(changed)}" if changed else "no higher")
    return flat, text


def print_table(rows):
    print(f"{'phase':<10} {'when':>12} {'RSS KiB':>9} " + " ".join(f"{name:>8}" for name in X_RESOURCES))
    for row in rows:
        print(
            f"{row['phase']:<10} {row['at']:>12} {row['rss']:>9} "
            + " ".join(f"{row[name]:>8}" for name in X_RESOURCES)
        )


def measure(server, program, seconds, openings):
    """Both phases on one run of the program: {phase: (rows, warm-up index)}, and the pointer moves made."""
    with App(server, [program]) as app:
        sampler = Sampler(server, app)
        moves = magnifier_phase(server, app, sampler, seconds)
        magnifier_rows = list(sampler.rows)
        sampler.rows.clear()
        picker_phase(server, app, sampler, openings)
        picker_rows = sampler.rows
    magnifier_warm_up = min(int(MAGNIFIER_WARM_UP_S / SAMPLE_EVERY_S), len(magnifier_rows) - 1)
    picker_warm_up = min(PICKER_WARM_UP // SAMPLE_EVERY_OPENINGS, len(picker_rows) - 1)
    return {"magnifier": (magnifier_rows, magnifier_warm_up), "picker": (picker_rows, picker_warm_up)}, moves


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir", nargs="?", default=os.path.join(os.path.dirname(ROOT), "build", "bench"))
    parser.add_argument("--seconds", type=float, default=MAGNIFIER_SECONDS)
    parser.add_argument("--openings", type=int, default=PICKER_OPENINGS)
    args = parser.parse_args()
    program = os.path.join(args.build_dir, "huewick")
    if not os.access(program, os.X_OK):
        sys.exit(f"no_growth: {program} not found; build it first (scripts/bench does)")
    if shutil.which("xrestop") is None:
        sys.exit("no_growth: missing xrestop; install the Debian package: xrestop")

    with XServer() as server:
        phases, moves = measure(server, program, args.seconds, args.openings)

    print_table([row for rows, _ in phases.values() for row in rows])
    magnifier_flat, magnifier_text = verdict(*phases["magnifier"])
    picker_flat, picker_text = verdict(*phases["picker"])
    print(f"magnifier, {args.seconds:g} s and {moves} pointer moves: {magnifier_text}")
    print(f"picker, {args.openings} openings: {picker_text}")
    flat = magnifier_flat and picker_flat
    print("verdict: flat after warm-up" if flat else "verdict: GROWTH")
    sys.exit(0 if flat else 1)


if __name__ == "__main__":
    main()
