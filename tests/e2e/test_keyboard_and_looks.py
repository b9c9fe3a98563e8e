"""The main window from the keyboard and up close, as a designer meets it: Tab order and the keys on the colour
bars, upper case in the code boxes, a middle click in the test text, the pipette cursor's word, bold text that
looks bold, and Qt's own command-line options left alone. The clipboard (a press on a swatch copies its code
box) tells what the boxes and bars hold; points are the window's client coordinates."""

import ctypes
import ctypes.util
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import (  # noqa: E402
    App,
    HarnessError,
    expect_equal,
    poll,
    program_argv,
    run_scenarios,
    with_openbox,
)

BG_SWATCH = (335, 39)  # centres of BG11 and FG11: a press copies Edit1's or Edit2's text
FG_SWATCH = (335, 59)
EDIT1 = (347, 30, 62, 20)
EDIT2 = (347, 51, 62, 20)
BARS = (126, 28, 126, 40)  # the three visible colour bars
RED_BAR_BESIDE_THUMB = (200, 34)  # right of the thumb at 0: a click there moves the bar by its page
TEST_TEXT = (2, 2, 90, 70)  # inside the memo's border
ABOUT_BUTTON = (408, 11)
EXIT_BUTTON = (423, 11)
EXIT_STATUS = 1

INFO_WINDOW_NAME = "^Info$"
# Inside the Info window: the bold captions ("Name:" to "WWW:") and, right of them, their regular values
# ("1.0.0", the author); the Close button's bold caption on the black ground below the white panel.
CAPTIONS = (40, 44, 48, 45)
VALUES = (98, 44, 150, 45)
CLOSE_CAPTION = (120, 200, 60, 14)

# Where the pipette's word "Set" lies in its 32 x 32 picture (resources/xpm/PIPE.xpm), and how many of its
# pixels draw the word.
PIPETTE_WORD = (14, 21, 18, 9)
PIPETTE_WORD_PIXELS = 40

PRESS_WAIT_S = 1.0
PASTED = "WWWWWWWW WWWWWWWW WWWWWWWW WWWWWWWW"


def copied(server, app, swatch, expected):
    """Presses the swatch until the clipboard holds `expected`: a press copies what the box holds then, and
    the keys sent before may still be on their way."""
    server.mouse_move(*app.screen_point(*swatch))

    def press():
        server.mouse_down(1)
        try:
            return poll(server.clipboard, lambda text: text == expected, "a copy", PRESS_WAIT_S)
        except AssertionError:
            return server.clipboard()
        finally:
            server.mouse_up(1)

    poll(press, lambda text: text == expected, f"{expected!r} copied by a press on {swatch}")


def keys(server, *names):
    server.run("xdotool", "key", "--delay", "30", *names)


def region(server, app, area):
    x, y, width, height = area
    g = app.geometry()
    return server.screenshot().pixels(g.x + x, g.y + y, width, height)


def light_pixels(server, app, area):
    return sum(1 for pixel in region(server, app, area) if min(pixel) >= 128)


def settled_region(server, app, area):
    """The area once two screenshots in a row agree (the window drawn, nothing blinking)."""
    last = [None]

    def probe():
        now = region(server, app, area)
        same = now == last[0]
        last[0] = now
        return now if same else None

    return poll(probe, lambda value: value is not None, f"the area {area} settled")


def tab_order_and_bar_keys(server, app):
    # The first focus is Edit2 (tab order 0); then Test text, the three bars, Edit1, and round again.
    keys(server, "Tab", "Tab", "Right")
    copied(server, app, BG_SWATCH, "#010000")
    keys(server, "Tab", "End")
    copied(server, app, BG_SWATCH, "#01FF00")
    keys(server, "Tab", "Next")
    copied(server, app, BG_SWATCH, "#01FF05")
    keys(server, "Prior", "Right", "Right")
    copied(server, app, BG_SWATCH, "#01FF02")
    keys(server, "Left", "Home")
    copied(server, app, BG_SWATCH, "#01FF00")
    # Tab into Edit1 selects its text, so typing replaces it; Tab into Edit2 selects nothing.
    keys(server, "Tab", "a", "b", "c")
    copied(server, app, BG_SWATCH, "ABC")
    keys(server, "Tab", "0")
    copied(server, app, FG_SWATCH, "#FFFFFF0")
    keys(server, "shift+Tab", "d")
    copied(server, app, BG_SWATCH, "D")
    keys(server, "shift+Tab", "End")  # back to the blue bar
    copied(server, app, BG_SWATCH, "#01FFFF")


def click_focuses_bar(server, app):
    server.click(*app.screen_point(*RED_BAR_BESIDE_THUMB))
    copied(server, app, BG_SWATCH, "#050000")
    keys(server, "End")
    copied(server, app, BG_SWATCH, "#FF0000")
    keys(server, "Left", "Prior")
    copied(server, app, BG_SWATCH, "#F90000")


