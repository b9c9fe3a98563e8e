"""How the windows lie over each other, as a person meets it, with a window manager (openbox) and without:
the main window stays above the picker's snapshot, so its buttons answer while the picker stays open and
its magnifier shows live pixels over the snapshot; the picker is in no task list and not taken for a
full-screen window; the Info window and the font dialog open above the main window."""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import OPENBOX_SUFFIX, App, expect_equal, find_tools, poll, run_scenarios, window_info, with_openbox  # noqa: E402
from test_info import info_window, open_info  # noqa: E402
from test_palette_magnifier import (  # noqa: E402
    COMPACT_HEIGHT,
    COMPACT_SPOT,
    EXPANDED_SPOT,
    EXPANDED_HEIGHT,
    GLASSES_BUTTON,
    NORMAL_WIDTH,
    WEB_COLOUR_BUTTON,
    WIDENED_WIDTH,
    desktop_colour,
    toggle,
    wait_magnified,
)
from test_palette_magnifier import paint_desktop as paint_known_picture  # noqa: E402
from test_picker import (  # noqa: E402
    BLACK,
    LEFT_COLOUR,
    LEFT_PROBE,
    RIGHT_COLOUR,
    SWATCH_INSIDE,
    SWATCH_OUTLINE,
    WHITE,
    background_code,
    code,
    hover,
    open_picker,
    paint_desktop,
    press_and_release,
    swatch,
    wait_closed,
)


FG_BUTTON = (135, 3, 24, 18)  # SpeedButton7: makes the foreground colour the active one
BG_SWATCH_INSIDE = (335, 39)
FG_SWATCH_INSIDE = (335, 59)
MEMO_GROUND = (40, 40)  # inside the test text box, below its text
SCREEN_COVER = "1920x1080+0+0"

FONT_DIALOG_NAME = "^(Select )?Font"  # Qt's title, or the system's on Windows
# The Info window is centred over the centred main window; its white panel there, clear of any text.
INFO_PANEL_OVER_MAIN = (150, 100)
BLOCK = 5  # pixels across and down of a probe block


def block(shot, x, y):
    return shot.colours(x, y, BLOCK, BLOCK)


def button_look(server, app):
    g = app.geometry()
    x, y, width, height = FG_BUTTON
    return server.screenshot().pixels(g.x + x, g.y + y, width, height)


def swatch_colours(server, app):
    shot = server.screenshot()
    return shot.pixel(*app.screen_point(*BG_SWATCH_INSIDE)), shot.pixel(*app.screen_point(*FG_SWATCH_INSIDE))


