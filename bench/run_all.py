"""Every benchmark on one private Xvfb (the Wayland ones on a headless GNOME), then one table of every figure
beside its reference (figures.py).

Prints the table and writes it to OUT_DIR/figures.md and OUT_DIR/figures.csv. Exits 1 when a measurement
could not be made (the table then says "not measured"); a target missed is shown, not an error.

usage: python3 bench/run_all.py [--quick] [--out-dir DIR] [BUILD_DIR]
BUILD_DIR is the Release tree with the benchmarks (default: build/bench, which scripts/bench builds).
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from harness import HarnessError, XServer  # noqa: E402

import figures  # noqa: E402
import gbench  # noqa: E402
import magnifier_cpu  # noqa: E402
import no_growth  # noqa: E402
import picker_outside  # noqa: E402
import startup  # noqa: E402
import table  # noqa: E402
import wayland_magnifier  # noqa: E402
import wayland_picker  # noqa: E402
from table import Measured  # noqa: E402

KIB_PER_MIB = 1024


class LargeServer(XServer):
    width, height = figures.LARGE_SCREEN


def google_benchmarks(server, build_dir, mode, large=False):
    """(program, function running it) for each Google Benchmark run of the mode, on the large screen's
    server or the other."""
    for entry in figures.GBENCH:
        if (entry.screen == figures.XVFB_LARGE) != large:
            continue
        if mode == "quick" and not entry.in_quick:
            print(f"bench: {entry.program} is left out of --quick", file=sys.stderr)
            continue
        repetitions = entry.repetitions if mode == "full" else 1

        def run(entry=entry, repetitions=repetitions):
            found = gbench.run(
                build_dir, entry.program, server.env(), entry.screen, repetitions, entry.benchmarks, entry.runs
            )
            return {(figures.LARGE + key if large else key): value for key, value in found.items()}

        yield f"{entry.program} on {entry.screen}", run


def start_up(server, build_dir, mode):
    """The medians of each program's start-up, and huewick's idle CPU."""
    settings = figures.STARTUP[mode]
    medians, idle = startup.measure(server, build_dir, **settings)
    runs = f"{settings['runs']} alternating"
    measured = {}
    for name, values in medians.items():
        measured[f"startup/{name}/map_ms"] = Measured(values["map_ms"], "ms", runs, figures.XVFB)
        peak_mib = values["vm_hwm_kib"] / KIB_PER_MIB
        measured[f"startup/{name}/peak_rss"] = Measured(peak_mib, "MiB", runs, figures.XVFB)
    share = 100 * idle["cpu_ms"] / idle["hold_ms"]
    idle_runs = f"1 x {settings['idle_seconds']:g} s"
    measured["startup/huewick/idle_cpu"] = Measured(share, "%", idle_runs, figures.XVFB)
    return measured


def picker_from_outside(server, build_dir, mode, large=False):
    """The picker's opening, first and later moves and peak memory, timed by a client of our own."""
    rounds = figures.PICKER_OUTSIDE[mode]["rounds"]
    found = picker_outside.measure(server, build_dir, rounds)
    screen = figures.XVFB_LARGE if large else figures.XVFB
    prefix = figures.LARGE if large else ""
    runs = f"{rounds} alternating"
    units = {"frozen_ms": "ms", "opening_ms": "ms", "read_ms": "ms", "first_move_ms": "ms", "later_move_ms": "ms"}
    measured = {
        f"{prefix}picker_outside/{name}": Measured(found[name], unit, runs, screen) for name, unit in units.items()
    }
    for name in ("rss_before_kib", "rss_peak_kib"):
        measured[f"{prefix}picker_outside/{name}"] = Measured(found[name], "KiB", f"{rounds} openings", screen)
    return measured


