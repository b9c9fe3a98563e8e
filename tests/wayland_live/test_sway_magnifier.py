"""The magnifier on headless sway: its pixels come through wlr-screencopy, so a native Wayland window beside
the program shows in its blocks. Sway tells no client where the pointer is, so the pointer is the one
Xwayland knows: over the program's own windows."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "wayland"))
sys.path.insert(0, HERE)
import session as wayland  # noqa: E402
from harness import poll  # noqa: E402
from magnifying import REACH, SQUARE, WIDENED_WIDTH, point_at, shows_native_blocks  # noqa: E402
from picking import NATIVE_COLOUR, NATIVE_SIZE, show_native_window  # noqa: E402

# Where on the main window's top edge the pointer goes: over its artwork, which shows the arrow cursor. The
# compositor draws the cursor into what it copies, and the arrow's outline reaches up to two pixels above its tip.
POINTER_COLUMN = 200


def aim_at_top_edge(session, app):
    """The native window moved against the main window's top edge, the pointer just below that edge: the
    square's rows above the edge are the native window's."""
    main = app.geometry()
    width, height = NATIVE_SIZE
    x, y = main.x + POINTER_COLUMN - width // 2, main.y - height
    session.run("swaymsg", '[app_id="huewick.solid"]', "move", "absolute", "position", str(x), str(y))
    poll(lambda: wayland.find_area(session.screenshot(), NATIVE_COLOUR),
         lambda area: area is not None and (area.x, area.y) == (x, y), "the native window beside the main window")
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


SCENARIOS = {"magnifier_through_screencopy": magnifier_through_screencopy}

if __name__ == "__main__":
    wayland.run_session_scenarios(wayland.SwaySession, SCENARIOS, show_native_window)
