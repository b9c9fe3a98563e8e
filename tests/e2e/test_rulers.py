"""The two rulers as a person meets them: shown from the main window's toolbar, shaped so that the desktop
shows through their cut-outs, stretched by their handles, moved by their posts, bars, surfaces and the arrow
keys, and switched to other units from their real pop-up menus. Every scenario also runs under openbox
(its name ends in _openbox), where the window manager moves caption drags and keeps the horizontal ruler on
top. Points are ruler client coordinates, turned into screen points from the ruler's geometry."""

import os
import sys
from dataclasses import dataclass

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import OPENBOX_SUFFIX, App, Geometry, expect_equal, poll, run_scenarios, with_openbox  # noqa: E402

SILVER = (192, 192, 192)
WHITE = (255, 255, 255)
DARK = 100  # a channel below this on the silver bar is the readout's text

HORIZONTAL_TITLE = "^Horizontal rule"
VERTICAL_TITLE = "^vertikalni"
HORIZONTAL_BUTTON = (322, 11)  # SpeedButton5 at (312, 2), right of SpeedButton4's overlap
VERTICAL_BUTTON = (303, 11)  # SpeedButton4 at (297, 2), left of SpeedButton5's overlap
HORIZONTAL_START = Geometry(332, 209, 399, 42)
VERTICAL_START = Geometry(205, 111, 40, 188)

# The horizontal ruler: two posts 15 wide joined by a bar 12 high; 30 pixels are not measured.
H_POSTS = 30
H_MIN_WIDTH = 30
H_LABEL_MIN_WIDTH = 100
H_BAR_TOP, H_BAR_BOTTOM = 30, 42
H_MOVE_POST = (7, 20)  # Panel2, above its picture
H_RESIZE_GRIP = (-7, 12)  # Panel1, above its picture, from the right edge
H_BAR = (24, 36)  # the window's own surface, left of the label
H_POINTS = {
    "left cut corner": ((2, 2), None),  # None: the desktop shows
    "right cut corner": ((-3, 2), None),
    "between the posts": ((200, 10), None),
    "move post": (H_MOVE_POST, SILVER),
    "resize post": (H_RESIZE_GRIP, SILVER),
    "move post's white line": ((14, 10), WHITE),
    "bar": (H_BAR, SILVER),
}
# The vertical ruler: a spine 12 wide joining two bars 17 high; 34 pixels are not measured.
V_MIN_HEIGHT = 34
V_HANDLE = (8, -9)  # Image2, from the bottom edge
V_MOVE_BAR = (26, 6)  # Panel2, right of its picture
V_POINTS = {
    "top cut corner": ((38, 2), None),
    "bottom cut corner": ((38, -3), None),
    "beside the spine": ((25, 90), None),
    "spine": ((5, 90), SILVER),
    "move bar": (V_MOVE_BAR, SILVER),
    "move bar's white line": ((30, 16), WHITE),
}

STEPS = (7, 19, 42, 100)  # pointer offsets from the press point along a drag
UNDERSHOOT = 10  # a drag this far past the minimum size, which the size stops at
WINDOW_MANAGER_FOLLOW_S = 2.0  # how long a window manager's move may take to follow before the hand moves on

# The menu from the keyboard: the Units submenu, a separator and Exit; the units in this order on both rulers.
UNIT_INDEX = {"Pixel": 0, "Centimetre": 1, "Centimeter": 1, "Milimetre": 2, "Milimeter": 2, "Inch": 3}


class Window:
    """A window of the program under test other than the main one, by its X id."""

    geometry = App.geometry
    wait_geometry = App.wait_geometry

    def __init__(self, server, window):
        self._server = server
        self.window = window

    def screen_point(self, x, y):
        """The screen point of client point x, y; a negative coordinate counts from the right or bottom edge."""
        g = self.geometry()
        return g.x + (x if x >= 0 else g.width + x), g.y + (y if y >= 0 else g.height + y)


