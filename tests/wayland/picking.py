"""The picker's steps on a Wayland session, as a person takes them: open it from the main window's toolbar,
point at a native Wayland window beside the program, click, and read the main window's code."""

from harness import poll

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
NATIVE_COLOUR = (0x2B, 0x9A, 0x4C)  # not a colour of the program's artwork or of the desktops' ground
NATIVE_SIZE = (360, 240)

SWATCH_OUTLINE = (0, 0)  # the picker's swatch: 41 x 41 at the screen's top-left, outlined in black
SWATCH_INSIDE = (20, 20)
PICKER_BUTTON = (337, 11)  # SpeedButton3, "Get color from screen"
BG_SWATCH = (335, 39)  # BG11: a press copies the background colour's code
FAR_CORNER = (1900, 1060)  # of the screen, where no window lies


def code(colour):
    return "#" + "".join(f"{channel:02X}" for channel in colour)


def show_native_window(session):
    """Shows the native window of NATIVE_COLOUR, before the program starts so that the screen shows it whole."""
    session.native_area = session.show_solid(NATIVE_COLOUR, *NATIVE_SIZE)


def native_point(session, app):
    """A point of the native window that the main window does not cover."""
    area, main = session.native_area, app.geometry()
    for dy in range(10, area.height - 10, 20):
        for dx in range(10, area.width - 10, 20):
            x, y = area.x + dx, area.y + dy
            if not (main.x <= x < main.x + main.width and main.y <= y < main.y + main.height):
                return x, y
    raise AssertionError(f"the main window {main} covers the native window {area}")


def swatch(session):
    shot = session.screenshot()
    return shot.pixel(*SWATCH_OUTLINE), shot.pixel(*SWATCH_INSIDE)


def open_picker(session, app, swatch_colour):
    session.click(*app.screen_point(*PICKER_BUTTON))
    poll(lambda: swatch(session), lambda seen: seen == (BLACK, swatch_colour),
         f"the picker's swatch {code(swatch_colour)} in the screen's corner")


def expect_background_code(session, app, expected, what):
    """Copies the background colour's code with a press on its swatch; the clipboard must come to hold
    `expected` (the compositor may keep an earlier program's copy until then)."""
    session.mouse_move(*app.screen_point(*BG_SWATCH))
    session.mouse_down(1)
    session.mouse_up(1)
    poll(session.clipboard, lambda text: text == expected, f"{expected} on the clipboard: {what}")


def picks_native_colour(session, app):
    """The picker's snapshot shows the native window, and a click there takes its colour exactly."""
    point = native_point(session, app)
    open_picker(session, app, WHITE)
    session.mouse_move(*point)
    poll(lambda: swatch(session), lambda seen: seen == (BLACK, NATIVE_COLOUR),
         f"the swatch {code(NATIVE_COLOUR)} over the native window")
    session.mouse_down(1)
    session.mouse_up(1)
    # Out of the way: a compositor without hardware cursors draws the pointer into its screenshots.
    session.mouse_move(FAR_CORNER[0], FAR_CORNER[1], over_x=False)
    poll(lambda: session.screenshot().pixel(*point), lambda seen: seen == NATIVE_COLOUR,
         "the picker gone from over the native window")
    expect_background_code(session, app, code(NATIVE_COLOUR), "the background after the pick")
