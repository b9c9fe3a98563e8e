"""The magnifier on headless sway with two outputs, the second at scale 2: its pixels come through
wlr-screencopy, so a native Wayland window beside the program shows in its blocks, on either output and
across the seam between them. Sway tells no client where the pointer is, so the pointer is the one
Xwayland knows: over the program's own windows, or over another X window."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "wayland"))
sys.path.insert(0, HERE)
import session as wayland  # noqa: E402
from harness import poll  # noqa: E402
from magnifying import (REACH, SQUARE, WIDENED_WIDTH, point_at, shows_native_blocks, toggle_glasses,  # noqa: E402
                        wait_blocks)
from picking import BLACK, NATIVE_COLOUR, NATIVE_SIZE, code, show_native_window  # noqa: E402

# Where on the main window's top edge the pointer goes: over its artwork, which shows the arrow cursor. The
# compositor draws the cursor into what it copies, and the arrow's outline reaches up to two pixels above its tip.
POINTER_COLUMN = 200
# Where the cursor, and its shadow, may lie about its tip: to the left, above, and right of and below it.
CURSOR_LEFT, CURSOR_UP, CURSOR_SIZE = 4, 2, 32
X_COLOUR = (0xC8, 0x3E, 0x7A)  # an X window's, where only an X window lets Xwayland see the pointer; its cursor is blank
X_SIZE = (80, 80)
COMPLAINT = "gives no copy"


def aim_at_top_edge(session, app):
    """The native window moved against the main window's top edge, the pointer just below that edge: the
    square's rows above the edge are the native window's."""
    main = app.geometry()
    width, height = NATIVE_SIZE
    session.move_native(NATIVE_COLOUR, main.x + POINTER_COLUMN - width // 2, main.y - height)
    # One pixel in, so that a move rounded by a pixel still ends on the main window.
    _, pointer_y = point_at(session, main.x + POINTER_COLUMN, main.y + 1)
    clear_above = min(main.y, pointer_y - 2)
    return [(column, row) for column in range(SQUARE) for row in range(clear_above - (pointer_y - REACH))]


def magnifier_through_screencopy(session, app):
    """The source pixels on the native window show its colour in their blocks."""
    shows_native_blocks(session, app, aim_at_top_edge)
    poll(lambda: "cannot read" in app.output(), lambda said: not said, "no complaint from the magnifier",
         deadline_s=0)
    assert app.geometry().width == WIDENED_WIDTH


def _inside(box, x, y):
    left, top, width, height = box
    return left <= x < left + width and top <= y < top + height


# The main window's place; the window the square looks at, by its colour and place (the native one, or an X
# window past the window manager where the pointer lies off the program's windows); where the pointer goes;
# the size of an output plugged in first, which sway lays right of the others (at 2560, 0).
# The second output lies at 1920, 0 and is 640 x 480 logical pixels.
SIGHTS = (
    ("the scaled output, the native window above the main window",
     (1980, 300), (NATIVE_COLOUR, (2000, 60, *NATIVE_SIZE)), (2180, 301), None),
    ("across the seam, from the first output's last column",
     (1500, 300), (NATIVE_COLOUR, (1800, 60, *NATIVE_SIZE)), (1919, 301), None),
    ("the scaled output's last column and row, over an X window",
     (1980, 300), (X_COLOUR, (2520, 440, *X_SIZE)), (2559, 479), None),
    ("an output plugged in while the magnifier is on",
     (1500, 300), (X_COLOUR, (2600, 100, *X_SIZE)), (2640, 140), (800, 600)),
)


def expected_blocks(session, main, sight, pointer):
    """{cell: colour} of the square's cells that must show `sight`'s window or, off every output, black. The
    X window's cursor is blank; the main window's is drawn into the copies."""
    colour, box = sight
    outputs = [o.logical() for o in session.outputs]
    px, py = pointer
    cursor_shown = colour != X_COLOUR
    expected = {}
    for column in range(SQUARE):
        for row in range(SQUARE):
            x, y = px - REACH + column, py - REACH + row
            if cursor_shown and px - CURSOR_LEFT <= x < px + CURSOR_SIZE and py - CURSOR_UP <= y < py + CURSOR_SIZE:
                continue
            if not any(_inside((o.x, o.y, o.width, o.height), x, y) for o in outputs):
                expected[(column, row)] = BLACK
            elif _inside(box, x, y) and not _inside((main.x, main.y, main.width, main.height), x, y):
                expected[(column, row)] = colour
    return expected


def magnifies_every_output(session, app):
    """On the scaled output, across the seam, at the scaled output's last column and row and on an output
    plugged in meanwhile, the blocks show the window under them exactly, and black where no output lies;
    nothing is said."""
    toggle_glasses(session, app, WIDENED_WIDTH)
    for what, (x, y), sight, aim, plugged in SIGHTS:
        colour, (left, top, width, height) = sight
        if plugged:
            session.add_output(*plugged)
        session.run("swaymsg", f"[id={app.window}]", "move", "absolute", "position", str(x), str(y))
        main = app.wait_geometry(lambda g: (g.x, g.y) == (x, y), f"the main window at {x}, {y}")
        if colour == NATIVE_COLOUR:
            session.move_native(colour, left, top)
        else:
            session.show_x_solid(colour, left, top, width, height)
        pointer = point_at(session, *aim)
        expected = expected_blocks(session, main, sight, pointer)
        assert colour in expected.values(), f"{what}: no cell looks at the window"
        if colour == X_COLOUR:
            assert expected[(REACH, REACH)] == colour, f"{what}: the centre block, under the pointer, is not checked"
        cells = sorted(expected)
        wait_blocks(session, app, cells, lambda seen: seen == [expected[cell] for cell in cells],
                    f"{what}: the blocks {code(colour)} and black as {expected}")
    assert COMPLAINT not in app.output(), app.output()


# The last: it leaves the session an output more.
SCENARIOS = {
    "magnifier_through_screencopy": magnifier_through_screencopy,
    "magnifies_every_output": magnifies_every_output,
}

if __name__ == "__main__":
    wayland.run_session_scenarios(wayland.SwaySession, SCENARIOS, show_native_window)
