"""Headless GNOME with two monitors side by side, a native Wayland window of its own colour on each: the
picker and the magnifier must show true pixels on both. One table (NATIVE_WINDOWS) serves every scenario
that looks at each monitor."""

import functools
import os
import shutil

import harness
import session as wayland
from harness import HarnessError, poll
from picking import (BLACK, FAR_CORNER, NATIVE_COLOUR, NATIVE_SIZE, PICKER_BUTTON, code, expect_background_code,
                     swatch, uncovered_point)

# The second monitor smaller, so that the desktop is not a plain double of one.
MONITORS = ((wayland.WIDTH, wayland.HEIGHT), (1280, 720))
SECOND_COLOUR = (0xC0, 0x30, 0x30)
# (monitor, colour) of each native window.
NATIVE_WINDOWS = ((0, NATIVE_COLOUR), (1, SECOND_COLOUR))


def two_monitor_session(tools_dir):
    return wayland.GnomeSession(tools_dir, monitors=MONITORS)


def show_native_windows(session):
    """One native window on each monitor, before the program starts; the first is also `native_area`, where
    the scenarios of one monitor look."""
    session.natives = []
    for monitor, colour in NATIVE_WINDOWS:
        m = session.monitors[monitor]
        # GNOME opens a window on the monitor under the pointer.
        session.mouse_move(m.x + m.width // 2, m.y + m.height // 2, over_x=False)
        session.natives.append((colour, session.show_solid(colour, *NATIVE_SIZE)))
    session.native_area = session.natives[0][1]


def picks_native_colour(window, session, app):
    """The picker's snapshot shows the native window `window` (a row of NATIVE_WINDOWS), and a click there
    takes its colour exactly."""
    colour, area = session.natives[window]
    point = uncovered_point(area, app)
    corner = swatch(session)
    session.click(*app.screen_point(*PICKER_BUTTON))
    # White until the pointer moves, or already the pixel under the pointer where the picker knows it as
    # it shows.
    poll(lambda: swatch(session), lambda seen: seen[0] == BLACK and seen != corner, "the picker's swatch")
    # Over the picker the pointer is Xwayland's, also while the magnifier's cast tells it (GNOME's now and
    # then a move late): one move shows its pixel.
    session.mouse_move(*point)
    poll(lambda: swatch(session), lambda seen: seen == (BLACK, colour),
         f"the swatch {code(colour)} over the native window on monitor {window + 1}")
    session.mouse_down(1)
    session.mouse_up(1)
    # Out of the way, as the one-monitor scenario does.
    session.mouse_move(*FAR_CORNER, over_x=False)
    poll(lambda: session.screenshot().pixel(*point), lambda seen: seen == colour,
         "the picker gone from over the native window")
    expect_background_code(session, app, code(colour), f"the background after the pick on monitor {window + 1}")


def scenario_per_window(scenario):
    """{name: scenario} with one scenario a row of NATIVE_WINDOWS: `scenario(window, session, app)`."""
    return {f"{scenario.__name__}_on_monitor_{monitor + 1}":
            functools.update_wrapper(functools.partial(scenario, window), scenario)
            for window, (monitor, _) in enumerate(NATIVE_WINDOWS)}


class ScreenshotCalls:
    """Counts the Screenshot portal calls made on the session bus (dbus-monitor), from its start on."""

    def __init__(self, session):
        tool = shutil.which("dbus-monitor")
        if not tool:
            raise HarnessError("missing tools: dbus-monitor; install the Debian package: dbus-bin")
        self._session = session
        self._log = session.log_path("dbus-monitor")
        self._process = session.spawn([tool, "--address", session.session_bus,
                                       "type='method_call',interface='org.freedesktop.portal.Screenshot'"])
        # Heard once it hears: a bare call of the harness's own.
        poll(self._probe, lambda seen: seen > 0, "dbus-monitor hearing a Screenshot call")
        self._base = self._seen()

    def _probe(self):
        _, picture = self._session.bus.portal_screenshot()
        if picture:
            os.remove(picture)
        return self._seen()

    def _seen(self):
        try:
            with open(self._log, encoding="utf-8", errors="replace") as log:
                return sum("member=Screenshot" in line for line in log)
        except OSError:
            return 0

    def made(self):
        """How many the program made since the start."""
        return self._seen() - self._base

    def stop(self):
        harness._stop(self._process)
