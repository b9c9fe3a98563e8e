"""The picker's steps on a Wayland session, as a person takes them: open it from the main window's toolbar,
point at a native Wayland window beside the program, click, and read the main window's code; or start
`huewick --pick` and read what it prints."""

import harness
from harness import expect_equal, poll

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
    return uncovered_point(session.native_area, app)


def uncovered_point(area, app):
    """A point of `area` that the program's main window does not cover."""
    main = app.geometry()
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


# `huewick --pick`: the picker alone, the colour on standard output and the end in the exit status.

PICKED, FAILED, CANCELLED = 0, 1, 2
# Sway runs as another user than the program, so Qt notes the owner of the runtime folder they share; a
# desktop's own user never sees it, so it is no output of the program's.
FOREIGN_RUNTIME_NOTE = "QStandardPaths: runtime directory "


def rgb_text(colour):
    """What `-f rgb` prints for `colour`."""
    return "rgb({} {} {})".format(*colour)


class Pick:
    """`huewick --pick ARGS` started in the session, its standard output and error kept apart; ended
    on leaving if it has not ended itself."""

    def __init__(self, session, program, *args):
        self._session = session
        self._argv = [program, "--pick", *args]
        self.process = None

    def __enter__(self):
        # Off the native window, as from a terminal: a compositor without hardware cursors draws the
        # pointer into the picker's snapshot.
        self._session.mouse_move(*FAR_CORNER, over_x=False)
        shot = self._session.screenshot()
        self._ground, self._corner = shot.pixel(*FAR_CORNER), (shot.pixel(*SWATCH_OUTLINE), shot.pixel(*SWATCH_INSIDE))
        self.process, self._out, self._err = self._session.spawn_apart(self._argv)
        return self

    def __exit__(self, *exc):
        harness._stop(self.process)
        return False

    def result(self):
        """(status, stdout, stderr) once the program has ended, stderr without FOREIGN_RUNTIME_NOTE."""
        status = poll(self.process.poll, lambda code: code is not None, "the picker's program to exit")
        with open(self._out, "rb") as out, open(self._err, "rb") as err:
            said = err.read().decode(errors="replace").splitlines(keepends=True)
            return status, out.read().decode(errors="replace"), "".join(
                line for line in said if not line.startswith(FOREIGN_RUNTIME_NOTE))

    def wait_shown(self):
        """Waits for the picker's swatch in the screen's corner."""
        # White until the pointer first moves; where the picker hears of the pointer as it shows (GNOME's
        # Xwayland), already the ground under it.
        shown = {(BLACK, WHITE), (BLACK, self._ground)} - {self._corner}
        poll(lambda: (self.process.poll(), swatch(self._session)),
             lambda seen: seen[0] is not None or seen[1] in shown, "the picker's swatch in the screen's corner")
        if self.process.poll() is not None:
            raise AssertionError(f"the picker ended before it showed: {self.result()!r}")

    def point_at(self, x, y, colour):
        """Puts the pointer on x, y and waits for the swatch to show `colour`."""
        self._session.mouse_move(x, y)
        poll(lambda: swatch(self._session), lambda seen: seen == (BLACK, colour),
             f"the swatch {code(colour)} over {x}, {y}")

    def wait_over_native_window(self):
        """Waits for the picker's swatch, then puts the pointer on the native window and waits for its colour."""
        self.wait_shown()
        area = self._session.native_area
        self.point_at(area.x + area.width // 2, area.y + area.height // 2, NATIVE_COLOUR)


def pick_prints_native_rgb(session, program):
    """A click on the native window prints exactly its colour, and nothing else, and exits 0."""
    with Pick(session, program, "-f", "rgb") as pick:
        pick.wait_over_native_window()
        session.mouse_down(1)
        session.mouse_up(1)
        expect_equal(pick.result(), (PICKED, rgb_text(NATIVE_COLOUR) + "\n", ""),
                     "the pick's status, stdout and stderr")


def right_click_prints_nothing(session, program):
    """A right click over the native window ends the pick with 2 and prints nothing."""
    with Pick(session, program, "-f", "rgb") as pick:
        pick.wait_over_native_window()
        session.mouse_down(3)
        session.mouse_up(3)
        expect_equal(pick.result(), (CANCELLED, "", ""), "status, stdout and stderr after a right click")


def keys_end_the_pick(session, program):
    """Started from a terminal, with no window of the program's to be active, the picker still hears the
    keys: Escape prints nothing and exits 2, Enter prints the colour under the pointer and exits 0."""
    for key, expected in (("Escape", (CANCELLED, "", "")),
                          ("Return", (PICKED, rgb_text(NATIVE_COLOUR) + "\n", ""))):
        with Pick(session, program, "-f", "rgb") as pick:
            pick.wait_over_native_window()
            session.key(key)
            expect_equal(pick.result(), expected, f"status, stdout and stderr after {key}")


for scenario in (pick_prints_native_rgb, right_click_prints_nothing, keys_end_the_pick):
    scenario.starts_program = True
