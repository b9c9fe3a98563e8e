"""The magnifier and the web palette as a person meets them. The desktop is painted with a known picture in
which every pixel differs strongly from its neighbours; "Take glasses :)" widens the main window, and the
column it adds must show the 10 x 10 pixels around the pointer, each as a sharp block, inside a black frame,
in the compact and the expanded window, and what the screen shows anew under a pointer that stays. In the expanded window a hovered palette cell shows its code in the
hover label, and a click makes it the background colour: on the clipboard and on the BG swatch.
Points are the window's client coordinates, turned into screen points from its geometry."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import (  # noqa: E402
    SCREEN_HEIGHT,
    SCREEN_WIDTH,
    expect_equal,
    poll,
    run_scenarios,
    show_desktop_picture,
    with_openbox,
)

BLACK = (0, 0, 0)
BUTTON_FACE = (240, 240, 240)  # the main window's ground, seen only in the widened column

NORMAL_WIDTH, WIDENED_WIDTH = 456, 550
COMPACT_HEIGHT, EXPANDED_HEIGHT = 75, 152
WEB_COLOUR_BUTTON = (346, 11)  # SpeedButton2, "Get web color", left of SpeedButton1's overlap
GLASSES_BUTTON = (370, 11)  # SpeedButton1, "Take glasses :)", right of SpeedButton2's overlap
MOVE_HANDLE = (446, 11)  # SpeedButton10: moving over it clears the hover label
BG_SWATCH_INSIDE = (335, 39)  # BG11: a press copies the background's code box
FG_SWATCH_INSIDE = (335, 59)  # FG11: a press copies the foreground's, white from the start
FOREGROUND_CODE = "#FFFFFF"

# The magnifier column: picture x 456 to 547 and y 1 to h - 1, framed on row 0, column 548 and row h.
COLUMN_LEFT = 456
FRAME_RIGHT = 548
PICTURE_WIDTH = FRAME_RIGHT - COLUMN_LEFT
SQUARE = 10  # source pixels across and down
REACH = 5  # the pointer's pixel is column 5 and row 5 of the square
EDGE_SLACK = 1  # pixels a block edge may stray from the exact scale, for the copy's rounding

# Pointer spots on the desktop, clear of the centred window in both sizes.
COMPACT_SPOT = (301, 207)
EXPANDED_SPOT = (1603, 894)
DESKTOP_PROBES = ((300, 200), (1601, 901))

MOVED_BY = (3, 7)  # the second picture: the known one moved left and up by this much

PALETTE_ORIGIN = (95, 74)  # Image4: cells on a 10-pixel pitch, grid lines at multiples of 10
CELL_PITCH = 10
HOVER_LABEL = (389, 135, NORMAL_WIDTH - 389, 17)  # edit3, cut off by the window's right edge
# Palette cells: (row, column) -> the code their click gives; row is red, column 6 x green + blue.
PALETTE_CASES = (
    ((1, 22), "#3399CC"),
    ((5, 12), "#FF6600"),
    ((0, 35), "#00FFFF"),  # the right-most column
)
PALETTE_TOP_LINE = (PALETTE_ORIGIN[0] + 200, PALETTE_ORIGIN[1])  # in no cell: bounds are exclusive
MAX_FAULTS_SHOWN = 8


def desktop_colour(x, y):
    """The painted desktop's pixel: red and blue step with x, green with y, so every neighbour differs
    by a wide margin and any 10 x 10 square holds 100 distinct colours."""
    return (37 * x) & 0xFF, (59 * y) & 0xFF, (101 * x + 13) & 0xFF


def moved_colour(x, y):
    """The second desktop picture's pixel: the known picture moved by MOVED_BY."""
    return desktop_colour(x + MOVED_BY[0], y + MOVED_BY[1])


def colour_of(text):
    return tuple(int(text[i : i + 2], 16) for i in (1, 3, 5))


def desktop_rows(picture=desktop_colour):
    """The rows of a picture whose red and blue depend on x alone and green on y alone."""
    template = bytearray(b"".join(bytes(picture(x, 0)) for x in range(SCREEN_WIDTH)))
    for y in range(SCREEN_HEIGHT):
        template[1::3] = bytes([picture(0, y)[1]]) * SCREEN_WIDTH
        yield bytes(template)


def paint_desktop(server, picture=desktop_colour):
    """Makes the desktop the known picture of desktop_colour (or another picture of its kind)."""
    expected = {p: picture(*p) for p in DESKTOP_PROBES}
    show_desktop_picture(server, desktop_rows(picture), expected, "the desktop painted with a known picture")


