"""Huewick on a desktop of several monitors: one X screen cut into RandR monitors, as a desktop with two
monitors side by side has it. The picker covers every monitor and picks any of their pixels one for one,
also either side of the seam; where no monitor shows the desktop it picks black; the magnifier shows the
pixels around the pointer on every monitor. The main window opens centred on the primary monitor."""

import functools
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Geometry, XServer, poll, run_scenarios, show_desktop_picture, with_openbox  # noqa: E402
from test_palette_magnifier import (  # noqa: E402
    COMPACT_HEIGHT,
    GLASSES_BUTTON,
    WIDENED_WIDTH,
    desktop_colour,
    magnifier_faults,
    toggle,
)
from test_picker import BG_SWATCH, PICKER_BUTTON, code, hover, press_and_release  # noqa: E402

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
MAIN_SIZE = (456, 75)
MAX_FAULTS_SHOWN = 8


# A layout: the X screen's size and its monitors as (name, x, y, width, height), the primary first.
class Layout:
    def __init__(self, size, monitors, picks, magnified):
        self.size = size
        self.monitors = monitors
        self.picks = picks  # points whose desktop colour the picker gives, or black where no monitor is
        self.magnified = magnified  # pointer spots the magnifier is checked at

    def shown(self, point):
        return any(x <= point[0] < x + w and y <= point[1] < y + h for _, x, y, w, h in self.monitors)

    def box(self):
        right = max(x + w for _, x, _, w, _ in self.monitors)
        bottom = max(y + h for _, _, y, _, h in self.monitors)
        return Geometry(0, 0, right, bottom)  # the monitors here reach the screen's top-left

    def primary(self):
        _, x, y, w, h = self.monitors[0]
        return Geometry(x, y, w, h)


LAYOUTS = {
    # Two monitors side by side, the primary on the left; picks either side of the seam at x 1280.
    "side_by_side": Layout(
        (2560, 1024),
        (("A", 0, 0, 1280, 1024), ("B", 1280, 0, 1280, 1024)),
        ((300, 200), (1279, 500), (1280, 500), (2559, 1023), (2000, 90)),
        ((1900, 700), (1283, 300)),
    ),
    # The primary on the right, the other left of it.
    "left_of_primary": Layout(
        (2560, 1024),
        (("A", 1280, 0, 1280, 1024), ("B", 0, 0, 1280, 1024)),
        ((100, 900), (1279, 10), (1280, 10), (2500, 600)),
        ((640, 512),),
    ),
    # Monitors of different sizes with a gap between them and under the smaller: no monitor shows
    # x 1280 to 1535, nor the part below the second one; the desktop ends at the first one's bottom.
    "gap": Layout(
        (2560, 1200),
        (("A", 0, 0, 1280, 1024), ("B", 1536, 0, 1024, 768)),
        ((1279, 700), (1300, 300), (1535, 767), (1536, 767), (2000, 900), (2559, 1023)),
        ((1700, 500),),
    ),
}


class MonitorServer(XServer):
    """A private Xvfb whose screen is cut into the layout's monitors before any client starts."""

    extra_tools = ("xrandr",)

    def __init__(self, layout, window_manager=False):
        super().__init__(window_manager)
        self.layout = layout
        self.width, self.height = layout.size

    def __enter__(self):
        super().__enter__()
        try:
            for index, (name, x, y, w, h) in enumerate(self.layout.monitors):
                # The first takes over the screen's own output, whose monitor would otherwise cover all.
                output = "screen" if index == 0 else "none"
                marked = "*" + name if index == 0 else name
                self.run("xrandr", "--setmonitor", marked, f"{w}/{w // 4}x{h}/{h // 4}+{x}+{y}", output)
            poll(
                lambda: self.run("xrandr", "--listmonitors").stdout.decode().splitlines()[0],
                lambda header: header == f"Monitors: {len(self.layout.monitors)}",
                "the monitors in place",
            )
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self


def expected_pick(layout, point):
    return desktop_colour(*point) if layout.shown(point) else BLACK


