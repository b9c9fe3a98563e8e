"""The picker on headless sway (Xwayland windows floating) with two outputs, the second at scale 2: the
snapshot is a screen copy of each output (wlr-screencopy), so the native Wayland window beside the program
is picked exactly, from the main window or by `--pick`, which prints it, on either output; with the portals
only, from the Screenshot portal (xdg-desktop-portal-wlr). Keys come through a virtual keyboard, as a
user's through the compositor; the scaled output is also laid left of and above the first."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import session as wayland  # noqa: E402
from harness import expect_equal, poll  # noqa: E402
from picking import (BLACK, CANCELLED, FAR_CORNER, NATIVE_COLOUR, PICKED, Pick, keys_end_the_pick,  # noqa: E402
                     pick_prints_native_rgb, picks_native_colour, right_click_prints_nothing, rgb_text,
                     show_native_window)

# Where the native window (360 x 240) goes, the screen pixel picked and whether the window shows there.
# The second output lies at 1920, 0 and is 640 x 480 logical pixels; a pixel there is picked as its first
# device pixel, the colour the output itself shows there. A picture resampled over both outputs blends a
# window's edge on the first output with what lies beside it.
PICKS = (
    ("the native window's last column and row on the first output", (1000, 300), (1359, 539), True),
    ("the ground just past them", (1000, 300), (1360, 540), False),
    ("inside the native window on the scaled output", (2000, 100), (2180, 220), True),
    ("the scaled output's last column and row", (2300, 300), (2559, 479), True),
)


def picks_every_output_exactly(session, program):
    """`--pick` prints the colour that the output itself shows at the pixel clicked, on both outputs."""
    for what, (x, y), point, on_window in PICKS:
        session.move_native(NATIVE_COLOUR, x, y)
        # Out of the way: the compositor draws the pointer into what its outputs show.
        session.mouse_move(*FAR_CORNER, over_x=False)
        shown = session.device_pixel(*point)
        assert (shown == NATIVE_COLOUR) == on_window, f"{what}: the output shows {shown}"
        with Pick(session, program, "-f", "rgb") as pick:
            pick.wait_shown()
            pick.point_at(*point, shown)
            session.mouse_down(1)
            session.mouse_up(1)
            expect_equal(pick.result(), (PICKED, rgb_text(shown) + "\n", ""), f"the pick of {what}")
    session.move_native(NATIVE_COLOUR, session.native_area.x, session.native_area.y)


picks_every_output_exactly.starts_program = True


# Said by `--pick` where an output lies left of or above 0, 0, outside Xwayland's screen, which holds the pointer.
OUTSIDE_X_SCREEN = ("huewick: a monitor lies partly outside the X screen; the picker and the magnifier follow "
                    "the pointer inside the X screen only\n")


# Where the scaled output is laid for a while, in logical pixels: left of and above the first, at a negative place.
NEGATIVE_PLACES = (("left of the first", (-640, 0)), ("above the first", (0, -480)))


def shows_outputs_at_negative_places(session, program):
    """With the scaled output laid left of or above the first, the picker of `--pick` covers it and shows
    it as the output itself does, says in one line where it follows the pointer, and ends on Escape.
    (Xwayland keeps the pointer inside its screen, which starts at 0, 0, so no pick is made there.)"""
    scaled = session.outputs[1]
    try:
        for what, (x, y) in NEGATIVE_PLACES:
            session.move_output(scaled.name, x, y)
            session.move_native(NATIVE_COLOUR, x + 100, y + 100)
            session.mouse_move(*FAR_CORNER, over_x=False)
            # The native window's last column and row on that output and the ground past them.
            points = ((x + 459, y + 339), (x + 460, y + 340))
            before = [session.device_pixel(*p) for p in points]
            assert before[0] == NATIVE_COLOUR != before[1], f"the output {what} shows {before}"
            with Pick(session, program, "-f", "rgb") as pick:
                # The swatch is at the desktop's top-left, on that output.
                corner = session.layout()
                poll(lambda: (pick.process.poll(), session.device_pixel(corner.x, corner.y)),
                     lambda seen: seen[0] is not None or seen[1] == BLACK, f"the picker's swatch on the output {what}")
                # Xwayland's picture reaches the output a frame or two after the swatch on a loaded machine.
                poll(lambda: [session.device_pixel(*p) for p in points], lambda seen: seen == before,
                     f"the picker's picture of the output {what}")
                session.key("Escape")
                expect_equal(pick.result(), (CANCELLED, "", OUTSIDE_X_SCREEN),
                             f"status, stdout and stderr after Escape, the output {what}")
    finally:
        session.move_output(scaled.name, scaled.x, scaled.y)
        session.move_native(NATIVE_COLOUR, session.native_area.x, session.native_area.y)


shows_outputs_at_negative_places.starts_program = True


def portal_pick_prints_native_rgb(session, program):
    """With the portals only, the snapshot is xdg-desktop-portal-wlr's, exact inside the native window."""
    pick_prints_native_rgb(session, program)


portal_pick_prints_native_rgb.starts_program = True
portal_pick_prints_native_rgb.program_env = {"HUEWICK_SCREEN": "portal"}

SCENARIOS = {
    "picks_native_colour": picks_native_colour,
    "pick_prints_native_rgb": pick_prints_native_rgb,
    "right_click_prints_nothing": right_click_prints_nothing,
    "keys_end_the_pick": keys_end_the_pick,
    "picks_every_output_exactly": picks_every_output_exactly,
    "shows_outputs_at_negative_places": shows_outputs_at_negative_places,
    "portal_pick_prints_native_rgb": portal_pick_prints_native_rgb,
}

if __name__ == "__main__":
    wayland.run_session_scenarios(wayland.SwaySession, SCENARIOS, show_native_window)
