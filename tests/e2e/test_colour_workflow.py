"""The designer's colour workflow in the code boxes: a colour typed there and Enter, as a person does it.
Points are the window's client coordinates, turned into screen points from its geometry."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import poll, run_scenarios  # noqa: E402

BG_CODE_BOX = (378, 40)  # the middle of Edit1
BG_SWATCH_INSIDE = (335, 39)
REBECCA_PURPLE = (0x66, 0x33, 0x99)


def keys(server, *names):
    server.run("xdotool", "key", "--delay", "20", *names)


def type_into(server, app, box, text):
    """Clicks into the code box, replaces its text with `text` and presses Return."""
    server.click(*app.screen_point(*box))
    keys(server, "ctrl+a")
    server.run("xdotool", "type", "--delay", "20", text)
    keys(server, "Return")


def swatch_colour(server, app):
    return server.screenshot().pixel(*app.screen_point(*BG_SWATCH_INSIDE))


def typed_name_sets_background(server, app):
    poll(lambda: swatch_colour(server, app), lambda c: c == (0, 0, 0), "the black background swatch")
    type_into(server, app, BG_CODE_BOX, "rebeccapurple")
    poll(lambda: swatch_colour(server, app), lambda c: c == REBECCA_PURPLE, f"the swatch {REBECCA_PURPLE}")


if __name__ == "__main__":
    run_scenarios(
        {
            "typed_name_sets_background": typed_name_sets_background,
        }
    )
