"""Huewick on desktops of several monitors at several scales: one table of layouts by scale factors, each
cell its own scenario. The desktop is painted so that each screen pixel's colour tells where it is; in
each cell the picker takes the corners of every monitor by mouse and its last column and row by keys,
the magnifier's middle block shows the pixel under the pointer on every monitor, and every window opens
whole on the main window's monitor, the rulers clear of the main window and so of its toolbar. Monitors
also come and go while the picker is open and the magnifier runs. Points here are screen pixels."""

import functools
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Geometry, expect_equal, poll, run_scenarios, show_desktop_picture, with_openbox  # noqa: E402
from test_monitors import Layout, MonitorServer, geometry_of, our_windows  # noqa: E402
from test_picker import code  # noqa: E402

BLACK = (0, 0, 0)
# Logical points and sizes of the main window and its toolbar (as in the other scripts).
MAIN_SIZE = (456, 75)
WIDENED_WIDTH = 550
PICKER_BUTTON, GLASSES_BUTTON = (337, 11), (370, 11)
VERTICAL_BUTTON, HORIZONTAL_BUTTON, ABOUT_BUTTON = (303, 11), (322, 11), (411, 11)
BG_SWATCH = (335, 39)
INFO_SIZE = (302, 217)
SWATCH_SIZE = 41
RULER_TITLES = ("^vertikalni", "^Horizontal rule")
# The magnifier's middle block (column 5, row 5 of its 10 x 10), logical, in the widened compact window.
MAGNIFIER_MIDDLE = (456 + 5.5 * 92 / 10, 1 + 5.5 * 73 / 10)

# Layouts: the X screen's size and the monitors (name, x, y, width, height), the primary first.
LAYOUTS = {
    "sizes_differ": ((3200, 1200), (("A", 0, 0, 1920, 1200), ("B", 1920, 0, 1280, 1024))),
    "primary_right": ((3200, 1080), (("A", 1280, 0, 1920, 1080), ("B", 0, 0, 1280, 1024))),
    "primary_below": ((1280, 1792), (("A", 0, 768, 1280, 1024), ("B", 128, 0, 1024, 768))),
    # X's screen starts at 0, 0: the desktop's origin is left of and above the primary's, which the
    # others' frames (logical pixels) lie at negative offsets from.
    "left_and_above": ((2560, 1224), (("A", 1280, 200, 1280, 1024), ("B", 0, 0, 1280, 1024))),
    "gap": ((2560, 1024), (("A", 0, 0, 1280, 1024), ("B", 1536, 0, 1024, 768))),
    "three": ((4224, 1080), (("A", 1024, 0, 1920, 1080), ("B", 0, 0, 1024, 768), ("C", 2944, 0, 1280, 1024))),
}
# Factors: Qt's one for all, or each monitor's own (the primary's first).
FACTORS = {"1": (1,), "1_5": (1.5,), "2": (2,), "mixed": (2, 1, 1.5)}


def rounded(v):
    """Rounds half away from zero, as Qt scales lengths."""
    return int(v + 0.5) if v >= 0 else -int(-v + 0.5)


def colour(x, y):
    """The painted desktop: red and green the low bits of x and y, blue their high bits."""
    return x & 0xFF, y & 0xFF, (x >> 8) | ((y >> 8) << 4)


def where(rgb):
    """The screen pixel that a painted colour came from, for messages."""
    r, g, b = rgb
    return r | ((b & 0x0F) << 8), g | ((b >> 4) << 8)


class ScaledMonitorServer(MonitorServer):
    def __init__(self, layout, factors, window_manager=False):
        super().__init__(layout, window_manager)
        self.factors = factors

    def factor(self, index):
        return self.factors[min(index, len(self.factors) - 1)]

    def env(self):
        if len(self.factors) == 1:
            return {**super().env(), "QT_SCALE_FACTOR": str(self.factors[0])}
        named = ";".join(f"{m[0]}={self.factor(i)}" for i, m in enumerate(self.layout.monitors))
        return {**super().env(), "QT_SCREEN_SCALE_FACTORS": named}

    def monitors(self):
        """Each monitor's Geometry and factor, the primary first."""
        return [(Geometry(x, y, w, h), self.factor(i)) for i, (_, x, y, w, h) in enumerate(self.layout.monitors)]

    def change_monitors(self, *xrandr, monitors):
        """Changes the monitors while the program runs, and waits until the server has them so."""
        self.run("xrandr", *xrandr)
        self.layout = Layout(self.layout.size, monitors, (), ())
        poll(
            lambda: self.run("xrandr", "--listmonitors").stdout.decode().splitlines()[0],
            lambda header: header == f"Monitors: {len(monitors)}",
            "the monitors changed",
        )


def contains(outer, inner):
    return (
        outer.x <= inner.x
        and outer.y <= inner.y
        and inner.x + inner.width <= outer.x + outer.width
        and inner.y + inner.height <= outer.y + outer.height
    )


def meets(a, b):
    return a.x < b.x + b.width and b.x < a.x + a.width and a.y < b.y + b.height and b.y < a.y + a.height


