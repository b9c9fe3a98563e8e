"""The magnifier's steps on a Wayland session, as a person takes them: widen the main window with "Take
glasses :)", point near a native Wayland window, and look at the enlarged blocks in the window's column."""

import json
import shutil

from harness import HarnessError, poll
from picking import NATIVE_COLOUR, code

GLASSES_BUTTON = (370, 11)  # SpeedButton1, "Take glasses :)", right of SpeedButton2's overlap
APPROACH = 3  # pixels left of the button the pointer comes from, still on it
NORMAL_WIDTH, WIDENED_WIDTH = 456, 550
# The picture: x 456 to 547 and y 1 to h - 1 of the main window, 10 x 10 source pixels enlarged.
COLUMN_LEFT, PICTURE_WIDTH = 456, 92
SQUARE, REACH = 10, 5
OUR_STREAM = "huewick magnifier"  # the media name the program gives its PipeWire stream


def point_at(session, x, y):
    """Moves the pointer over one of the program's windows to about x, y (a compositor may round the move by
    a pixel) and returns where Xwayland has it."""
    # The move is to a place, not by a step: made again while it has not arrived, for a loaded compositor
    # now and then drops one (seen on KWin). Every other time it comes from the pixel beside, since a move
    # to where the compositor has the pointer already tells Xwayland nothing (seen on sway).
    tries = []

    def moved():
        if len(tries) % 2:
            session.mouse_move(x - 1, y, over_x=False)
        tries.append(None)
        session.mouse_move(x, y, over_x=False)
        return session.pointer()

    return poll(moved, lambda p: abs(p[0] - x) <= 1 and abs(p[1] - y) <= 1, f"the pointer near {x}, {y}")


def toggle_glasses(session, app, width):
    # The hand comes to the button from beside it, as a person's does: the window hears it arrive.
    point_at(session, *app.screen_point(GLASSES_BUTTON[0] - APPROACH, GLASSES_BUTTON[1]))
    point_at(session, *app.screen_point(*GLASSES_BUTTON))
    session.mouse_down(1)
    session.mouse_up(1)
    app.wait_geometry(lambda g: g.width == width, f"the main window {width} wide")


def block_centres(app, cells):
    """The screen points of the middles of the blocks of source `cells` ((column, row), 0 to 9)."""
    g = app.geometry()
    picture_height = g.height - 2
    for column, row in cells:
        yield (g.x + COLUMN_LEFT + int((column + 0.5) * PICTURE_WIDTH / SQUARE),
               g.y + 1 + int((row + 0.5) * picture_height / SQUARE))


def blocks(session, app, cells):
    shot = session.screenshot()
    return [shot.pixel(x, y) for x, y in block_centres(app, cells)]


def wait_blocks(session, app, cells, accept, what):
    return poll(lambda: blocks(session, app, cells), accept, what)


def shows_native(colours):
    return all(colour == NATIVE_COLOUR for colour in colours)


def need_pw_dump(_session):
    if not shutil.which("pw-dump"):
        raise HarnessError("missing tools: pw-dump; install the Debian package: pipewire-bin")


def pipewire_nodes(session):
    """{id: (media class, media name)} of PipeWire's nodes in the session."""
    nodes = {}
    # While objects come and go, pw-dump may add a second listing of the changes: the first is the state.
    listing, _ = json.JSONDecoder().raw_decode(session.run("pw-dump").stdout.decode() or "[]")
    for entry in listing:
        if entry.get("type") == "PipeWire:Interface:Node":
            props = entry.get("info", {}).get("props", {})
            nodes[entry["id"]] = (props.get("media.class", ""), props.get("media.name", ""))
    return nodes


def our_streams(session):
    return [node for node, (_, name) in pipewire_nodes(session).items() if name == OUR_STREAM]


def shows_native_blocks(session, app, aim):
    """`aim(session, app)` puts the pointer and names the source cells that show the native window."""
    toggle_glasses(session, app, WIDENED_WIDTH)
    cells = aim(session, app)
    wait_blocks(session, app, cells, shows_native, f"the magnifier's blocks {code(NATIVE_COLOUR)}")
    return cells
