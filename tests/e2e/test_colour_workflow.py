"""The designer's colour workflow, as a person does it: a colour typed in a code box and Enter, the boxes'
context menu (Copy as, the recent colours) and a restart, and the picker's averaged sample. Points are the window's client coordinates,
turned into screen points from its geometry. The context menu is walked with the keys: Up from no entry
comes to the last one, and our entries end it (Recent colours, Clear recent colours, Copy as, Swatch click
copies)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import App, expect_equal, poll, run_scenarios, show_desktop_picture  # noqa: E402

BG_CODE_BOX = (378, 40)  # the middle of Edit1
BG_SWATCH_INSIDE = (335, 39)
FG_SWATCH_INSIDE = (335, 59)
RED_BAR_LEFT_ARROW = (131, 34)  # ScrollBar1's left arrow: at 0 already, a click only gives it the focus
REBECCA_PURPLE = (0x66, 0x33, 0x99)
EXIT_BUTTON = (423, 11)
PICKER_BUTTON = (337, 11)
PICKER_SWATCH_INSIDE = (20, 20)  # the picker's swatch: 41 x 41 at the screen's top-left
PROBE = (900, 500)  # on a white square of the checkered desktop
# Five white pixels of nine, averaged in linear light: 0.556, which sRGB writes as 197; one pixel is white.
CHECKERED_3X3 = (197, 197, 197)
WHITE = (255, 255, 255)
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


def checkered_desktop(server):
    """Paints the desktop in one-pixel black and white squares, white where x + y is even."""
    pair = bytes(WHITE) + bytes(3)
    even = (pair * (server.width // 2 + 1))[: 3 * server.width]
    odd = (bytes(3) + pair * (server.width // 2 + 1))[: 3 * server.width]
    show_desktop_picture(
        server,
        (even if y % 2 == 0 else odd for y in range(server.height)),
        {PROBE: WHITE, (PROBE[0] + 1, PROBE[1]): (0, 0, 0)},
        "the checkered desktop",
    )


def picker_swatch(server):
    return server.screenshot().pixel(*PICKER_SWATCH_INSIDE)


def x_on_a_bar_swaps_colours(server, app):
    def swatches():
        shot = server.screenshot()
        return shot.pixel(*app.screen_point(*BG_SWATCH_INSIDE)), shot.pixel(*app.screen_point(*FG_SWATCH_INSIDE))

    poll(swatches, lambda seen: seen == ((0, 0, 0), WHITE), "black on white swatches at start")
    server.click(*app.screen_point(*RED_BAR_LEFT_ARROW))
    keys(server, "x")
    poll(swatches, lambda seen: seen == (WHITE, (0, 0, 0)), "the colours swapped")
    keys(server, "x")
    poll(swatches, lambda seen: seen == ((0, 0, 0), WHITE), "the colours swapped back")


def outline_core(server, pointer):
    """The screen pixel in the middle of the outline's left bar for the 3 x 3 square at `pointer`."""
    return server.screenshot().pixel(pointer[0] - 3, pointer[1])


def picker_averages_a_square(server, app):
    checkered_desktop(server)
    server.click(*app.screen_point(*PICKER_BUTTON))
    server.mouse_move(*PROBE)
    poll(lambda: picker_swatch(server), lambda c: c == WHITE, "the picker's swatch showing the white pixel")
    keys(server, "3")
    poll(lambda: picker_swatch(server), lambda c: c == CHECKERED_3X3, f"the swatch {CHECKERED_3X3}, the 3 x 3 average")
    # The outline's left bar, black, white and black, lies just left of the square; on a black pixel here.
    poll(lambda: outline_core(server, PROBE), lambda c: c == WHITE, "the outline's white core left of the square")
    # It follows the pointer and leaves the snapshot as it was behind.
    moved = (PROBE[0] + 10, PROBE[1])
    server.mouse_move(*moved)
    poll(lambda: outline_core(server, moved), lambda c: c == WHITE, "the outline moved with the pointer")
    poll(lambda: outline_core(server, PROBE), lambda c: c == (0, 0, 0), "the snapshot where the outline was")
    server.mouse_move(*PROBE)
    poll(lambda: picker_swatch(server), lambda c: c == CHECKERED_3X3, "the 3 x 3 average again")
    keys(server, "Return")
    poll(lambda: swatch_colour(server, app), lambda c: c == CHECKERED_3X3, "the picked average as the background")


if __name__ == "__main__":
    run_scenarios(
        {
            "typed_name_sets_background": typed_name_sets_background,
            "copy_as_puts_text_on_clipboard": copy_as_puts_text_on_clipboard,
            "history_survives_restart": history_survives_restart,
            "picker_averages_a_square": picker_averages_a_square,
            "x_on_a_bar_swaps_colours": x_on_a_bar_swaps_colours,
        }
    )
