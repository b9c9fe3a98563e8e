"""The screen colour picker as a person meets it: "Get color from screen" covers the screen with a snapshot,
the swatch in the top-left corner follows the pointer, a left click takes the colour into the main window.
The desktop is painted with known colours first."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import (  # noqa: E402
    SCREEN_HEIGHT,
    SCREEN_WIDTH,
    expect_equal,
    find_tools,
    poll,
    run_scenarios,
    show_desktop_picture,
    with_openbox,
    x11_only,
)
from screen_watch import ScreenWatch, ticker_colour  # noqa: E402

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


def picks_again_after_a_right_click(server, app):
    """Opened again after a right click closed it, the picker takes the next click: the right button's
    press closed the window it went to, and its release is not left holding the pointer elsewhere."""
    paint_desktop(server, LEFT_COLOUR, RIGHT_COLOUR)
    open_picker(server, app, WHITE)
    hover(server, RIGHT_PROBE, RIGHT_COLOUR)
    press_and_release(server, button=3)
    wait_closed(server, LEFT_COLOUR)
    open_picker(server, app, RIGHT_COLOUR)  # the swatch keeps the last colour
    hover(server, LEFT_PROBE, LEFT_COLOUR)
    press_and_release(server)
    wait_closed(server, LEFT_COLOUR)
    expect_equal(background_code(server, app), code(LEFT_COLOUR), "the background picked after the right click")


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


# A square of the test's own, repainted before every read of the screen: clear of the swatch (82 screen
# pixels wide at a factor of 2) and of the centred main window.
TICKER = (120, 0, 20, 20)
SWATCH_SIDE = 41


def patterned_desktop(server):
    """Paints the desktop so that each pixel differs from its neighbours on both axes: a picture shifted
    or scaled by one pixel shows."""
    width, height = server.width, server.height
    template = bytearray(width * 3)
    template[0::3] = bytes(x & 0xFF for x in range(width))
    template[1::3] = bytes((x // 256 * 40) & 0xFF for x in range(width))

    def colour(x, y):
        return (x & 0xFF, (x // 256 * 40) & 0xFF, (y * 5) & 0xFF)

    def rows():
        for y in range(height):
            template[2::3] = bytes([(y * 5) & 0xFF]) * width
            yield bytes(template)

    probes = {p: colour(*p) for p in ((300, 200), (301, 201), (1600, 900))}
    show_desktop_picture(server, rows(), probes, "the desktop painted with a pattern")


def differences(shot, reference, spared):
    """Up to five pixels (x, y) where two reads of the screen differ, outside the `spared` boxes."""
    found = []
    for y, (seen, was) in enumerate(zip(shot, reference)):
        if seen == was:
            continue
        for x in range(len(seen) // 4):
            if seen[4 * x : 4 * x + 3] == was[4 * x : 4 * x + 3]:
                continue
            if any(bx <= x < bx + bw and by <= y < by + bh for bx, by, bw, bh in spared):
                continue
            found.append((x, y))
            if len(found) == 5:
                return found
    return found


def frozen_reads_are_the_screen(server, app, button, ratio):
    """From the click's release on `button` (a screen point) the screen stops changing: the first read that
    shows the ticker frozen shows all else as the screen was at the release, pixel for pixel, and so does
    every read until the picker's swatch shows, and after; all but the main window, which is live above the
    picker again within a millisecond or two, sooner than a read here can tell."""
    patterned_desktop(server)
    side = SWATCH_SIDE * ratio
    g = app.geometry()
    spared = (TICKER, (0, 0, side, side), (g.x, g.y, g.width, g.height))
    probe = (TICKER[0] + TICKER[2] // 2, TICKER[1] + TICKER[3] // 2)
    with ScreenWatch(server) as watch:
        watch.show_ticker(TICKER)
        server.mouse_move(*button)
        watch.button(True)
        # The pressed button drawn: the screen as the release will find it.
        reference, _ = poll(
            lambda: (watch.read(), watch.read()),
            lambda reads: reads[0] == reads[1] and watch.colour(reads[0], *probe) == ticker_colour(0),
            "the screen still with the button pressed",
        )
        watch.button(False)
        released = watch.reads

        def look():
            number = watch.tick()
            return number, watch.read()

        def frozen(seen):
            return watch.colour(seen[1], *probe) != ticker_colour(seen[0])

        number, shot = poll(look, frozen, "the screen frozen after the click's release")
        held = watch.colour(shot, *probe)
        if held not in {ticker_colour(n) for n in range(released, number)}:
            raise AssertionError(f"the ticker frozen in {held}, a colour it never had since the release")
        expect_equal(differences(shot, reference, spared), [], "pixels of the first frozen read unlike the screen")

        def checked_look():
            seen = look()
            if not frozen(seen):
                raise AssertionError(f"the screen live again at read {seen[0]} before the picker showed")
            wrong = differences(seen[1], reference, spared)
            expect_equal(wrong, [], f"pixels of frozen read {seen[0]} unlike the screen")
            return seen

        shot = poll(checked_look, lambda seen: watch.colour(seen[1], 0, 0) == BLACK, "the picker's swatch")[1]
        expect_equal(watch.colour(shot, *probe), held, "the ticker in the picker's snapshot")


@x11_only
def first_frozen_read_is_the_screen(server, app):
    frozen_reads_are_the_screen(server, app, app.screen_point(*PICKER_BUTTON), 1)


def open_watched(server, app, watch, before):
    """Opens the picker from the toolbar; what happened to the root's windows meanwhile, and the picker's."""
    watch.changes()
    server.click(*app.screen_point(*PICKER_BUTTON))
    poll(lambda: swatch(server)[0], lambda outline: outline == BLACK, "the picker's swatch")
    seen = watch.changes()
    added = poll(lambda: watch.mapped_windows() - before, lambda found: len(found) == 1, "the picker's window")
    return seen, added.pop()


@x11_only
def screen_frozen_from_the_click_until_the_picker_covers_it(server, app):
    """At the click a window of the program's over the whole screen, which the X server leaves unpainted,
    maps before the picker's, and goes once the picker's lies over the screen: at the first opening and at
    later ones."""
    paint_desktop(server, LEFT_COLOUR, RIGHT_COLOUR)
    screen = (0, 0, server.width, server.height)
    with ScreenWatch(server) as watch:
        watch.watch_the_root()
        before = watch.mapped_windows()
        for opening in ("the first opening", "a later opening"):
            seen, picker = open_watched(server, app, watch, before)
            maps = [change for change in seen if change[0] == "map"]
            if not maps or maps[0][1] == picker or not maps[0][2]:
                raise AssertionError(f"no window of ours mapped over the screen first at {opening}: {seen}")
            freeze = maps[0][1]
            expect_equal(watch.geometry(freeze), screen, f"the freezing window at {opening}")
            placed = [i for i, change in enumerate(seen) if change == ("place", picker, screen)]
            gone = [i for i, change in enumerate(seen) if change == ("unmap", freeze)]
            if not placed or not gone or gone[0] < placed[0]:
                raise AssertionError(f"the freezing window not gone after the picker covered the screen: {seen}")
            keys(server, "Escape")
            wait_closed(server, LEFT_COLOUR)


@x11_only
def nothing_frozen_under_a_compositing_manager(server, app):
    """Where a compositing manager runs, a window's unpainted pixels are its own: no window but the
    picker's maps, and the picker still shows the screen."""
    paint_desktop(server, LEFT_COLOUR, RIGHT_COLOUR)
    with ScreenWatch(server) as watch:
        watch.own("_NET_WM_CM_S0")
        watch.watch_the_root()
        before = watch.mapped_windows()
        seen, picker = open_watched(server, app, watch, before)
        mapped = {change[1] for change in seen if change[0] == "map"}
        expect_equal(mapped, {picker}, "the windows mapped at the opening")
        hover(server, RIGHT_PROBE, RIGHT_COLOUR)
        press_and_release(server)
        wait_closed(server, LEFT_COLOUR)
        expect_equal(background_code(server, app), code(RIGHT_COLOUR), "the background after the pick")