def paint(server):
    width, height = server.width, server.height
    template = bytearray(width * 3)
    template[0::3] = bytes(x & 0xFF for x in range(width))

    def rows():
        for y in range(height):
            if y % 256 == 0:
                template[2::3] = bytes((x >> 8) | ((y >> 8) << 4) for x in range(width))
            template[1::3] = bytes([y & 0xFF]) * width
            yield bytes(template)

    corners = [(g.x + g.width - 1, g.y + g.height - 1) for g, _ in server.monitors()]
    probes = {corner: colour(*corner) for corner in corners}
    show_desktop_picture(server, rows(), probes, "the desktop painted with each pixel's place")


class Main:
    """The main window's place on the primary and its logical points' screen pixels."""

    def __init__(self, server, app):
        self.server, self.app = server, app
        primary, self.f = server.monitors()[0]
        logical = (rounded(primary.width / self.f), rounded(primary.height / self.f))
        left = (logical[0] - MAIN_SIZE[0]) // 2
        top = (logical[1] - MAIN_SIZE[1]) // 2
        self.at = (primary.x + rounded(left * self.f), primary.y + rounded(top * self.f))
        self.picked = None  # the code of the colour picked last

    def point(self, logical):
        """The screen pixel in the middle of a logical pixel of the main window."""
        return tuple(a + int((v + 0.5) * self.f) for a, v in zip(self.at, logical))

    def click(self, logical):
        self.server.click(*self.point(logical))

    def background(self):
        """The background's code, copied from its swatch."""
        self.server.mouse_move(*self.point(BG_SWATCH))
        self.server.mouse_down(1)
        try:
            return poll(self.server.clipboard, lambda text: text and text.startswith("#"), "a code copied")
        finally:
            self.server.mouse_up(1)


def main_window_centred_on_the_primary(server, app, main):
    g = app.geometry()
    expect_equal((g.x, g.y), main.at, "the main window's place, centred on the primary")


def others(server, app):
    return our_windows(server, app) - {app.window}


def open_picker(server, app, main):
    main.click(PICKER_BUTTON)
    left = min(g.x for g, _ in server.monitors())
    top = min(g.y for g, _ in server.monitors())
    right = max(g.x + g.width for g, _ in server.monitors())
    bottom = max(g.y + g.height for g, _ in server.monitors())
    box = Geometry(left, top, right - left, bottom - top)
    poll(
        lambda: [geometry_of(server, w) for w in others(server, app)],
        lambda shown: any(contains(g, box) for g in shown),
        f"the picker over the whole desktop, {box}",
    )


def picked(server, app, main, point, what):
    poll(lambda: others(server, app), lambda ids: not ids, f"the picker gone after {what}")
    expected = code(colour(*point))
    # The clipboard may still hold the code of the pick before.
    seen = poll(main.background, lambda text: text == expected or text != main.picked, what)
    if seen != expected:
        rgb = tuple(int(seen[i : i + 2], 16) for i in (1, 3, 5))
        raise AssertionError(f"{what}: {seen}, the pixel at {where(rgb)}; expected {expected}")
    main.picked = seen


def pick_by_mouse(server, app, main, point):
    open_picker(server, app, main)
    server.mouse_move(*point)
    server.mouse_down(1)
    server.mouse_up(1)
    picked(server, app, main, point, f"the colour picked by mouse at {point}")


def pick_by_keys(server, app, main, point, key, step):
    open_picker(server, app, main)
    server.mouse_move(point[0] - step[0], point[1] - step[1])
    server.run("xdotool", "key", key)
    poll(server.pointer, lambda p: p == point, f"the pointer moved by {key} to {point}")
    server.run("xdotool", "key", "Return")
    picked(server, app, main, point, f"the colour picked by keys at {point}")


def swatch(server, main):
    """Where the picker's swatch lies, which a press does not pick through: the desktop's corner where a
    monitor shows it whole, else the primary's."""
    side = rounded(SWATCH_SIZE * main.f)
    corner = Geometry(min(g.x for g, _ in server.monitors()), min(g.y for g, _ in server.monitors()), side, side)
    if any(contains(g, corner) for g, _ in server.monitors()):
        return corner
    primary = server.monitors()[0][0]
    return Geometry(primary.x, primary.y, side + 1, side + 1)