def magnifier_cpu_shares(server, build_dir, mode):
    """Each program's share of a core and the X server's meanwhile, over all its spans."""
    settings = figures.MAGNIFIER_CPU[mode]
    startup.ensure_gpick()
    spans = magnifier_cpu.measure(server, os.path.join(build_dir, "huewick"), **settings)
    turns = f"{settings['rounds']} x {settings['seconds']:g} s in turn"
    runs = {"off": f"1 x {settings['baseline_seconds']:g} s", "on": turns, "gpick": turns}
    measured = {}
    for name, span in spans.items():
        program, x_server = span.share()
        measured[f"magnifier_cpu/{name}"] = Measured(program, "%", runs[name], figures.XVFB)
        measured[f"magnifier_cpu/{name}/x_server"] = Measured(x_server, "%", runs[name], figures.XVFB)
    return measured


def growth(server, build_dir, mode):
    """The floors of each no-growth phase's earlier and later halves of samples after warm-up."""
    settings = figures.NO_GROWTH[mode]
    phases, _ = no_growth.measure(server, os.path.join(build_dir, "huewick"), **settings)
    measured = {}
    for phase, (rows, warm_up) in phases.items():
        halves = dict(zip(("earlier", "later"), no_growth.settled_halves(rows, warm_up)))
        runs = f"{len(rows) - warm_up} samples to {rows[-1]['at'].strip()}"
        for half, samples in halves.items():
            for quantity, value in no_growth.floors(samples).items():
                unit = "KiB" if quantity == "rss" else ""
                measured[f"no_growth/{phase}/{half}/{quantity}"] = Measured(value, unit, runs, figures.XVFB)
    return measured


def wayland_picker_openings(build_dir, mode):
    runs = figures.WAYLAND_PICKER[mode]["runs"]
    opening, bare, bare_read = wayland_picker.measure(build_dir, runs)
    described = f"{runs} alternating"
    return {
        "wayland_picker/opening_ms": Measured(opening, "ms", described, figures.GNOME),
        "wayland_picker/portal_ms": Measured(bare, "ms", described, figures.GNOME),
        "wayland_picker/portal_read_ms": Measured(bare_read, "ms", described, figures.GNOME),
    }


def cast_picker_openings(build_dir, mode):
    runs = figures.WAYLAND_PICKER[mode]["runs"]
    opening, bare, _ = wayland_picker.measure(build_dir, runs, magnifier=True)
    described = f"{runs} alternating, the magnifier on"
    return {
        "wayland_picker/cast/opening_ms": Measured(opening, "ms", described, figures.GNOME),
        "wayland_picker/cast/portal_ms": Measured(bare, "ms", described, figures.GNOME),
    }


def desktop_picker_openings(build_dir, mode, desktop, bare_name, screen):
    """The picker's openings on `desktop` ("kde", "sway") beside its bare snapshot call, named `bare_name`."""
    runs = figures.WAYLAND_PICKER[mode]["runs"]
    opening, bare, _ = wayland_picker.measure(build_dir, runs, desktop)
    described = f"{runs} alternating"
    return {
        f"wayland_picker/{desktop}/opening_ms": Measured(opening, "ms", described, screen),
        f"wayland_picker/{desktop}/{bare_name}_ms": Measured(bare, "ms", described, screen),
    }


def wayland_magnifier_figures(build_dir, mode):
    settings = figures.WAYLAND_MAGNIFIER[mode]
    found = wayland_magnifier.measure(build_dir, settings["jumps"], settings["seconds"])
    jumps, span = f"{settings['jumps']} jumps", f"1 x {settings['seconds']:g} s"
    return {
        "wayland_magnifier/gnome/lag_median_ms": Measured(found["lag_median_ms"], "ms", jumps, figures.GNOME),
        "wayland_magnifier/gnome/frame_plus_tick_ms": Measured(found["frame_plus_tick_ms"], "ms", jumps,
                                                               figures.GNOME),
        "wayland_magnifier/gnome/reaction_median_ms": Measured(found["reaction_median_ms"], "ms", jumps,
                                                               figures.GNOME),
        "wayland_magnifier/gnome/cpu_on": Measured(found["cpu_on"], "%", span, figures.GNOME),
    }