def toggle(server, app, button, size):
    server.click(*app.screen_point(*button))
    app.wait_geometry(lambda g: (g.width, g.height) == size, f"the window {size[0]} x {size[1]}")


def block_centre(index, extent, start):
    """Where the middle of source pixel `index` lands along a run of `extent` pixels from `start`."""
    return start + int((index + 0.5) * extent / SQUARE)


def edge_faults(run, first, second, ideal, where):
    """Faults of a run of pixels from inside one block to inside the next: only the two colours, one
    switch between them, near the ideal edge."""
    if set(run) - {first, second}:
        return [f"{where}: blended pixels {sorted(set(run) - {first, second})} between {first} and {second}"]
    switches = [i for i in range(1, len(run)) if run[i] != run[i - 1]]
    if len(switches) != 1:
        return [f"{where}: {len(switches)} switches between {first} and {second}"]
    if abs(switches[0] - ideal) > EDGE_SLACK:
        return [f"{where}: edge {switches[0]} pixels in, expected {ideal:.1f}"]
    return []


def magnifier_faults(shot, window, pointer, frame_bottom, picture=desktop_colour):
    """What the magnifier column of `shot` gets wrong for a pointer at `pointer` and a frame bottom h, the
    desktop showing `picture`."""

    def at(x, y):
        return shot.pixel(window.x + x, window.y + y)

    def source(sx, sy):
        return picture(pointer[0] - REACH + sx, pointer[1] - REACH + sy)

    rows = frame_bottom - 1
    xs = [block_centre(i, PICTURE_WIDTH, COLUMN_LEFT) for i in range(SQUARE)]
    ys = [block_centre(i, rows, 1) for i in range(SQUARE)]
    faults = []
    for sy in range(SQUARE):
        for sx in range(SQUARE):
            seen = at(xs[sx], ys[sy])
            if seen != source(sx, sy):
                faults.append(f"block {sx},{sy} at {xs[sx]},{ys[sy]}: {seen}, expected {source(sx, sy)}")
    for sy in range(SQUARE):
        for sx in range(SQUARE - 1):
            run = [at(x, ys[sy]) for x in range(xs[sx], xs[sx + 1] + 1)]
            ideal = COLUMN_LEFT + (sx + 1) * PICTURE_WIDTH / SQUARE - xs[sx]
            where = f"row {sy}, edge {sx}|{sx + 1}"
            faults += edge_faults(run, source(sx, sy), source(sx + 1, sy), ideal, where)
    for sx in range(SQUARE):
        for sy in range(SQUARE - 1):
            run = [at(xs[sx], y) for y in range(ys[sy], ys[sy + 1] + 1)]
            ideal = 1 + (sy + 1) * rows / SQUARE - ys[sy]
            where = f"column {sx}, edge {sy}|{sy + 1}"
            faults += edge_faults(run, source(sx, sy), source(sx, sy + 1), ideal, where)
    square = {source(sx, sy) for sy in range(SQUARE) for sx in range(SQUARE)}
    stray = shot.colours(window.x + COLUMN_LEFT, window.y + 1, PICTURE_WIDTH, rows) - square
    if stray:
        faults.append(f"{len(stray)} colours in the picture that the square does not hold, e.g. {min(stray)}")

    frame = (
        [(x, 0) for x in range(COLUMN_LEFT, FRAME_RIGHT + 1)]
        + [(FRAME_RIGHT, y) for y in range(frame_bottom + 1)]
        + [(x, frame_bottom) for x in range(COLUMN_LEFT + 1, FRAME_RIGHT + 1)]
    )
    faults += [f"frame pixel {p}: {at(*p)}" for p in frame if at(*p) != BLACK]
    ground = [(FRAME_RIGHT + 1, y) for y in range(frame_bottom + 1)] + [(COLUMN_LEFT, frame_bottom)]
    faults += [f"undrawn pixel {p}: {at(*p)}" for p in ground if at(*p) != BUTTON_FACE]
    return faults


def wait_magnified(server, app, pointer, frame_bottom):
    server.mouse_move(*pointer)
    window = app.geometry()
    poll(
        lambda: magnifier_faults(server.screenshot(), window, pointer, frame_bottom)[:MAX_FAULTS_SHOWN],
        lambda faults: not faults,
        f"the magnifier showing the square around {pointer} above a frame bottom at {frame_bottom}",
    )


def magnifier_in_both_heights(server, app):
    paint_desktop(server)
    toggle(server, app, GLASSES_BUTTON, (WIDENED_WIDTH, COMPACT_HEIGHT))
    wait_magnified(server, app, COMPACT_SPOT, COMPACT_HEIGHT - 1)
    toggle(server, app, WEB_COLOUR_BUTTON, (WIDENED_WIDTH, EXPANDED_HEIGHT))
    wait_magnified(server, app, EXPANDED_SPOT, EXPANDED_HEIGHT - 1)
    # Back to compact: the frame's bottom moves up again with the next tick.
    toggle(server, app, WEB_COLOUR_BUTTON, (WIDENED_WIDTH, COMPACT_HEIGHT))
    wait_magnified(server, app, COMPACT_SPOT, COMPACT_HEIGHT - 1)