def every_monitor_picked(server, app, main):
    covered = swatch(server, main)
    for g, _ in server.monitors():
        right, bottom = g.x + g.width - 1, g.y + g.height - 1
        for corner in ((g.x, g.y), (right, g.y), (g.x, bottom), (right, bottom)):
            if meets(covered, Geometry(*corner, 1, 1)):
                corner = (covered.x + covered.width, corner[1])  # the swatch's right, on the same row
            pick_by_mouse(server, app, main, corner)
        pick_by_keys(server, app, main, (right, g.y + g.height // 2), "Right", (1, 0))
        pick_by_keys(server, app, main, (g.x + g.width // 2, bottom), "Down", (0, 1))


def magnifier_on_every_monitor(server, app, main):
    main.click(GLASSES_BUTTON)
    app.wait_geometry(lambda g: g.width == rounded(WIDENED_WIDTH * main.f), "the main window widened")
    block = tuple(a + int(v * main.f) for a, v in zip(main.at, MAGNIFIER_MIDDLE))
    for g, _ in server.monitors():
        for pointer in ((g.x + g.width // 3, g.y + g.height - 8), (g.x + g.width - 8, g.y + 7)):
            server.mouse_move(*pointer)
            seen = []
            try:
                poll(
                    lambda: seen.append(server.screenshot().pixel(*block)) or seen[-1],
                    lambda rgb: rgb == colour(*pointer),
                    f"the magnifier's middle block showing {pointer}",
                )
            except AssertionError:
                raise AssertionError(f"the magnifier's middle block for {pointer} shows {where(seen[-1])}") from None
    main.click(GLASSES_BUTTON)


def window_titled(server, title):
    found = poll(
        lambda: server.run("xdotool", "search", "--onlyvisible", "--name", title, check=False).stdout.split(),
        lambda ids: len(ids) == 1,
        f"the window titled {title}",
    )
    return geometry_of(server, found[0].decode())


def windows_open_on_the_main_windows_monitor(server, app, main):
    primary = server.monitors()[0][0]
    f = main.f
    main_window = app.geometry()
    for title, button in zip(RULER_TITLES, (VERTICAL_BUTTON, HORIZONTAL_BUTTON)):
        main.click(button)
        g = window_titled(server, title)
        if not contains(primary, g):
            raise AssertionError(f"the window {title} at {g}, not whole on the main window's monitor {primary}")
        # Clear of the whole main window, so of its toolbar too.
        if meets(g, main_window):
            raise AssertionError(f"the window {title} at {g} over the main window at {main_window}")
    main.click(ABOUT_BUTTON)
    info = poll(
        lambda: [geometry_of(server, w) for w in others(server, app)],
        lambda shown: any((g.width, g.height) == tuple(rounded(v * f) for v in INFO_SIZE) for g in shown),
        "the Info window",
    )
    shown = [g for g in info if (g.width, g.height) == tuple(rounded(v * f) for v in INFO_SIZE)][0]
    if not contains(primary, shown):
        raise AssertionError(f"the Info window at {shown}, not whole on the main window's monitor {primary}")


def cell(server, app):
    main = Main(server, app)
    main_window_centred_on_the_primary(server, app, main)
    paint(server)
    every_monitor_picked(server, app, main)
    magnifier_on_every_monitor(server, app, main)
    windows_open_on_the_main_windows_monitor(server, app, main)


def live_changes(server, app):
    """Monitors come and go while the picker is open and while the magnifier runs."""
    main = Main(server, app)
    paint(server)
    open_picker(server, app, main)
    added = (*server.layout.monitors, ("C", 2560, 0, 1280, 1024))
    server.change_monitors("--setmonitor", "C", "1280/320x1024/256+2560+0", "none", monitors=added)
    poll(lambda: others(server, app), lambda ids: not ids, "the picker closed at the change")
    pick_by_mouse(server, app, main, (3839, 1023))
    pick_by_keys(server, app, main, (3839, 512), "Right", (1, 0))
    main.click(GLASSES_BUTTON)
    app.wait_geometry(lambda g: g.width == rounded(WIDENED_WIDTH * main.f), "the main window widened")
    server.change_monitors("--delmonitor", "B", monitors=(added[0], added[2]))
    block = tuple(a + int(v * main.f) for a, v in zip(main.at, MAGNIFIER_MIDDLE))
    for pointer, expected in (((3000, 500), colour(3000, 500)), ((1900, 500), BLACK), ((600, 900), colour(600, 900))):
        server.mouse_move(*pointer)
        poll(lambda: server.screenshot().pixel(*block), lambda rgb: rgb == expected, f"the magnifier at {pointer}")
    expect_equal(app.process.poll(), None, "the program still running")


# The X screen is wider than the first monitors, so that a third can be added.
LIVE = ((3840, 1024), (("A", 0, 0, 1280, 1024), ("B", 1280, 0, 1280, 1024)))
LIVE_FACTORS = ("1", "2")


def table():
    cells = {
        f"{layout}_x{factor}": (LAYOUTS[layout], FACTORS[factor], cell) for layout in LAYOUTS for factor in FACTORS
    }
    live = {f"live_changes_x{factor}": (LIVE, FACTORS[factor], live_changes) for factor in LIVE_FACTORS}
    # Under a window manager too, which may place and stack windows itself.
    return with_openbox({**cells, **live}, ("primary_right_x2", "three_xmixed", "live_changes_x2"))


if __name__ == "__main__":
    cells = table()
    (size, monitors), factors, _ = cells.get(sys.argv[-1], next(iter(cells.values())))
    run_scenarios(
        {name: run for name, (_, _, run) in cells.items()},
        server_class=functools.partial(ScaledMonitorServer, Layout(size, monitors, (), ()), factors),
    )
