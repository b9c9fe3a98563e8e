"""The picker's opening on a headless GNOME, KDE or sway session beside a bare call of what the picker's
snapshot comes from there or would without the program's own copies (GNOME's and sway's Screenshot portal,
KWin's own CaptureWorkspace), alternating in one run. On sway (two outputs, one at scale 2) the snapshot is
the program's own screen copy of each output.

The opening is timed from the release of the click on "Get color from screen" (sent through the
compositor) to the picker's window covering the screen on Xwayland with the snapshot taken (bench/map_times
reports the window's move); its painting follows. The bare call is the portal's Screenshot, from the call to
its Response; the bare read adds Qt's read of the picture's file (bench/qt_png_read), without which no
program has the pixels. On KDE the bare call is KWin's capture to the end of its raw picture in the pipe,
which needs no decoding. With --magnifier (GNOME) the magnifier is on, its ScreenCast shared first, so the
picker's snapshot comes from the cast's frames; the bare call is still the Screenshot portal's, measured in
the same run. Prints the medians. Not a test: nothing here passes or fails on the numbers.

usage: python3 bench/wayland_picker.py [--runs N] [--desktop gnome|kde|sway] [--magnifier] [BUILD_DIR]
BUILD_DIR holds huewick and bench/map_times (default: build/bench, which scripts/bench builds).
"""

import argparse
import os
import select
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "wayland"))
sys.path.insert(0, os.path.join(ROOT, "tests", "wayland_live"))
from session import HEIGHT, WIDTH, GnomeSession, KdeSession, SwaySession  # noqa: E402

from harness import App, HarnessError  # noqa: E402
from magnifying import WIDENED_WIDTH, toggle_glasses  # noqa: E402
import test_gnome_magnifier as gnome  # noqa: E402

PICKER_BUTTON = (337, 11)  # SpeedButton3 of the main window, "Get color from screen"
WARM_UP = 2
EVENT_TIMEOUT_S = 15.0
CLOSE_RETRY_S = 0.25