def keys(server, *names):
    server.run("xdotool", "key", *names)


def add_monitor(server):
    xrandr = find_tools(("xrandr",))["xrandr"]
    half_w, half_h = server.width // 2, server.height // 2
    geometry = f"{half_w}/{half_w // 4}x{half_h}/{half_h // 4}+{half_w}+{half_h}"
    subprocess.run([xrandr, "--setmonitor", "added", geometry, "none"], env=server.env(), check=True)


@x11_only
def no_window_outlives_the_picker(server, app):
    """However the picker closes (a pick, a right click, Escape, a change of monitors), the windows mapped
    on the root are those of before it opened; while it shows, the picker's is the one more."""
    paint_desktop(server, LEFT_COLOUR, RIGHT_COLOUR)
    closings = (
        ("a pick", lambda: press_and_release(server)),
        ("a right click", lambda: press_and_release(server, button=3)),
        ("Escape", lambda: keys(server, "Escape")),
        ("a new monitor", lambda: add_monitor(server)),
    )
    with ScreenWatch(server) as watch:
        before = watch.mapped_windows()
        for way, close in closings:
            server.click(*app.screen_point(*PICKER_BUTTON))
            poll(lambda: swatch(server)[0], lambda outline: outline == BLACK, f"the picker open, to close by {way}")
            poll(
                lambda: watch.mapped_windows() - before,
                lambda added: len(added) == 1,
                f"one window added while the picker shows, before {way}",
            )
            hover(server, RIGHT_PROBE, RIGHT_COLOUR)
            close()
            poll(
                watch.mapped_windows,
                lambda now: now == before,
                f"the windows mapped before the opening, and no other, after {way}",
            )


if __name__ == "__main__":
    run_scenarios(
        with_openbox(
            {
                "pick_known_pixel": pick_known_pixel,
                "right_click_closes_without_picking": right_click_closes_without_picking,
                "later_opening_shows_the_live_screen": later_opening_shows_the_live_screen,
                "picks_again_after_a_right_click": picks_again_after_a_right_click,
                "first_frozen_read_is_the_screen": first_frozen_read_is_the_screen,
                "no_window_outlives_the_picker": no_window_outlives_the_picker,
                "screen_frozen_from_the_click_until_the_picker_covers_it": (
                    screen_frozen_from_the_click_until_the_picker_covers_it
                ),
                "nothing_frozen_under_a_compositing_manager": nothing_frozen_under_a_compositing_manager,
            },
            (
                "first_frozen_read_is_the_screen",
                "no_window_outlives_the_picker",
                "screen_frozen_from_the_click_until_the_picker_covers_it",
            ),
        )
    )
