"""Huewick on a high-density screen: Qt scales every window by 2, so one logical pixel is 2 x 2 of the
screen's own pixels; the Windows build, under Wine at 144 dots per inch, scales its windows itself by 1.5, so
a logical pixel is one or two screen pixels across. The windows keep their layout at the larger size; the
picker takes the screen pixel under the pointer's hot spot, so that each screen pixel of a logical pixel can
be picked from a one-pixel checkerboard; the magnifier shows the screen's own pixels around the pointer.
Points here are the screen's own pixels; the layout's points are logical and scaled."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import (  # noqa: E402
    SCREEN_HEIGHT,
    SCREEN_WIDTH,
    XServer,
    expect_equal,
    is_windows_build,
    poll,
    run_scenarios,
    show_desktop_picture,
    x11_only,
)
from test_palette_magnifier import desktop_colour, paint_desktop  # noqa: E402
from test_picker import code, frozen_reads_are_the_screen  # noqa: E402

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)

# Logical points of the main window (as in the other scripts).
NORMAL_SIZE, WIDENED_SIZE, EXPANDED_SIZE = (456, 75), (550, 75), (456, 152)
PICKER_BUTTON = (337, 11)
GLASSES_BUTTON = (370, 11)
WEB_COLOUR_BUTTON = (346, 11)
HORIZONTAL_BUTTON = (322, 11)
VERTICAL_BUTTON = (303, 11)
BG_SWATCH = (335, 39)
FG_SWATCH = (335, 59)
# Title, place and size, toolbar button. On Qt's 960 x 540 logical screen the horizontal ruler's designed
# place (332, 209) would cover the main window's toolbar: it opens below the (expanded) main window.
QT_RULERS = (
    ("^vertikalni", (205, 111, 40, 188), VERTICAL_BUTTON),
    ("^Horizontal rule", (332, 384, 399, 42), HORIZONTAL_BUTTON),
)
# On Wine's 1280 x 720 logical screen both open at their designed places, clear of the main window.
WINE_RULERS = (
    ("^vertikalni", (205, 111, 40, 188), VERTICAL_BUTTON),
    ("^Horizontal rule", (332, 209, 399, 42), HORIZONTAL_BUTTON),
)

# The checkerboard: four colours by the parity of a pixel's column and row.
TILES = ((0x10, 0x20, 0x30), (0xF0, 0x0F, 0x80), (0x07, 0xE0, 0x70), (0xFF, 0xFF, 0x01))
PICK_SPOT = (1500, 900)  # clear of the centred main window
SWATCH_OUTLINE = (0, 0)  # the picker's swatch, 41 x 41 logical at the screen's corner
SWATCH_INSIDE = (40, 40)

# The magnifier column, logical: picture x 456 to 547 and y 1 to h - 1 in the widened compact window.
COLUMN_LEFT, PICTURE_TOP, PICTURE_WIDTH, PICTURE_ROWS = 456, 1, 92, 73
SQUARE, REACH = 10, 5
MAGNIFIER_SPOT = (1601, 901)  # odd on both axes: the second pixel of its logical pixel


class DenseServer(XServer):
    """A private Xvfb whose clients scale their windows by 2."""

    ratio = 2
    rulers = QT_RULERS

    def env(self):
        return {**super().env(), "QT_SCALE_FACTOR": str(self.ratio)}


class DenseWineServer(XServer):
    """A private Xvfb on which Wine's resolution is 144 dots per inch: the Windows build, aware of each
    monitor's resolution, scales its windows by 1.5 itself."""

    ratio = 1.5
    wine_dpi = 144
    rulers = WINE_RULERS


def tile(x, y):
    return TILES[(x & 1) + 2 * (y & 1)]


def paint_checkerboard(server):
    rows = (b"".join(bytes(tile(x, y)) for x in range(SCREEN_WIDTH)) for y in range(SCREEN_HEIGHT))
    expected = {(x, y): tile(x, y) for x in (0, 1) for y in (0, 1)}
    show_desktop_picture(server, rows, expected, "the desktop painted with the checkerboard")


def scaled(server, v):
    """The screen pixel edge of a logical edge: the nearest, halves away from zero as window systems round."""
    return math.floor(v * server.ratio + 0.5)


def dense(server, point):
    return tuple(scaled(server, v) for v in point)


def click_logical(server, app, point):
    server.click(*app.screen_point(*dense(server, point)))


def wait_size(server, app, logical_size):
    size = dense(server, logical_size)
    app.wait_geometry(lambda g: (g.width, g.height) == size, f"the main window {size[0]} x {size[1]}")


def swatch(server):
    shot = server.screenshot()
    return shot.pixel(*SWATCH_OUTLINE), shot.pixel(*SWATCH_INSIDE)


def expect_code_on_clipboard(server, app, logical_swatch, expected):
    """Presses a swatch, which copies its colour's code, and waits for the code to be `expected`."""
    server.mouse_move(*app.screen_point(*dense(server, logical_swatch)))
    server.mouse_down(1)
    poll(server.clipboard, lambda text: text == expected, f"the code {expected} on the clipboard")
    server.mouse_up(1)


