"""The main window as a person meets it: the first screen, a swatch click, the move handle, the two size
toggles and Exit. Points are the window's client coordinates, turned into screen points from its geometry."""

import os
import sys
from collections import Counter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import SCREEN_HEIGHT, SCREEN_WIDTH, Geometry, expect_equal, poll, run_scenarios  # noqa: E402

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)

COMPACT_SIZE = (456, 75)  # the window is 456 or 550 wide, 75 or 152 high
EXPANDED_HEIGHT = 152
WIDENED_WIDTH = 550

SWATCH_SIZE = 19  # with a one-pixel black outline
BG_SWATCH = (326, 30)
FG_SWATCH = (326, 50)
TEST_TEXT_BOX = (2, 2, 90, 70)  # inside the memo's border, with the first line of text
# Parts of the artwork no control covers: left of the BG button, and right of the code boxes.
ARTWORK_STRIPS = ((96, 2, 15, 71), (411, 23, 43, 50))

# Toolbar points clear of the neighbouring buttons that overlap each one.
WEB_COLOUR_BUTTON = (349, 11)  # SpeedButton2, "Get web color"
GLASSES_BUTTON = (366, 11)  # SpeedButton1, "Take glasses :)"
EXIT_BUTTON = (423, 11)  # SpeedButton9
MOVE_HANDLE = (446, 11)  # SpeedButton10, right of SpeedButton9's overlap
DRAG_STEPS = ((-9, 6), (-20, 11), (-31, 19), (-37, 23))  # pointer offsets from the press point
EXIT_STATUS = 1


def inside(swatch):
    x, y = swatch
    return x + 1, y + 1, SWATCH_SIZE - 2, SWATCH_SIZE - 2


def outline(swatch):
    x, y = swatch
    last = SWATCH_SIZE - 1
    return (
        (x, y, SWATCH_SIZE, 1),
        (x, y + last, SWATCH_SIZE, 1),
        (x, y, 1, SWATCH_SIZE),
        (x + last, y, 1, SWATCH_SIZE),
    )


def observe_first_screen(server, app):
    """What the first screen shows, in the terms the expectations use."""
    g = app.geometry()
    shot = server.screenshot()

    def colours(x, y, width, height):
        return shot.colours(g.x + x, g.y + y, width, height)

    artwork = set().union(*(colours(*strip) for strip in ARTWORK_STRIPS))
    text_x, text_y, text_w, text_h = TEST_TEXT_BOX
    text_box = Counter(
        shot.pixel(g.x + text_x + dx, g.y + text_y + dy) for dy in range(text_h) for dx in range(text_w)
    )
    return {
        "BG11 inside": colours(*inside(BG_SWATCH)),
        "FG11 inside": colours(*inside(FG_SWATCH)),
        "FG11 outline": set().union(*(colours(*side) for side in outline(FG_SWATCH))),
        "artwork has detail": len(artwork) > 1,
        "artwork is grey": all(len(set(pixel)) == 1 for pixel in artwork),
        "test text ground": text_box.most_common(1)[0][0],
        "test text is light": any(min(pixel) >= 200 for pixel in text_box),
    }


def startup(server, app):
    width, height = COMPACT_SIZE
    centred = Geometry((SCREEN_WIDTH - width) // 2, (SCREEN_HEIGHT - height) // 2, width, height)
    app.wait_geometry(lambda g: g == centred, f"the main window centred at start-up, {centred}")
    expect_equal(server.visible_top_levels(), {app.window}, "the windows on screen")
    expected = {
        "BG11 inside": {BLACK},
        "FG11 inside": {WHITE},
        "FG11 outline": {BLACK},
        "artwork has detail": True,
        "artwork is grey": True,
        "test text ground": BLACK,
        "test text is light": True,
    }
    poll(
        lambda: observe_first_screen(server, app),
        lambda seen: seen == expected,
        f"the first screen {expected}",
    )


def swatch_copies_code(server, app):
    expect_equal(server.clipboard(), None, "the clipboard before any click")
    previous = None
    for swatch, code in ((BG_SWATCH, "#000000"), (FG_SWATCH, "#FFFFFF")):
        x, y, width, height = inside(swatch)
        server.mouse_move(*app.screen_point(x + width // 2, y + height // 2))
        server.mouse_down(1)
        text = poll(server.clipboard, lambda t: t is not None and t != previous, f"{code} on the clipboard")
        server.mouse_up(1)
        expect_equal(text, code, f"the clipboard after a press on the swatch at {swatch}")
        previous = text


def move_handle_drags_window(server, app):
    start = app.geometry()
    press_x, press_y = app.screen_point(*MOVE_HANDLE)
    server.mouse_move(press_x, press_y)
    server.mouse_down(1)
    for dx, dy in DRAG_STEPS:
        server.mouse_move(press_x + dx, press_y + dy)
        app.wait_geometry(
            lambda g: (g.x, g.y) == (start.x + dx, start.y + dy),
            f"the window's top-left at {start.x + dx}, {start.y + dy} after the pointer moved by {dx}, {dy}",
        )
    server.mouse_up(1)
    dropped = app.geometry()

    # The drag is over: a pointer move after the release must not move the window. Another toggle
    # is seen only after that move has been handled, so it shows the window still where it was dropped.
    server.mouse_move(press_x - 60, press_y + 40)
    server.click(*app.screen_point(*WEB_COLOUR_BUTTON))
    after = app.wait_geometry(
        lambda g: g.height == EXPANDED_HEIGHT or (g.x, g.y) != (dropped.x, dropped.y),
        "the expanded height after the drag",
    )
    expect_equal((after.x, after.y), (dropped.x, dropped.y), "the window's top-left after the release")


def size_toggles(server, app):
    start = app.geometry()
    width, height = COMPACT_SIZE
    # Each click toggles one size only, so the four steps pass all four combinations and come back.
    steps = (
        (WEB_COLOUR_BUTTON, (width, EXPANDED_HEIGHT)),
        (GLASSES_BUTTON, (WIDENED_WIDTH, EXPANDED_HEIGHT)),
        (WEB_COLOUR_BUTTON, (WIDENED_WIDTH, height)),
        (GLASSES_BUTTON, (width, height)),
    )
    for button, (new_width, new_height) in steps:
        server.click(*app.screen_point(*button))
        expected = Geometry(start.x, start.y, new_width, new_height)
        app.wait_geometry(lambda g: g == expected, f"{expected} after a click at {button}")


def exit_status(server, app):
    server.click(*app.screen_point(*EXIT_BUTTON))
    expect_equal(app.wait_exit(), EXIT_STATUS, "the exit status after Exit")


if __name__ == "__main__":
    run_scenarios(
        {
            "startup": startup,
            "swatch_copies_code": swatch_copies_code,
            "move_handle_drags_window": move_handle_drags_window,
            "size_toggles": size_toggles,
            "exit_status": exit_status,
        }
    )