def magnifier_follows_the_screen_under_a_still_pointer(server, app):
    paint_desktop(server)
    toggle(server, app, GLASSES_BUTTON, (WIDENED_WIDTH, COMPACT_HEIGHT))
    wait_magnified(server, app, COMPACT_SPOT, COMPACT_HEIGHT - 1)
    # The pointer stays where it is; the screen under it changes, and the next ticks show that.
    paint_desktop(server, moved_colour)
    window = app.geometry()
    poll(
        lambda: magnifier_faults(server.screenshot(), window, COMPACT_SPOT, COMPACT_HEIGHT - 1, moved_colour)[
            :MAX_FAULTS_SHOWN
        ],
        lambda faults: not faults,
        f"the magnifier showing the moved picture around the pointer still at {COMPACT_SPOT}",
    )


def hover_label(server, app):
    g = app.geometry()
    x, y, width, height = HOVER_LABEL
    return server.screenshot().pixels(g.x + x, g.y + y, width, height)


def cell_centre(row, column):
    left, top = PALETTE_ORIGIN
    return left + CELL_PITCH * column + CELL_PITCH // 2, top + CELL_PITCH * row + CELL_PITCH // 2


def press(server, app, point):
    server.mouse_move(*app.screen_point(*point))
    server.mouse_down(1)
    server.mouse_up(1)


def background(server, app):
    """The clipboard and the BG swatch's colour after a press on the swatch."""
    press(server, app, BG_SWATCH_INSIDE)
    return server.clipboard(), server.screenshot().pixel(*app.screen_point(*BG_SWATCH_INSIDE))


def palette_click_sets_background(server, app):
    toggle(server, app, WEB_COLOUR_BUTTON, (NORMAL_WIDTH, EXPANDED_HEIGHT))
    (first_cell, first_code), *_ = PALETTE_CASES
    poll(
        lambda: server.screenshot().pixel(*app.screen_point(*cell_centre(*first_cell))),
        lambda seen: seen == colour_of(first_code),
        f"the palette drawn, with {first_code} in the cell at {first_cell}",
    )
    ground = hover_label(server, app)
    previous = ground
    for (row, column), cell_code in PALETTE_CASES:
        server.mouse_move(*app.screen_point(*cell_centre(row, column)))
        shown = poll(
            lambda: hover_label(server, app),
            lambda label: label not in (previous, ground),
            f"the hover label to show {cell_code} for the cell in row {row}, column {column}",
        )
        server.mouse_down(1)
        server.mouse_up(1)
        poll(
            lambda: background(server, app),
            lambda seen: seen == (cell_code, colour_of(cell_code)),
            f"the background {cell_code} on the clipboard and on BG11 after a click on {row}, {column}",
        )
        previous = shown

    # The move handle empties the label; a press on the palette's top grid line, which names no cell, then
    # leaves the background alone. FG11's code goes to the clipboard first, so that the clipboard's next
    # change is BG11's code as it stands after that press.
    server.mouse_move(*app.screen_point(*MOVE_HANDLE))
    poll(lambda: hover_label(server, app), lambda label: label == ground, "the hover label emptied")
    press(server, app, PALETTE_TOP_LINE)
    press(server, app, FG_SWATCH_INSIDE)
    poll(server.clipboard, lambda text: text == FOREGROUND_CODE, "the foreground's code on the clipboard")
    press(server, app, BG_SWATCH_INSIDE)
    text = poll(
        server.clipboard, lambda t: t not in (None, FOREGROUND_CODE), "the background's code on the clipboard"
    )
    last_code = PALETTE_CASES[-1][1]
    expect_equal(text, last_code, "the background after a press with the label empty")
    expect_equal(
        server.screenshot().pixel(*app.screen_point(*BG_SWATCH_INSIDE)), colour_of(last_code), "BG11's colour"
    )
    expect_equal(hover_label(server, app), ground, "the hover label after the pointer was on the top line")


if __name__ == "__main__":
    magnifier = {
        "magnifier_in_both_heights": magnifier_in_both_heights,
        "magnifier_follows_the_screen_under_a_still_pointer": magnifier_follows_the_screen_under_a_still_pointer,
    }
    run_scenarios({**with_openbox(magnifier), "palette_click_sets_background": palette_click_sets_background})
