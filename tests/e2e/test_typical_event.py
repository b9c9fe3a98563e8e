"""The typical event on the real program: "Get color from screen", a move and a left click over a known
desktop colour; the colour then shows in the background swatch and as the test text's ground, its code is
what a swatch press copies, the picker is gone, and its next opening takes a new snapshot."""

import os
import sys
from collections import Counter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import expect_equal, poll, run_scenarios  # noqa: E402
from test_picker import (  # noqa: E402
    LEFT_PROBE,
    RIGHT_PROBE,
    WHITE,
    background_code,
    code,
    hover,
    open_picker,
    paint_desktop,
    press_and_release,
    wait_closed,
)

PICKED = (0x3C, 0x8A, 0xD2)
ELSEWHERE = (0x91, 0x1F, 0x4B)
LATER = (0xE1, 0x07, 0x5F)

BG_SWATCH_INSIDE = (327, 31, 17, 17)  # BG11 within its one-pixel outline
TEST_TEXT_BOX = (2, 2, 90, 70)  # inside the memo's border; its most common colour is the ground


def main_window_colours(server, app):
    """The background swatch's colours and the test text's ground, as the screen shows them."""
    g = app.geometry()
    shot = server.screenshot()
    x, y, width, height = BG_SWATCH_INSIDE
    swatch = shot.colours(g.x + x, g.y + y, width, height)
    x, y, width, height = TEST_TEXT_BOX
    text_box = Counter(shot.pixels(g.x + x, g.y + y, width, height))
    return swatch, text_box.most_common(1)[0][0]


def picked_colour_shows_everywhere(server, app):
    paint_desktop(server, PICKED, ELSEWHERE)
    open_picker(server, app, WHITE)
    hover(server, RIGHT_PROBE, ELSEWHERE)
    hover(server, LEFT_PROBE, PICKED)
    press_and_release(server)
    wait_closed(server, PICKED)
    poll(server.visible_top_levels, lambda ids: ids == {app.window}, "only the main window after the pick")

    poll(
        lambda: main_window_colours(server, app),
        lambda seen: seen == ({PICKED}, PICKED),
        f"the background swatch and the test text's ground in {code(PICKED)}",
    )
    expect_equal(background_code(server, app), code(PICKED), "the code a background swatch press copies")

    # A new snapshot: the picker opens over the changed desktop with the last swatch colour.
    paint_desktop(server, LATER, ELSEWHERE)
    open_picker(server, app, PICKED)
    expect_equal(server.screenshot().pixel(*LEFT_PROBE), LATER, "the new snapshot at the probe")
    hover(server, LEFT_PROBE, LATER)


if __name__ == "__main__":
    run_scenarios({"picked_colour_shows_everywhere": picked_colour_shows_everywhere})