def main_window_answers_while_picking(server, app):
    paint_desktop(server, LEFT_COLOUR, RIGHT_COLOUR)
    open_picker(server, app, WHITE)
    # A press on the main window reaches it, not the snapshot under it: the FG button goes down and
    # the picker stays open.
    up = button_look(server, app)
    x, y, width, height = FG_BUTTON
    server.click(*app.screen_point(x + width // 2, y + height // 2))
    poll(lambda: button_look(server, app), lambda look: look != up, "the FG button pressed while picking")
    poll(lambda: swatch(server), lambda seen: seen == (BLACK, WHITE), "the picker still open, its swatch white")
    # The pick then goes to the foreground colour.
    hover(server, LEFT_PROBE, LEFT_COLOUR)
    press_and_release(server)
    wait_closed(server, LEFT_COLOUR)
    poll(
        lambda: swatch_colours(server, app),
        lambda seen: seen == (BLACK, LEFT_COLOUR),
        f"the background still black and the foreground {code(LEFT_COLOUR)}",
    )


def magnifier_live_above_the_picker(server, app):
    paint_known_picture(server)
    open_picker(server, app, WHITE)
    # A toolbar button works while picking: the window widens and its magnifier follows the pointer over
    # the snapshot.
    toggle(server, app, GLASSES_BUTTON, (WIDENED_WIDTH, COMPACT_HEIGHT))
    wait_magnified(server, app, COMPACT_SPOT, COMPACT_HEIGHT - 1)
    wait_magnified(server, app, EXPANDED_SPOT, COMPACT_HEIGHT - 1)
    press_and_release(server)
    picked = desktop_colour(*EXPANDED_SPOT)
    corner = (desktop_colour(*SWATCH_OUTLINE), desktop_colour(*SWATCH_INSIDE))
    poll(lambda: swatch(server), lambda seen: seen == corner, "the picker gone and the desktop's corner uncovered")
    poll(
        lambda: swatch_colours(server, app)[0],
        lambda seen: seen == picked,
        f"the background {code(picked)} picked beside the magnifier",
    )


OTHER_COLOUR = (0xDD, 0x33, 0x11)
OTHER_SIZE = (300, 200)
OTHER_PLACE = "+1200+300"  # clear of the centred main window


def picker_covers_windows_mapped_later(server, app):
    """Another program's window, mapped after the main window, lies under the snapshot like the rest
    of the screen: its pixels can be picked."""
    paint_desktop(server, LEFT_COLOUR, RIGHT_COLOUR)
    display = find_tools(("display",))["display"]
    with tempfile.TemporaryDirectory() as folder:
        picture = os.path.join(folder, "other.ppm")
        width, height = OTHER_SIZE
        with open(picture, "wb") as out:
            out.write(b"P6 %d %d 255\n" % (width, height) + bytes(OTHER_COLOUR) * (width * height))
        with App(server, [display, "-geometry", OTHER_PLACE, picture], window_name="ImageMagick") as other:
            g = poll(other.geometry, lambda g: (g.width, g.height) == OTHER_SIZE, "the other program's window")
            probe = (g.x + g.width // 2, g.y + g.height // 2)
            poll(
                lambda: server.screenshot().pixel(*probe),
                lambda seen: seen == OTHER_COLOUR,
                f"the other program's window {code(OTHER_COLOUR)} on the screen",
            )
            open_picker(server, app, WHITE)
            hover(server, probe, OTHER_COLOUR)
            press_and_release(server)
            wait_closed(server, LEFT_COLOUR)
            expect_equal(background_code(server, app), code(OTHER_COLOUR), "the background picked from it")


def xprop(server, *args):
    tool = find_tools(("xprop",))["xprop"]
    out = subprocess.run([tool, *args], env=server.env(), capture_output=True, check=True)
    return out.stdout.decode()


def screen_covers(server):
    """The mapped windows on the root that cover the whole screen, each with the windows inside it (a
    window manager's frame holds its client)."""
    covers = []
    for window in server.visible_top_levels():
        # A window may go between the listing and each look at it: it covers nothing then.
        if f"-geometry {SCREEN_COVER}" in (window_info(server, window) or ""):
            tree = window_info(server, window, "-tree")
            if tree is None:
                continue
            inside = {int(line.split()[0], 16) for line in tree.splitlines() if line.strip().startswith("0x")}
            covers.append({int(window), *inside})
    return covers


def picker_is_in_no_window_list(server, app):
    open_picker(server, app, WHITE)
    covers = poll(lambda: screen_covers(server), lambda found: len(found) == 1, "one window covering the screen")
    # Task bars and pagers list the window manager's clients.
    words = xprop(server, "-root", "_NET_CLIENT_LIST").replace(",", " ").split()
    listed = {int(w, 16) for w in words if w.startswith("0x")}
    if int(app.window) not in listed:
        raise AssertionError(f"the main window {app.window} is not in the window list {listed}")
    # A window they list asks to be left out of both (as Wine's tool windows do).
    for window in covers[0] & listed:
        state = xprop(server, "-id", str(window), "_NET_WM_STATE")
        if "_NET_WM_STATE_SKIP_TASKBAR" not in state or "_NET_WM_STATE_SKIP_PAGER" not in state:
            raise AssertionError(f"the picker 0x{window:x} is in the window list {listed}: {state}")


def info_window_above_the_main_window(server, app):
    paint_desktop(server, LEFT_COLOUR, RIGHT_COLOUR)
    info = open_info(server, app)
    point = info.screen_point(*INFO_PANEL_OVER_MAIN)
    g = app.geometry()
    if not (g.x <= point[0] < g.x + g.width - BLOCK and g.y <= point[1] < g.y + g.height - BLOCK):
        raise AssertionError(f"the probe {point} is not over the main window {g}")
    poll(
        lambda: block(server.screenshot(), *point),
        lambda seen: seen == {WHITE},
        f"the Info window's white panel over the main window at {point}",
    )


def open_font_dialog(server, app):
    """Opens the font dialog from the test text; returns it as an App of the harness (geometry, points)."""
    server.mouse_move(*app.screen_point(*MEMO_GROUND))
    server.run("xdotool", "keydown", "ctrl")
    press_and_release(server)
    server.run("xdotool", "keyup", "ctrl")
    found = poll(lambda: font_dialog_ids(server), bool, "the font dialog")
    dialog = App(server, argv=None, window_name=FONT_DIALOG_NAME)
    dialog.window = found[0]
    return dialog


def font_dialog_ids(server):
    found = server.run("xdotool", "search", "--onlyvisible", "--name", FONT_DIALOG_NAME, check=False).stdout
    return [w.decode() for w in found.split()]


def font_dialog_above_the_main_window(server, app):
    # The expanded window is tall enough for the dialog to overlap it wherever the system places it
    # near its owner; where both lie, the dialog shows.
    toggle(server, app, WEB_COLOUR_BUTTON, (NORMAL_WIDTH, EXPANDED_HEIGHT))
    main = app.geometry()
    candidates = [(x, y) for y in range(10, EXPANDED_HEIGHT - BLOCK, 20) for x in range(10, NORMAL_WIDTH - BLOCK, 40)]
    shot = server.screenshot()
    before = {p: block(shot, main.x + p[0], main.y + p[1]) for p in candidates}
    dialog = open_font_dialog(server, app)
    d = dialog.geometry()
    points = [
        (main.x + x, main.y + y)
        for x, y in candidates
        if d.x <= main.x + x < d.x + d.width - BLOCK and d.y <= main.y + y < d.y + d.height - BLOCK
    ]
    if len(points) < 4:
        raise AssertionError(f"the font dialog {d} hardly overlaps the main window {main}")
    then = [before[(x - main.x, y - main.y)] for x, y in points]
    poll(
        lambda: [block(server.screenshot(), *p) for p in points],
        lambda seen: all(now != was for now, was in zip(seen, then)),
        f"the font dialog over the main window at {points}",
    )
    server.run("xdotool", "key", "Escape")
    poll(
        lambda: font_dialog_ids(server),
        lambda found: not found,
        "the font dialog gone after Escape",
    )
    if info_window(server) is not None:
        raise AssertionError("an Info window appeared")


def scenarios():
    base = {
        "main_window_answers_while_picking": main_window_answers_while_picking,
        "magnifier_live_above_the_picker": magnifier_live_above_the_picker,
        "info_window_above_the_main_window": info_window_above_the_main_window,
        "font_dialog_above_the_main_window": font_dialog_above_the_main_window,
        "picker_covers_windows_mapped_later": picker_covers_windows_mapped_later,
    }
    named = with_openbox(base)
    named["picker_is_in_no_window_list" + OPENBOX_SUFFIX] = picker_is_in_no_window_list
    return named


if __name__ == "__main__":
    run_scenarios(scenarios())
