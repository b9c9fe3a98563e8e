"""The screen colour picker as a person meets it: "Get color from screen" covers the screen with a snapshot,
the swatch in the top-left corner follows the pointer, a left click takes the colour into the main window.
The desktop is painted with known colours first."""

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
)

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)

# The desktop: the left half one colour, the right half another; the main window sits in the middle.
LEFT_COLOUR = (0x12, 0x34, 0x56)
RIGHT_COLOUR = (0xAB, 0xCD, 0xEF)
LATER_LEFT_COLOUR = (0xFE, 0xDC, 0xBA)
LEFT_PROBE = (300, 200)
RIGHT_PROBE = (1600, 900)

SWATCH_OUTLINE = (0, 0)  # the picker's swatch: 41 x 41 at the screen's top-left, outlined in black
SWATCH_INSIDE = (20, 20)

PICKER_BUTTON = (337, 11)  # SpeedButton3, "Get color from screen", right of nothing that overlaps it
BG_SWATCH = (335, 39)  # BG11: a press copies the background colour's code


def code(colour):
    return "#" + "".join(f"{channel:02X}" for channel in colour)


def paint_desktop(server, left, right):
    """Makes the desktop's left half one colour and its right half another."""
    half = SCREEN_WIDTH // 2
    row = bytes(left) * half + bytes(right) * (SCREEN_WIDTH - half)
    show_desktop_picture(
        server,
        (row for _ in range(SCREEN_HEIGHT)),
        {LEFT_PROBE: left, RIGHT_PROBE: right},
        f"the desktop painted {code(left)} and {code(right)}",
    )


def pixels(server, *points):
    shot = server.screenshot()
    return tuple(shot.pixel(*point) for point in points)


def swatch(server):
    return pixels(server, SWATCH_OUTLINE, SWATCH_INSIDE)


def open_picker(server, app, swatch_colour):
    """Opens the picker from the toolbar; waits for its swatch, which shows `swatch_colour`, over the corner."""
    server.click(*app.screen_point(*PICKER_BUTTON))
    poll(
        lambda: swatch(server),
        lambda seen: seen == (BLACK, swatch_colour),
        f"the picker's swatch {code(swatch_colour)} in the screen's corner",
    )


def hover(server, point, colour):
    server.mouse_move(*point)
    poll(lambda: swatch(server), lambda seen: seen == (BLACK, colour), f"the swatch {code(colour)} over {point}")


def press_and_release(server, button=1):
    """A click where the pointer already is (moving it there again would wait for a move that never comes)."""
    server.mouse_down(button)
    server.mouse_up(button)


def wait_closed(server, corner_colour):
    poll(
        lambda: swatch(server),
        lambda seen: seen == (corner_colour, corner_colour),
        f"the picker gone and the desktop's corner {code(corner_colour)} uncovered",
    )


def background_code(server, app):
    server.mouse_move(*app.screen_point(*BG_SWATCH))
    server.mouse_down(1)
    text = poll(server.clipboard, lambda t: t is not None, "the background colour's code on the clipboard")
    server.mouse_up(1)
    return text


def pick_known_pixel(server, app):
    paint_desktop(server, LEFT_COLOUR, RIGHT_COLOUR)
    open_picker(server, app, WHITE)
    hover(server, RIGHT_PROBE, RIGHT_COLOUR)
    hover(server, LEFT_PROBE, LEFT_COLOUR)
    press_and_release(server)
    wait_closed(server, LEFT_COLOUR)
    expect_equal(background_code(server, app), code(LEFT_COLOUR), "the background after the pick")


def right_click_closes_without_picking(server, app):
    paint_desktop(server, LEFT_COLOUR, RIGHT_COLOUR)
    open_picker(server, app, WHITE)
    hover(server, RIGHT_PROBE, RIGHT_COLOUR)
    press_and_release(server, button=3)
    wait_closed(server, LEFT_COLOUR)
    expect_equal(background_code(server, app), "#000000", "the background after a right click")


def later_opening_shows_the_live_screen(server, app):
    paint_desktop(server, LEFT_COLOUR, RIGHT_COLOUR)
    open_picker(server, app, WHITE)
    hover(server, LEFT_PROBE, LEFT_COLOUR)
    press_and_release(server)
    wait_closed(server, LEFT_COLOUR)

    paint_desktop(server, LATER_LEFT_COLOUR, RIGHT_COLOUR)
    open_picker(server, app, LEFT_COLOUR)  # the swatch keeps the last colour
    expect_equal(server.screenshot().pixel(*LEFT_PROBE), LATER_LEFT_COLOUR, "the new snapshot's left half")
    hover(server, RIGHT_PROBE, RIGHT_COLOUR)
    hover(server, LEFT_PROBE, LATER_LEFT_COLOUR)
    press_and_release(server)
    wait_closed(server, LATER_LEFT_COLOUR)
    expect_equal(background_code(server, app), code(LATER_LEFT_COLOUR), "the background after the second pick")


if __name__ == "__main__":
    run_scenarios(
        {
            "pick_known_pixel": pick_known_pixel,
            "right_click_closes_without_picking": right_click_closes_without_picking,
            "later_opening_shows_the_live_screen": later_opening_shows_the_live_screen,
        }
    )