def wayland_steps(build_dir, mode):
    """The figures of a Wayland session, where its compositor is installed (scripts/setup installs it)."""
    if shutil.which("gnome-shell") is None:
        print("bench: no gnome-shell, so no Wayland figures (scripts/setup installs it)", file=sys.stderr)
        return
    yield "picker on headless GNOME", lambda: wayland_picker_openings(build_dir, mode)
    yield "picker from the magnifier's cast on headless GNOME", lambda: cast_picker_openings(build_dir, mode)
    yield "magnifier on headless GNOME", lambda: wayland_magnifier_figures(build_dir, mode)
    if shutil.which("kwin_wayland") is None:
        print("bench: no kwin_wayland, so no KDE figures (scripts/setup installs it)", file=sys.stderr)
        return
    yield "picker on headless KDE", lambda: desktop_picker_openings(build_dir, mode, "kde", "kwin", figures.KDE)
    if shutil.which("sway") is None:
        print("bench: no sway, so no sway figures (scripts/setup installs it)", file=sys.stderr)
        return
    yield "picker on headless sway", lambda: desktop_picker_openings(build_dir, mode, "sway", "portal", figures.SWAY)


def steps(server, build_dir, mode):
    """(what, function returning measurements) in the order they run."""
    yield from google_benchmarks(server, build_dir, mode)
    yield "start-up", lambda: start_up(server, build_dir, mode)
    yield "picker from outside", lambda: picker_from_outside(server, build_dir, mode)
    yield "magnifier CPU", lambda: magnifier_cpu_shares(server, build_dir, mode)
    yield "no growth", lambda: growth(server, build_dir, mode)


def measure_all(build_dir, mode):
    """(measurements, [failures]) of every step, on one X server and then the large screen's."""
    measured, failures = {}, []
    with XServer() as server:
        run_steps(steps(server, build_dir, mode), measured, failures)
    with LargeServer() as server:
        run_steps(google_benchmarks(server, build_dir, mode, large=True), measured, failures)
        run_steps(
            [("picker from outside, large screen", lambda: picker_from_outside(server, build_dir, mode, True))],
            measured,
            failures,
        )
    run_steps(wayland_steps(build_dir, mode), measured, failures)
    return measured, failures


def run_steps(named_steps, measured, failures):
    """Runs each step, adding what it measured or why it could not."""
    for what, step in named_steps:
        began = time.monotonic()
        print(f"bench: {what} ...", file=sys.stderr, flush=True)
        try:
            measured.update(step())
        except SystemExit as stop:
            if not isinstance(stop.code, str):
                raise  # stopped from outside, not a step's message
            failures.append(f"{what}: {stop.code}")
        except (gbench.BenchmarkError, HarnessError, AssertionError, subprocess.TimeoutExpired) as error:
            failures.append(f"{what}: {error}")
        print(f"bench: {what} took {time.monotonic() - began:.0f} s", file=sys.stderr, flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir", nargs="?", default=os.path.join(ROOT, "build", "bench"))
    parser.add_argument(
        "--quick", action="store_true", help="one repetition each and short spans: a minute or two"
    )
    parser.add_argument("--out-dir", help="where figures.md and figures.csv go (default: BUILD_DIR)")
    args = parser.parse_args()
    mode = "quick" if args.quick else "full"
    out_dir = args.out_dir or args.build_dir
    # Stopped politely, unwind so that every process started here is stopped too.
    signal.signal(signal.SIGTERM, lambda signum, frame: sys.exit(128 + signum))

    began = time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime())
    load_before = os.getloadavg()[0]
    measured, failures = measure_all(args.build_dir, mode)
    entries = table.lines(figures.ROWS, measured)
    load = f"load average {load_before:.1f} at the start, {os.getloadavg()[0]:.1f} at the end"
    title = f"scripts/bench{' --quick' if args.quick else ''}, {began}, {os.cpu_count()} CPUs, {load}"

    print(f"\n{title}\n")
    print(table.text(entries))
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, "figures.md"), "w") as out:
        out.write(f"{title}\n\n{table.markdown(entries)}")
    with open(os.path.join(out_dir, "figures.csv"), "w") as out:
        out.write(table.csv_text(entries))
    print(f"written: {os.path.join(out_dir, 'figures.md')}, {os.path.join(out_dir, 'figures.csv')}")
    for failure in failures:
        print(f"bench: not measured: {failure}", file=sys.stderr)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