class MapTimes:
    """bench/map_times on the session's Xwayland: the time of each map and unmap as it comes."""

    def __init__(self, session, program):
        self._process = subprocess.Popen([program], env=session.service_env(), stdin=subprocess.PIPE,
                                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self._buffer = b""
        if self.next_line() != ["ready"]:
            raise HarnessError("map_times did not start")

    def close(self):
        self._process.stdin.close()
        try:
            self._process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()

    def next_line(self, timeout_s=EVENT_TIMEOUT_S):
        """The next line's fields, or None after `timeout_s`."""
        end = time.monotonic() + timeout_s
        while b"\n" not in self._buffer:
            ready, _, _ = select.select([self._process.stdout], [], [], max(end - time.monotonic(), 0))
            if not ready:
                return None
            chunk = os.read(self._process.stdout.fileno(), 4096)
            if not chunk:
                raise HarnessError("map_times ended")
            self._buffer += chunk
        line, self._buffer = self._buffer.split(b"\n", 1)
        return line.decode().split()

    def wait(self, kind, timeout_s=EVENT_TIMEOUT_S, accept=lambda fields: True):
        """The monotonic time of the next event of `kind` ("map", "unmap" or "configure") whose fields
        `accept` takes, or None after `timeout_s`."""
        end = time.monotonic() + timeout_s
        while True:
            fields = self.next_line(max(end - time.monotonic(), 0))
            if fields is None:
                return None
            if fields[0] == kind and accept(fields):
                return float(fields[-1])


def covering(size):
    """Whether a configure event's fields put the window over the whole desktop of `size`."""
    return lambda fields: fields[2:6] == ["0", "0", str(size[0]), str(size[1])]


def png_read_ms(build_dir, picture):
    result = subprocess.run([os.path.join(build_dir, "bench", "qt_png_read"), picture], capture_output=True,
                            timeout=EVENT_TIMEOUT_S)
    if result.returncode != 0:
        raise HarnessError(result.stderr.decode().strip())
    return float(result.stdout.split()[1])


def close_picker(session, watcher, away):
    """A right press on the snapshot closes the picker without picking; made at `away` where the main
    window lies above the picker (KWin keeps it so, as the program asks; GNOME lays the picker over it).
    GNOME's screenshot flashes the screen and holds input meanwhile, so the press is made again until it
    arrives."""
    if away:
        session.mouse_move(*away)  # over the picker, an X window, where Xwayland sees the pointer arrive
    end = time.monotonic() + EVENT_TIMEOUT_S
    while time.monotonic() < end:
        session.mouse_down(3)
        session.mouse_up(3)
        if watcher.wait("unmap", CLOSE_RETRY_S) is not None:
            return
    raise HarnessError("the picker did not close")


def bare_portal_call(build_dir, session):
    """(the Screenshot portal's call ms, with Qt's read of its picture ms)."""
    began = time.monotonic()
    code, picture = session.bus.portal_screenshot()
    took = 1000 * (time.monotonic() - began)
    if code != 0 or not picture:
        raise HarnessError(f"the Screenshot portal answered {code}")
    read_ms = png_read_ms(build_dir, picture)
    os.remove(picture)
    return took, took + read_ms


def bare_kwin_capture(_build_dir, session):
    """(KWin's capture to its last byte ms, the same: its raw picture needs no reading)."""
    began = time.monotonic()
    session.capture_workspace()
    took = 1000 * (time.monotonic() - began)
    return took, took


# The session, its bare call, and where a press reaches the picker rather than the main window.
AWAY = (WIDTH - 20, HEIGHT - 20)
DESKTOPS = {"gnome": (GnomeSession, bare_portal_call, None), "kde": (KdeSession, bare_kwin_capture, AWAY),
            "sway": (SwaySession, bare_portal_call, AWAY)}


def measure(build_dir, runs, desktop="gnome", magnifier=False):
    """Medians over `runs` alternating rounds: (opening ms, bare call ms, bare call and the read of its
    picture ms); with `magnifier`, the magnifier on throughout (GNOME)."""
    openings, bare, bare_read = [], [], []
    session_class, bare_call, away = DESKTOPS[desktop]
    tools = os.path.join(build_dir, "tests", "wayland")
    with session_class(tools if os.path.isdir(tools) else None) as session:
        layout = session.layout() if hasattr(session, "layout") else None
        covers_screen = covering((layout.width, layout.height) if layout else (WIDTH, HEIGHT))
        with App(session, [os.path.join(build_dir, "huewick")]) as app:
            if magnifier:
                toggle_glasses(session, app, WIDENED_WIDTH)
                gnome.share(session)
            watcher = MapTimes(session, os.path.join(build_dir, "bench", "map_times"))
            try:
                button = app.screen_point(*PICKER_BUTTON)
                session.mouse_move(*button)
                for run in range(WARM_UP + runs):
                    took, took_and_read = bare_call(build_dir, session)

                    session.mouse_down(1)
                    clicked = time.monotonic()
                    session.mouse_up(1)
                    shown = watcher.wait("configure", accept=covers_screen)
                    if shown is None:
                        raise HarnessError("the picker did not open")
                    close_picker(session, watcher, away)
                    if away:
                        # From beside the button, as a hand comes: Xwayland hears the pointer arrive.
                        session.mouse_move(button[0] - 3, button[1], over_x=False)
                        session.mouse_move(*button)
                    if run >= WARM_UP:
                        bare.append(took)
                        bare_read.append(took_and_read)
                        openings.append(1000 * (shown - clicked))
            finally:
                watcher.close()
            if "Huewick:" in app.output():
                raise HarnessError(f"the program said: {app.output()}")
    return statistics.median(openings), statistics.median(bare), statistics.median(bare_read)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir", nargs="?", default=os.path.join(ROOT, "build", "bench"))
    parser.add_argument("--runs", type=int, default=21)
    parser.add_argument("--desktop", choices=sorted(DESKTOPS), default="gnome")
    parser.add_argument("--magnifier", action="store_true", help="the magnifier on, its cast running")
    args = parser.parse_args()
    opening, bare, bare_read = measure(args.build_dir, args.runs, args.desktop, args.magnifier)
    print(f"picker opening {opening:.1f} ms, bare call {bare:.1f} ms, with the read of its picture "
          f"{bare_read:.1f} ms (medians of {args.runs}, {args.desktop}"
          f"{', the magnifier on' if args.magnifier else ''})")


if __name__ == "__main__":
    main()
