"""The picker from the keyboard, on a desktop of one-pixel stripes where each column has its own colour: the
arrow keys move the pointer by one screen pixel (ten with Shift) and the swatch follows, Enter or Space take
the pixel under the hot spot, Escape closes without taking one. With and without a window manager."""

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
from test_high_density import BG_SWATCH as DENSE_BG_SWATCH  # noqa: E402
from test_high_density import PICKER_BUTTON as DENSE_PICKER_BUTTON  # noqa: E402
from test_high_density import (  # noqa: E402
    PICK_SPOT,
    DenseServer,
    click_logical,
    expect_code_on_clipboard,
    paint_checkerboard,
    tile,
)
from test_high_density import swatch as dense_swatch  # noqa: E402
from test_picker import BLACK, SWATCH_INSIDE, SWATCH_OUTLINE, WHITE, background_code, code, open_picker, swatch  # noqa: E402

DENSE_SUFFIX = "_dense"  # on a screen that Qt scales by 2
START = (1500, 900)  # clear of the centred main window


def stripe(x):
    """The colour of screen column x: every column near the start differs from its neighbours."""
    return (x % 256, (x * 7) % 256, 0x40 + x // 256)


def paint_stripes(server):
    row = b"".join(bytes(stripe(x)) for x in range(SCREEN_WIDTH))
    points = {(x, START[1]): stripe(x) for x in range(START[0] - 12, START[0] + 12)}
    show_desktop_picture(server, (row for _ in range(SCREEN_HEIGHT)), points, "the desktop's one-pixel stripes")


def open_at_start(server, app):
    paint_stripes(server)
    open_picker(server, app, WHITE)
    server.mouse_move(*START)
    wait_swatch(server, START[0])


def wait_swatch(server, x):
    poll(lambda: swatch(server), lambda seen: seen == (BLACK, stripe(x)), f"the swatch showing column {x}")


def wait_closed(server):
    poll(
        lambda: swatch(server),
        lambda seen: seen == (stripe(SWATCH_OUTLINE[0]), stripe(SWATCH_INSIDE[0])),
        "the picker gone and the desktop's stripes uncovered in the corner",
    )


def keys(server, *names):
    server.run("xdotool", "key", "--delay", "20", *names)


def wait_pointer(server, point):
    poll(server.pointer, lambda p: p == point, f"the pointer at {point}")


def three_rights_then_enter(server, app):
    open_at_start(server, app)
    for step in range(1, 4):
        keys(server, "Right")
        wait_pointer(server, (START[0] + step, START[1]))
        wait_swatch(server, START[0] + step)
    keys(server, "Return")
    wait_closed(server)
    expect_equal(background_code(server, app), code(stripe(START[0] + 3)), "the background after Enter")


def shift_arrows_then_space(server, app):
    open_at_start(server, app)
    keys(server, "shift+Left")
    wait_pointer(server, (START[0] - 10, START[1]))
    wait_swatch(server, START[0] - 10)
    keys(server, "shift+Down", "Up", "Left")
    wait_pointer(server, (START[0] - 11, START[1] + 9))
    wait_swatch(server, START[0] - 11)
    keys(server, "space")
    wait_closed(server)
    expect_equal(background_code(server, app), code(stripe(START[0] - 11)), "the background after Space")


def escape_closes_without_picking(server, app):
    open_at_start(server, app)
    keys(server, "Right", "Right")
    wait_swatch(server, START[0] + 2)
    keys(server, "Escape")
    wait_closed(server)
    expect_equal(background_code(server, app), "#000000", "the background after Escape")


def arrows_reach_each_screen_pixel_dense(server, app):
    """At 200 % one key press is one of the screen's own pixels, half a logical one."""
    paint_checkerboard(server)
    click_logical(server, app, DENSE_PICKER_BUTTON)
    poll(lambda: dense_swatch(server)[0], lambda seen: seen == BLACK, "the picker's swatch in the screen's corner")
    server.mouse_move(*PICK_SPOT)
    x0, y0 = PICK_SPOT
    for key, pixel in (("Right", (x0 + 1, y0)), ("Down", (x0 + 1, y0 + 1)), ("Left", (x0, y0 + 1))):
        keys(server, key)
        wait_pointer(server, pixel)
        poll(
            lambda: dense_swatch(server),
            lambda seen, p=pixel: seen == (BLACK, tile(*p)),
            f"the swatch {code(tile(*pixel))} after {key}, over {pixel}",
        )
    keys(server, "Return")
    poll(lambda: dense_swatch(server)[0], lambda seen: seen == tile(0, 0), "the picker gone")
    expect_code_on_clipboard(server, app, DENSE_BG_SWATCH, code(tile(x0, y0 + 1)))


def scenarios():
    base = {
        "three_rights_then_enter": three_rights_then_enter,
        "shift_arrows_then_space": shift_arrows_then_space,
        "escape_closes_without_picking": escape_closes_without_picking,
    }
    named = with_openbox(base)
    named["arrows_reach_each_screen_pixel" + DENSE_SUFFIX] = arrows_reach_each_screen_pixel_dense
    return named


if __name__ == "__main__":
    scenario = sys.argv[-1]
    run_scenarios(
        scenarios(),
        server_class=DenseServer if scenario.endswith(DENSE_SUFFIX) else None,
    )