def titled(server, title):
    """The ids of the visible windows whose title matches `title`."""
    return server.run("xdotool", "search", "--onlyvisible", "--name", title, check=False).stdout.decode().split()


def show(server, app, button, title):
    """Clicks the toolbar button and returns the window it shows."""
    server.click(*app.screen_point(*button))
    found = poll(lambda: titled(server, title), lambda ids: len(ids) == 1, f"one window titled {title} on screen")
    return Window(server, found[0])


def rest_pointer(server):
    """Moves the pointer far away, so that no hover state or tooltip covers what a test looks at."""
    server.mouse_move(server.width - 1, server.height - 1)


def drag(server, ruler, grip, offsets, accept, what, button=1):
    """Presses at `grip` of the ruler and moves the pointer by each offset in turn, waiting after each move
    until accept(geometry, offset) holds; releases the button at the last point.

    A window manager that takes over a caption drag moves the window from where the pointer is once it has
    grabbed it, so on a busy machine a move made before that is lost. A hand keeps moving: under a window
    manager a step the window has not followed soon is made again by way of the next pixel."""
    x, y = ruler.screen_point(*grip)
    server.mouse_move(x, y)
    server.mouse_down(button)
    for dx, dy in offsets:
        target = (x + dx, y + dy)
        server.mouse_move(*target)

        def followed(g, offset=(dx, dy)):
            return accept(g, offset)

        step = f"{what} after the pointer moved by {dx}, {dy}"
        if server.window_manager:
            try:
                poll(ruler.geometry, followed, step, deadline_s=WINDOW_MANAGER_FOLLOW_S)
                continue
            except AssertionError:
                server.mouse_move(target[0] + 1, target[1])
                server.mouse_move(*target)
        ruler.wait_geometry(followed, step)
    server.mouse_up(button)


@dataclass(frozen=True, repr=False)
class Bar:
    """The pixels of the horizontal ruler's bar between its posts, where the readout label stands."""

    pixels: tuple

    def dark(self):
        return sum(1 for pixel in self.pixels if max(pixel) < DARK)

    def ground(self):
        return sum(1 for pixel in self.pixels if pixel == SILVER)

    def painted(self):
        """Most of the bar shows its silver ground: not a window the system has mapped but not yet drawn."""
        return 2 * self.ground() > len(self.pixels)

    def __repr__(self):
        return f"<the bar, {len(self.pixels)} pixels of which {self.dark()} dark and {self.ground()} silver>"