def upper_case_shown(server, app):
    # Compared with the focus elsewhere, so that no caret blinks in the box.
    keys(server, "Tab")
    before = settled_region(server, app, EDIT2)
    keys(server, "shift+Tab", "End", "shift+Left", "f", "Tab")
    poll(lambda: region(server, app, EDIT2), lambda now: now == before, "Edit2 showing #FFFFFF again")
    copied(server, app, FG_SWATCH, "#FFFFFF")

    server.click(*app.screen_point(EDIT1[0] + 10, EDIT1[1] + 10))
    keys(server, "ctrl+a", "shift+b", "Tab")
    typed_upper = settled_region(server, app, EDIT1)
    server.click(*app.screen_point(EDIT1[0] + 10, EDIT1[1] + 10))
    keys(server, "ctrl+a", "b", "ctrl+a", "b", "Tab")
    poll(lambda: region(server, app, EDIT1), lambda now: now == typed_upper, "Edit1 showing B, not b")


def offer_primary_selection(server, text):
    """Lets xclip own the primary selection with `text` until the server ends."""
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as out:
        out.write(text)
    server.spawn([shutil.which("xclip"), "-quiet", "-selection", "primary", "-i", out.name])
    try:
        poll(
            lambda: server.run("xclip", "-o", "-selection", "primary", check=False).stdout.decode(),
            lambda held: held == text,
            "the primary selection offered",
        )
    finally:
        os.unlink(out.name)


def middle_click(server, app, selection):
    if selection is not None:
        offer_primary_selection(server, selection)
    before = light_pixels(server, app, TEST_TEXT)
    for modifiers in ((), ("ctrl",)):
        for key in modifiers:
            server.run("xdotool", "keydown", key)
        server.click(*app.screen_point(60, 40), button=2)
        for key in modifiers:
            server.run("xdotool", "keyup", key)
        if selection is not None:
            break
    # The program still answers, and it is still the same process.
    try:
        copied(server, app, BG_SWATCH, "#000000")
    except (AssertionError, HarnessError):
        if app.process.poll() is not None:
            raise AssertionError(f"the program ended with status {app.process.poll()} after a middle click")
        raise
    if selection is None:
        after = settled_region(server, app, TEST_TEXT)
        grew = sum(1 for pixel in after if min(pixel) >= 128) - before
        if grew > 30:  # a caret at most
            raise AssertionError(f"a middle click with nothing selected added {grew} light pixels")
    else:
        poll(
            lambda: light_pixels(server, app, TEST_TEXT) - before,
            lambda grew: grew > 200,
            "the selection pasted into the test text",
        )


def middle_click_empty_selection(server, app):
    middle_click(server, app, None)


def middle_click_filled_selection(server, app):
    middle_click(server, app, PASTED)


