"""The Info window as a person meets it: "About" opens it centred and rounded over the desktop, a link is handed
to the desktop's URL handler, "Close" takes it away. The URL handler is a stand-in xdg-open, first on the
program's PATH, that records what it was asked to open."""

import os
import shutil
import stat
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import SCREEN_HEIGHT, SCREEN_WIDTH, App, Geometry, expect_equal, poll, run_scenarios  # noqa: E402
from test_picker import LEFT_COLOUR, RIGHT_COLOUR, paint_desktop  # noqa: E402

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)

INFO_WINDOW_NAME = "^Info$"
INFO_SIZE = (302, 217)
ABOUT_BUTTON = (408, 11)  # SpeedButton8, right of SpeedButton4's overlap
BG_SWATCH = (335, 39)  # BG11 on the main window: a press copies the background colour's code

# Points of the Info window's client area.
CORNERS = ((0, 0), (301, 0), (0, 216), (301, 216))  # cut off by the rounded outline
BLACK_GROUND = (8, 100)  # left of the white panel
WHITE_PANEL = (150, 100)
CLOSE_BUTTON = (72, 196, 161, 18)
LINKS = (((96, 122), "mailto:huewick@example.org"), ((96, 146), "https://huewick.example.org/"))


class ServerWithShellStandIn(harness.XServer):
    """An X server whose clients find a stand-in xdg-open first on PATH; it records its arguments."""

    STAND_IN = '#!/bin/sh\nprintf \'%s\\n\' "$@" > "$0.part" && mv "$0.part" "$(dirname "$0")/opened"\n'

    def __enter__(self):
        self.stand_in_dir = tempfile.mkdtemp(prefix="huewick-shell-")
        script = os.path.join(self.stand_in_dir, "xdg-open")
        with open(script, "w") as out:
            out.write(self.STAND_IN)
        os.chmod(script, stat.S_IRWXU)
        try:
            return super().__enter__()
        except BaseException:
            shutil.rmtree(self.stand_in_dir, ignore_errors=True)
            raise

    def __exit__(self, *exc):
        try:
            return super().__exit__(*exc)
        finally:
            shutil.rmtree(self.stand_in_dir, ignore_errors=True)

    def env(self):
        env = super().env()
        env["PATH"] = f"{self.stand_in_dir}:{env['PATH']}"
        return env

    def take_opened(self):
        """The arguments the stand-in was last started with, then forgotten; None while it has not run."""
        path = os.path.join(self.stand_in_dir, "opened")
        try:
            with open(path) as record:
                text = record.read()
        except FileNotFoundError:
            return None
        os.remove(path)
        return text.splitlines()


# run_scenarios starts its servers from this name.
harness.XServer = ServerWithShellStandIn


def info_window(server):
    """The Info window as an App of the harness (its geometry and points), or None while it is not shown."""
    found = server.run("xdotool", "search", "--onlyvisible", "--name", INFO_WINDOW_NAME, check=False)
    ids = found.stdout.split()
    if not ids:
        return None
    window = App(server, argv=None, window_name=INFO_WINDOW_NAME)
    window.window = ids[0].decode()
    return window


def open_info(server, app):
    server.click(*app.screen_point(*ABOUT_BUTTON))
    return poll(lambda: info_window(server), lambda window: window is not None, "the Info window")


def opens_rounded_and_centred(server, app):
    paint_desktop(server, LEFT_COLOUR, RIGHT_COLOUR)
    info = open_info(server, app)
    width, height = INFO_SIZE
    centred = Geometry((SCREEN_WIDTH - width) // 2, (SCREEN_HEIGHT - height) // 2, width, height)
    info.wait_geometry(lambda g: g == centred, f"the Info window centred, {centred}")

    def desktop_behind(point):
        return LEFT_COLOUR if centred.x + point[0] < SCREEN_WIDTH // 2 else RIGHT_COLOUR

    def look(shot):
        x, y, close_width, close_height = CLOSE_BUTTON
        close = shot.colours(*info.screen_point(x, y), close_width, close_height)
        return {
            "corners": [shot.pixel(*info.screen_point(*corner)) for corner in CORNERS],
            "ground": shot.pixel(*info.screen_point(*BLACK_GROUND)),
            "panel": shot.pixel(*info.screen_point(*WHITE_PANEL)),
            "Close white on black": {BLACK, WHITE} <= close,
        }

    expected = {
        "corners": [desktop_behind(corner) for corner in CORNERS],
        "ground": BLACK,
        "panel": WHITE,
        "Close white on black": True,
    }
    poll(lambda: look(server.screenshot()), lambda seen: seen == expected, f"the Info window's look {expected}")


def links_reach_the_shell(server, app):
    info = open_info(server, app)
    for point, link in LINKS:
        server.click(*info.screen_point(*point))
        opened = poll(server.take_opened, lambda args: args is not None, f"the URL handler started for {link}")
        expect_equal(opened, [link], "the URL handler's arguments")
        expect_equal(info_window(server) is not None, True, f"the Info window still open after {link}")


def close_ends_the_modal_window(server, app):
    info = open_info(server, app)
    x, y, width, height = CLOSE_BUTTON
    server.click(*info.screen_point(x + width // 2, y + height // 2))
    poll(lambda: info_window(server), lambda window: window is None, "the Info window gone after Close")

    # The main window takes input again.
    server.mouse_move(*app.screen_point(*BG_SWATCH))
    server.mouse_down(1)
    text = poll(server.clipboard, lambda t: t is not None, "the background colour's code on the clipboard")
    server.mouse_up(1)
    expect_equal(text, "#000000", "the code copied from the main window after Close")


if __name__ == "__main__":
    run_scenarios(
        {
            "opens_rounded_and_centred": opens_rounded_and_centred,
            "links_reach_the_shell": links_reach_the_shell,
            "close_ends_the_modal_window": close_ends_the_modal_window,
        }
    )