def bar_text(server, ruler):
    g = ruler.geometry()
    shot = server.screenshot()
    return Bar(
        tuple(
            shot.pixel(g.x + x, g.y + y)
            for y in range(H_BAR_TOP, H_BAR_BOTTOM)
            for x in range(H_POSTS // 2 + 1, g.width - H_POSTS // 2 - 1)
        )
    )


def has_text(bar):
    return bar.painted() and bar.dark() > 0


def is_empty(bar):
    return bar.painted() and bar.dark() == 0


def wait_bar(server, ruler, accept, what):
    rest_pointer(server)
    return poll(lambda: bar_text(server, ruler), accept, what)


def new_windows(server, known):
    return server.visible_top_levels() - known


def choose_from_menu(server, ruler, point, unit=None):
    """Right-clicks `point` of the ruler and chooses the unit from the Units submenu, or Exit without one."""
    known = server.visible_top_levels()
    server.click(*ruler.screen_point(*point), button=3)
    poll(lambda: new_windows(server, known), lambda found: len(found) >= 1, "the pop-up menu")
    if unit is None:
        server.run("xdotool", "key", "Down", "Down", "Return")
    else:
        server.run("xdotool", "key", "Down", "Right")
        poll(lambda: new_windows(server, known), lambda found: len(found) >= 2, "the Units submenu")
        server.run("xdotool", "key", *(["Down"] * UNIT_INDEX[unit]), "Return")
    rest_pointer(server)
    poll(lambda: new_windows(server, known), lambda found: not found, "the menus to close")


def tooltip_width(server, ruler, point):
    """The width of the tooltip that shows while the pointer rests on `point` of the ruler."""
    known = server.visible_top_levels()
    x, y = ruler.screen_point(*point)
    server.mouse_move(x - 2, y)  # tooltips wake on moves inside the control
    server.mouse_move(x, y)
    tips = poll(lambda: new_windows(server, known), lambda found: len(found) == 1, f"a tooltip over {point}")
    width = Window(server, tips.pop()).geometry().width
    rest_pointer(server)
    poll(lambda: new_windows(server, known), lambda found: not found, "the tooltip to go")
    return width


def observe(server, rulers_and_points, desktop):
    """For each named point: whether the screen shows the desktop there (for None) or the colour it shows."""
    shot = server.screenshot()
    seen = {}
    for ruler, points in rulers_and_points:
        for name, (point, expected) in points.items():
            x, y = ruler.screen_point(*point)
            pixel = shot.pixel(x, y)
            seen[name] = pixel == desktop.pixel(x, y) if expected is None else pixel
    return seen


def shapes(server, app):
    rest_pointer(server)
    desktop = server.screenshot()
    horizontal = show(server, app, HORIZONTAL_BUTTON, HORIZONTAL_TITLE)
    horizontal.wait_geometry(lambda g: g == HORIZONTAL_START, f"the horizontal ruler at {HORIZONTAL_START}")
    vertical = show(server, app, VERTICAL_BUTTON, VERTICAL_TITLE)
    vertical.wait_geometry(lambda g: g == VERTICAL_START, f"the vertical ruler at {VERTICAL_START}")
    rest_pointer(server)
    expected = {name: True if colour is None else colour for name, (_, colour) in {**H_POINTS, **V_POINTS}.items()}
    poll(
        lambda: observe(server, ((horizontal, H_POINTS), (vertical, V_POINTS)), desktop),
        lambda seen: seen == expected,
        f"both rulers' shapes {expected}",
    )
    wait_bar(server, horizontal, has_text, "the readout on the horizontal ruler's bar")


def horizontal_resize(server, app):
    ruler = show(server, app, HORIZONTAL_BUTTON, HORIZONTAL_TITLE)
    first = wait_bar(server, ruler, has_text, "the first readout")
    start = ruler.geometry()
    grip = H_RESIZE_GRIP  # the resize post

    def width_follows(g, offset):
        return g == Geometry(start.x, start.y, start.width + offset[0], start.height)

    drag(server, ruler, grip, [(dx, 0) for dx in STEPS], width_follows, "the width following the resize post")
    wait_bar(server, ruler, has_text, "the readout on the wider ruler")
    # Back to the first width, the readout is the first one again: it is measured from the width.
    drag(server, ruler, grip, [(-STEPS[-1], 0)], lambda g, _: g == start, "the first width again")
    wait_bar(server, ruler, lambda seen: seen == first, "the first readout at the first width")

    # Below the label's minimum width the readout leaves the label; at the minimum it is back.
    narrow = H_LABEL_MIN_WIDTH - 1
    drag(server, ruler, grip, [(narrow - start.width, 0)], lambda g, _: g.width == narrow, f"the width {narrow}")
    wait_bar(server, ruler, is_empty, f"an empty bar at width {narrow}")
    drag(server, ruler, grip, [(1, 0)], lambda g, _: g.width == narrow + 1, f"the width {narrow + 1}")
    wait_bar(server, ruler, has_text, f"the readout at width {narrow + 1}")

    # Past the minimum the width stops there and the drag ends while the button is held.
    x, y = ruler.screen_point(*grip)
    server.mouse_move(x, y)
    server.mouse_down(1)
    server.mouse_move(x - (ruler.geometry().width - H_MIN_WIDTH + UNDERSHOOT), y)
    ruler.wait_geometry(lambda g: g.width == H_MIN_WIDTH, f"the width stopped at {H_MIN_WIDTH}")
    server.mouse_move(x, y)  # would widen the ruler again if the drag went on
    server.mouse_up(1)
    # Had that move counted, a new drag could not end at the minimum plus its own offset.
    drag(server, ruler, grip, [(STEPS[0], 0)], lambda g, _: g.width != H_MIN_WIDTH, "the width after a new drag")
    expect_equal(ruler.geometry().width, H_MIN_WIDTH + STEPS[0], "the width after a new drag from the minimum")


def horizontal_units_and_exit(server, app):
    ruler = show(server, app, HORIZONTAL_BUTTON, HORIZONTAL_TITLE)
    pixels = wait_bar(server, ruler, has_text, "the first readout, in pixels")
    choose_from_menu(server, ruler, H_RESIZE_GRIP, "Inch")
    inches = wait_bar(server, ruler, lambda seen: has_text(seen) and seen != pixels, "the readout in inches")
    choose_from_menu(server, ruler, H_MOVE_POST, "Pixel")
    wait_bar(server, ruler, lambda seen: seen == pixels, "the readout in pixels again")
    choose_from_menu(server, ruler, H_MOVE_POST, "Inch")
    wait_bar(server, ruler, lambda seen: seen == inches, "the readout in inches again")

    place = ruler.geometry()
    choose_from_menu(server, ruler, H_RESIZE_GRIP)
    poll(lambda: titled(server, HORIZONTAL_TITLE), lambda ids: ruler.window not in ids, "the ruler hidden by Exit")
    again = show(server, app, HORIZONTAL_BUTTON, HORIZONTAL_TITLE)
    again.wait_geometry(lambda g: g == place, f"the horizontal ruler back at {place}")
    wait_bar(server, again, lambda seen: seen == inches, "the readout still in inches")


def horizontal_moves(server, app):
    ruler = show(server, app, HORIZONTAL_BUTTON, HORIZONTAL_TITLE)
    for grip, what in ((H_MOVE_POST, "the move post"), (H_BAR, "the bar, a caption")):
        start = ruler.geometry()
        drag(
            server,
            ruler,
            grip,
            [(dx, dx // 2) for dx in STEPS],
            lambda g, o: (g.x, g.y, g.width) == (start.x + o[0], start.y + o[1], start.width),
            f"the ruler following {what}",
        )
    rest_pointer(server)
    # The ruler is the active window, so the arrow keys reach it. A key that changes nothing shows in the
    # next one's result.
    expected = ruler.geometry()
    for key, (dx, dy, dw) in (
        ("Right", (1, 0, 0)),
        ("shift+Down", (0, 5, 0)),
        ("ctrl+Right", (0, 0, 5)),
        ("alt+Left", (0, 0, -1)),
        ("ctrl+Up", (0, 0, 0)),
        ("shift+Left", (-5, 0, 0)),
    ):
        server.run("xdotool", "key", key)
        expected = Geometry(expected.x + dx, expected.y + dy, expected.width + dw, expected.height)
        ruler.wait_geometry(lambda g: g == expected, f"{expected} after {key}")


def vertical_resize_and_units(server, app):
    ruler = show(server, app, VERTICAL_BUTTON, VERTICAL_TITLE)
    start = ruler.wait_geometry(lambda g: g == VERTICAL_START, f"the vertical ruler at {VERTICAL_START}")
    in_pixels = tooltip_width(server, ruler, V_HANDLE)
    choose_from_menu(server, ruler, V_HANDLE, "Centimeter")
    in_centimetres = tooltip_width(server, ruler, V_HANDLE)
    if not in_centimetres < in_pixels:
        raise AssertionError(
            f"the handle's hint in centimetres ({in_centimetres} wide) is not shorter than in pixels ({in_pixels})"
        )

    def height_follows(g, offset):
        return g == Geometry(start.x, start.y, start.width, start.height + offset[1])

    drag(server, ruler, V_HANDLE, [(0, dy) for dy in STEPS], height_follows, "the height following the handle")
    # The middle button resizes too.
    grown = ruler.geometry()
    drag(
        server,
        ruler,
        V_HANDLE,
        [(0, -STEPS[0])],
        lambda g, o: g.height == grown.height + o[1],
        "the height following a middle-button drag",
        button=2,
    )
    # Past the minimum the height stops there and the drag ends while the button is held.
    x, y = ruler.screen_point(*V_HANDLE)
    server.mouse_move(x, y)
    server.mouse_down(1)
    server.mouse_move(x, y - (ruler.geometry().height - V_MIN_HEIGHT + UNDERSHOOT))
    ruler.wait_geometry(lambda g: g.height == V_MIN_HEIGHT, f"the height stopped at {V_MIN_HEIGHT}")
    server.mouse_move(x, y)  # would raise the height again if the drag went on
    server.mouse_up(1)
    drag(
        server,
        ruler,
        V_HANDLE,
        [(0, STEPS[0])],
        lambda g, _: g.height != V_MIN_HEIGHT,
        "the height after a new drag",
    )
    expect_equal(ruler.geometry().height, V_MIN_HEIGHT + STEPS[0], "the height after a new drag from the minimum")
    expect_equal(ruler.geometry().width, VERTICAL_START.width, "the vertical ruler's width")

    start = ruler.geometry()
    drag(
        server,
        ruler,
        V_MOVE_BAR,
        [(dx, -dx // 3) for dx in STEPS],
        lambda g, o: (g.x, g.y, g.height) == (start.x + o[0], start.y + o[1], start.height),
        "the ruler following its move bar",
    )


def horizontal_stays_above_the_vertical(server, app):
    """Under a window manager: the vertical ruler, raised over the horizontal one, stays below it."""
    horizontal = show(server, app, HORIZONTAL_BUTTON, HORIZONTAL_TITLE)
    vertical = show(server, app, VERTICAL_BUTTON, VERTICAL_TITLE)
    # Bring the vertical ruler's bottom bar, beside its handle, over the horizontal bar.
    target_x = HORIZONTAL_START.x + H_BAR[0] + 40  # left of the readout
    target_y = HORIZONTAL_START.y + (H_BAR_TOP + H_BAR_BOTTOM) // 2
    beside_handle = (28, -8)
    start = vertical.geometry()
    bx, by = vertical.screen_point(*beside_handle)
    dx, dy = target_x - bx, target_y - by
    drag(
        server,
        vertical,
        V_MOVE_BAR,
        [(dx, dy)],
        lambda g, _: (g.x, g.y) == (start.x + dx, start.y + dy),
        "the vertical ruler over the horizontal one",
    )
    server.click(*vertical.screen_point(*V_MOVE_BAR))  # raises it as far as it may go
    rest_pointer(server)
    poll(
        lambda: server.screenshot().pixel(target_x, target_y),
        lambda pixel: pixel == SILVER,
        "the horizontal ruler's silver bar over the vertical ruler's bottom bar",
    )
    expect_equal(titled(server, HORIZONTAL_TITLE), [horizontal.window], "the horizontal ruler on screen")


def scenarios():
    base = {
        "shapes": shapes,
        "horizontal_resize": horizontal_resize,
        "horizontal_units_and_exit": horizontal_units_and_exit,
        "horizontal_moves": horizontal_moves,
        "vertical_resize_and_units": vertical_resize_and_units,
    }
    named = with_openbox(base)
    named["horizontal_stays_above_the_vertical" + OPENBOX_SUFFIX] = horizontal_stays_above_the_vertical
    return named


if __name__ == "__main__":
    run_scenarios(scenarios())
