"""The designer's colour workflow in the code boxes, as a person does it: a colour typed there and Enter, the
boxes' context menu (Copy as, the recent colours) and a restart. Points are the window's client coordinates,
turned into screen points from its geometry. The context menu is walked with the keys: Up from no entry
comes to the last one, and our entries end it (Recent colours, Clear recent colours, Copy as, Swatch click
copies)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import App, expect_equal, poll, run_scenarios  # noqa: E402

BG_CODE_BOX = (378, 40)  # the middle of Edit1
BG_SWATCH_INSIDE = (335, 39)
REBECCA_PURPLE = (0x66, 0x33, 0x99)
EXIT_BUTTON = (423, 11)
EXIT_STATUS = 1
UPS_TO_COPY_AS = 2
UPS_TO_RECENT_COLOURS = 4


def keys(server, *names):
    server.run("xdotool", "key", "--delay", "20", *names)


def type_into(server, app, box, text):
    """Clicks into the code box, replaces its text with `text` and presses Return."""
    server.click(*app.screen_point(*box))
    keys(server, "ctrl+a")
    server.run("xdotool", "type", "--delay", "20", text)
    keys(server, "Return")


def open_code_box_menu(server, app, box, ups):
    """Opens the box's context menu and goes up to one of our entries, then into its submenu."""
    shown = server.visible_top_levels()
    server.click(*app.screen_point(*box), button=3)
    poll(server.visible_top_levels, lambda ids: len(ids) > len(shown), "the context menu shown")
    keys(server, *(["Up"] * ups), "Right")


def swatch_colour(server, app):
    return server.screenshot().pixel(*app.screen_point(*BG_SWATCH_INSIDE))


def typed_name_sets_background(server, app):
    poll(lambda: swatch_colour(server, app), lambda c: c == (0, 0, 0), "the black background swatch")
    type_into(server, app, BG_CODE_BOX, "rebeccapurple")
    poll(lambda: swatch_colour(server, app), lambda c: c == REBECCA_PURPLE, f"the swatch {REBECCA_PURPLE}")


def copy_as_puts_text_on_clipboard(server, app):
    type_into(server, app, BG_CODE_BOX, "rebeccapurple")
    poll(lambda: swatch_colour(server, app), lambda c: c == REBECCA_PURPLE, f"the swatch {REBECCA_PURPLE}")
    expect_equal(server.clipboard(), None, "the clipboard before Copy as")
    # The third format is rgb().
    open_code_box_menu(server, app, BG_CODE_BOX, UPS_TO_COPY_AS)
    keys(server, "Down", "Down", "Return")
    poll(server.clipboard, lambda text: text == "rgb(102 51 153)", "rgb(102 51 153) on the clipboard")


def history_survives_restart(server, app):
    type_into(server, app, BG_CODE_BOX, "rebeccapurple")
    poll(lambda: swatch_colour(server, app), lambda c: c == REBECCA_PURPLE, f"the swatch {REBECCA_PURPLE}")
    server.click(*app.screen_point(*EXIT_BUTTON))
    expect_equal(app.wait_exit(), EXIT_STATUS, "the exit status")
    with App(server, app.argv) as again:
        poll(lambda: swatch_colour(server, again), lambda c: c == (0, 0, 0), "the black swatch after the restart")
        open_code_box_menu(server, again, BG_CODE_BOX, UPS_TO_RECENT_COLOURS)
        keys(server, "Return")
        poll(
            lambda: swatch_colour(server, again),
            lambda c: c == REBECCA_PURPLE,
            f"the swatch {REBECCA_PURPLE} from the recent colours of the first run",
        )


if __name__ == "__main__":
    run_scenarios(
        {
            "typed_name_sets_background": typed_name_sets_background,
            "copy_as_puts_text_on_clipboard": copy_as_puts_text_on_clipboard,
            "history_survives_restart": history_survives_restart,
        }
    )
