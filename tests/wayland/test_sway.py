"""The picker on headless sway (Xwayland windows floating) with two outputs, the second at scale 2: the
snapshot is a screen copy of each output (wlr-screencopy), so the native Wayland window beside the program
is picked exactly, from the main window or by `--pick`, which prints it, on either output; with the portals
only, from the Screenshot portal (xdg-desktop-portal-wlr)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import session as wayland  # noqa: E402
from harness import expect_equal  # noqa: E402
from picking import (FAR_CORNER, NATIVE_COLOUR, PICKED, Pick, keys_end_the_pick,  # noqa: E402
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
    "portal_pick_prints_native_rgb": portal_pick_prints_native_rgb,
}

if __name__ == "__main__":
    wayland.run_session_scenarios(wayland.SwaySession, SCENARIOS, show_native_window)