def windows_keep_their_layout(server, app):
    g = app.geometry()
    expect_equal((g.width, g.height), dense(server, NORMAL_SIZE), "the main window's size in screen pixels")
    logical_screen = (round(SCREEN_WIDTH / server.ratio), round(SCREEN_HEIGHT / server.ratio))
    centred = tuple((screen - window) // 2 for screen, window in zip(logical_screen, NORMAL_SIZE))
    expect_equal((g.x, g.y), dense(server, centred), "its place, centred on the screen")
    swatches = (app.screen_point(*dense(server, BG_SWATCH)), app.screen_point(*dense(server, FG_SWATCH)))
    poll(
        lambda: tuple(server.screenshot().pixel(*p) for p in swatches),
        lambda seen: seen == (BLACK, WHITE),
        "the BG swatch black and the FG swatch white at their scaled places",
    )
    # The toolbar answers at its scaled places.
    click_logical(server, app, GLASSES_BUTTON)
    wait_size(server, app, WIDENED_SIZE)
    click_logical(server, app, GLASSES_BUTTON)
    click_logical(server, app, WEB_COLOUR_BUTTON)
    wait_size(server, app, EXPANDED_SIZE)
    for title, place, button in server.rulers:
        click_logical(server, app, button)
        found = poll(
            lambda: server.run("xdotool", "search", "--onlyvisible", "--name", title, check=False).stdout.split(),
            lambda ids: len(ids) == 1,
            f"the window titled {title}",
        )
        out = server.run("xwininfo", "-id", found[0]).stdout.decode()
        values = dict(line.strip().split(": ", 1) for line in out.splitlines() if ": " in line)
        seen = tuple(int(values[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
        expect_equal(seen, dense(server, place), f"the window {title} in screen pixels")


def every_screen_pixel_can_be_picked(server, app):
    paint_checkerboard(server)
    x0, y0 = PICK_SPOT
    for pixel in ((x0, y0), (x0 + 1, y0), (x0, y0 + 1), (x0 + 1, y0 + 1)):
        click_logical(server, app, PICKER_BUTTON)
        poll(lambda: swatch(server)[0], lambda seen: seen == BLACK, "the picker's swatch in the screen's corner")
        server.mouse_move(*pixel)
        poll(
            lambda: swatch(server),
            lambda seen: seen == (BLACK, tile(*pixel)),
            f"the swatch {code(tile(*pixel))} over the pixel {pixel}",
        )
        server.mouse_down(1)
        server.mouse_up(1)
        poll(lambda: swatch(server)[0], lambda seen: seen == tile(0, 0), "the picker gone")
        expect_code_on_clipboard(server, app, BG_SWATCH, code(tile(*pixel)))


def magnifier_shows_the_screens_own_pixels(server, app):
    px, py = MAGNIFIER_SPOT
    paint_desktop(server)  # every pixel differs from its neighbours
    click_logical(server, app, GLASSES_BUTTON)
    wait_size(server, app, WIDENED_SIZE)
    server.mouse_move(*MAGNIFIER_SPOT)
    window = app.geometry()

    def faults():
        shot = server.screenshot()
        found = []
        for sy in range(SQUARE):
            for sx in range(SQUARE):
                # The middle of the block, in screen pixels: at 2 each is 18.4 across and 14.6 down.
                across = int((sx + 0.5) * server.ratio * PICTURE_WIDTH / SQUARE)
                down = int((sy + 0.5) * server.ratio * PICTURE_ROWS / SQUARE)
                x = window.x + scaled(server, COLUMN_LEFT) + across
                y = window.y + scaled(server, PICTURE_TOP) + down
                expected = desktop_colour(px - REACH + sx, py - REACH + sy)
                if shot.pixel(x, y) != expected:
                    found.append(f"block {sx},{sy} at {x},{y}: {shot.pixel(x, y)}, expected {expected}")
        return found[:8]

    poll(faults, lambda found: not found, f"the magnifier showing the screen pixels around {MAGNIFIER_SPOT}")


@x11_only
def first_frozen_read_is_the_screen(server, app):
    """The snapshot shows over the screen pixel for pixel, from the click's release on: never scaled."""
    frozen_reads_are_the_screen(server, app, app.screen_point(*dense(server, PICKER_BUTTON)), server.ratio)


if __name__ == "__main__":
    run_scenarios(
        {
            "windows_keep_their_layout": windows_keep_their_layout,
            "every_screen_pixel_can_be_picked": every_screen_pixel_can_be_picked,
            "magnifier_shows_the_screens_own_pixels": magnifier_shows_the_screens_own_pixels,
            "first_frozen_read_is_the_screen": first_frozen_read_is_the_screen,
        },
        server_class=DenseWineServer if is_windows_build(sys.argv[1:2]) else DenseServer,
    )