def dragging_selected_text_moves_nothing(server, app):
    """A drag that starts on selected test text selects afresh (as a plain edit box does) and leaves the
    text where it is; the program answers after it."""
    before = settled_region(server, app, TEST_TEXT)
    server.click(*app.screen_point(80, 60))
    keys(server, "ctrl+End", "ctrl+shift+Left")  # the last word selected
    poll(lambda: changed_points(server, app, before), bool, "the last word selected")
    # Press in the middle of the selection and drag to the text's start: Qt alone would move the word.
    selected = changed_points(server, app, before)
    x = sum(p[0] for p in selected) // len(selected)
    y = sum(p[1] for p in selected) // len(selected)
    server.mouse_move(*app.screen_point(x, y))
    server.mouse_down(1)
    for step in range(1, 9):
        server.mouse_move(*app.screen_point(x - (x - TEST_TEXT[0]) * step // 8, y))
    server.mouse_up(1)
    copied(server, app, BG_SWATCH, "#000000")
    server.click(*app.screen_point(80, 60))
    keys(server, "ctrl+End")
    poll(
        lambda: len(changed_points(server, app, before)),
        lambda changed: changed <= 30,  # a caret at most
        "the test text as it was",
    )


def changed_points(server, app, before):
    """The test text's points (client coordinates) that differ from `before`."""
    x0, y0, width, _ = TEST_TEXT
    now = region(server, app, TEST_TEXT)
    return [(x0 + i % width, y0 + i // width) for i, (a, b) in enumerate(zip(now, before)) if a != b]


class _XFixesCursorImage(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_short),
        ("y", ctypes.c_short),
        ("width", ctypes.c_ushort),
        ("height", ctypes.c_ushort),
        ("xhot", ctypes.c_ushort),
        ("yhot", ctypes.c_ushort),
        ("cursor_serial", ctypes.c_ulong),
        ("pixels", ctypes.POINTER(ctypes.c_ulong)),
        ("atom", ctypes.c_ulong),
        ("name", ctypes.c_char_p),
    ]


def cursor_image(display_name):
    """The pointer's picture as the X server shows it: width, height and ARGB pixels."""
    paths = [ctypes.util.find_library(name) for name in ("X11", "Xfixes")]
    if None in paths:
        raise HarnessError("libX11 or libXfixes not found; install the Debian packages: libx11-6 libxfixes3")
    x11, xfixes = (ctypes.CDLL(path) for path in paths)
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XFree.argtypes = [ctypes.c_void_p]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(_XFixesCursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(display_name.encode())
    if not display:
        raise HarnessError(f"cannot open display {display_name}")
    try:
        image = xfixes.XFixesGetCursorImage(display)
        if not image:
            raise HarnessError("the X server gave no cursor image")
        try:
            c = image.contents
            pixels = [c.pixels[i] & 0xFFFFFFFF for i in range(c.width * c.height)]
            return c.width, c.height, pixels
        finally:
            x11.XFree(image)
    finally:
        x11.XCloseDisplay(display)


def pipette_cursor_shows_word(server, app):
    x, y = BG_SWATCH
    server.mouse_move(*app.screen_point(x - 3, y - 3))
    server.mouse_move(*app.screen_point(x, y))  # a move over the swatch sets the pipette
    width, height, pixels = poll(
        lambda: cursor_image(server.display), lambda image: image[:2] == (32, 32), "the 32 x 32 pipette cursor"
    )
    left, top, w, h = PIPETTE_WORD
    word = [pixels[(top + dy) * width + left + dx] for dy in range(h) for dx in range(w)]
    light = sum(1 for p in word if p >> 24 == 0xFF and p & 0xFFFFFF == 0xFFFFFF)
    dark = sum(1 for p in word if p >> 24 == 0xFF and p & 0xFFFFFF == 0)
    if light < PIPETTE_WORD_PIXELS or dark < PIPETTE_WORD_PIXELS:
        raise AssertionError(f"the pipette's word shows {light} light and {dark} dark pixels, not a word")


def stroke_width(pixels, width, ink):
    """The mean length of the horizontal runs of ink pixels: about 1 for regular text, 2 for bold."""
    runs = []
    for row in range(len(pixels) // width):
        run = 0
        for pixel in pixels[row * width : (row + 1) * width] + (None,):
            if pixel is not None and ink(pixel):
                run += 1
            elif run:
                runs.append(run)
                run = 0
    if not runs:
        raise AssertionError("no text found")
    return sum(runs) / len(runs)


def bold_looks_bold(server, app):
    server.click(*app.screen_point(*ABOUT_BUTTON))
    info = App(server, [], window_name=INFO_WINDOW_NAME)
    info.process = app.process
    info.window = poll(info._find_window, lambda ids: len(ids) == 1, "the Info window")[0]

    def dark(pixel):
        return max(pixel) < 96

    def light(pixel):
        return min(pixel) > 160

    captions = stroke_width(settled_region(server, info, CAPTIONS), CAPTIONS[2], dark)
    values = stroke_width(region(server, info, VALUES), VALUES[2], dark)
    close = stroke_width(region(server, info, CLOSE_CAPTION), CLOSE_CAPTION[2], light)
    # Measured here: captions 2.0 and Close 2.3 against 1.4; the thin stand-in gave 1.3 and 1.8.
    if not (captions > 1.2 * values and close > 1.45 * values):
        raise AssertionError(
            f"strokes of bold captions {captions:.2f} and Close {close:.2f} pixels wide, regular {values:.2f}"
        )


def qt_options_ignored(server, app):
    plain = settled_region(server, app, BARS)
    server.click(*app.screen_point(*EXIT_BUTTON))
    expect_equal(app.wait_exit(), EXIT_STATUS, "the exit status after Exit")
    argv = program_argv(sys.argv[1]) + ["-reverse", "-style", "windows"]
    with App(server, argv) as again:
        poll(lambda: region(server, again, BARS), lambda now: now == plain, "the bars drawn as without options")


def scenarios():
    base = {
        "tab_order_and_bar_keys": tab_order_and_bar_keys,
        "click_focuses_bar": click_focuses_bar,
        "upper_case_shown": upper_case_shown,
        "middle_click_empty_selection": middle_click_empty_selection,
        "middle_click_filled_selection": middle_click_filled_selection,
        "dragging_selected_text_moves_nothing": dragging_selected_text_moves_nothing,
        "pipette_cursor_shows_word": pipette_cursor_shows_word,
        "bold_looks_bold": bold_looks_bold,
        "qt_options_ignored": qt_options_ignored,
    }
    return with_openbox(base, ("tab_order_and_bar_keys", "click_focuses_bar", "middle_click_empty_selection"))


if __name__ == "__main__":
    run_scenarios(scenarios())