def paint_desktop(server):
    width, height = server.width, server.height
    template = bytearray(b"".join(bytes(desktop_colour(x, 0)) for x in range(width)))

    def rows():
        for y in range(height):
            template[1::3] = bytes([desktop_colour(0, y)[1]]) * width
            yield bytes(template)

    probes = {p: desktop_colour(*p) for p in server.layout.picks}
    show_desktop_picture(server, rows(), probes, "the desktop painted with the known picture")


def our_windows(server, app):
    """The program's windows on screen, found by its process (a window manager adds frames around them)."""
    found = server.run("xdotool", "search", "--onlyvisible", "--pid", str(app.process.pid), check=False)
    return {w.decode() for w in found.stdout.split()}


def open_picker(server, app):
    server.click(*app.screen_point(*PICKER_BUTTON))
    box = server.layout.box()
    poll(
        lambda: [geometry_of(server, w) for w in our_windows(server, app) - {app.window}],
        lambda shown: box in shown,
        f"the picker over the whole desktop, {box}",
    )


def geometry_of(server, window):
    out = server.run("xwininfo", "-id", window).stdout.decode()
    values = dict(line.strip().split(": ", 1) for line in out.splitlines() if ": " in line)
    return Geometry(
        int(values["Absolute upper-left X"]),
        int(values["Absolute upper-left Y"]),
        int(values["Width"]),
        int(values["Height"]),
    )


def wait_closed(server, app):
    poll(lambda: our_windows(server, app), lambda ids: ids == {app.window}, "the picker gone")


def centred_on_the_primary(server, app):
    primary = server.layout.primary()
    expected = (
        primary.x + (primary.width - MAIN_SIZE[0]) // 2,
        primary.y + (primary.height - MAIN_SIZE[1]) // 2,
    )
    app.wait_geometry(lambda g: (g.x, g.y) == expected, f"the main window centred on the primary at {expected}")


def every_monitor_can_be_picked(server, app):
    centred_on_the_primary(server, app)
    paint_desktop(server)
    layout = server.layout
    for point in layout.picks:
        expected = expected_pick(layout, point)
        open_picker(server, app)
        # The snapshot shows what the pick gives: the desktop where a monitor shows it, else black.
        poll(
            lambda: server.screenshot().pixel(*point),
            lambda seen: seen == expected,
            f"the snapshot's pixel {point} {code(expected)}",
        )
        hover(server, point, expected)
        press_and_release(server)
        wait_closed(server, app)
        expect_background(server, app, code(expected), f"the background picked at {point}")


def expect_background(server, app, expected, what):
    """Copies the background's code from its swatch and waits for it: the clipboard may still hold the
    code an earlier copy put there."""
    server.mouse_move(*app.screen_point(*BG_SWATCH))
    server.mouse_down(1)
    poll(server.clipboard, lambda text: text == expected, what)
    server.mouse_up(1)


def magnifier_on_every_monitor(server, app):
    paint_desktop(server)
    toggle(server, app, GLASSES_BUTTON, (WIDENED_WIDTH, COMPACT_HEIGHT))
    window = app.geometry()
    for pointer in server.layout.magnified:
        server.mouse_move(*pointer)
        poll(
            lambda: magnifier_faults(server.screenshot(), window, pointer, COMPACT_HEIGHT - 1)[:MAX_FAULTS_SHOWN],
            lambda faults: not faults,
            f"the magnifier showing the square around {pointer}",
        )


def scenarios():
    named = {}
    for layout_name in LAYOUTS:
        for check in (every_monitor_can_be_picked, magnifier_on_every_monitor):
            named[f"{layout_name}_{check.__name__}"] = (layout_name, check)
    return with_openbox(named, [name for name in named if "picked" in name])


if __name__ == "__main__":
    table = scenarios()
    chosen = table.get(sys.argv[-1])
    layout = LAYOUTS[chosen[0]] if chosen else LAYOUTS["side_by_side"]
    run_scenarios(
        {name: check for name, (_, check) in table.items()},
        server_class=functools.partial(MonitorServer, layout),
    )
