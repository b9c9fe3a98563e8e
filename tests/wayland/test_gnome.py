"""The picker on headless GNOME (gnome-shell with Xwayland): the snapshot comes from the Screenshot portal,
so the native Wayland window beside the program is picked exactly; a refused screenshot is said so and
opens no black picture."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import session as wayland  # noqa: E402
from harness import expect_equal, poll  # noqa: E402
from picking import PICKER_BUTTON, background_code, picks_native_colour, show_native_window  # noqa: E402

REFUSAL_LINE = "Huewick: the desktop refused a screenshot"
WEB_COLOUR_BUTTON = (349, 11)  # SpeedButton2, "Get web color": shows the web palette
MAIN_WINDOW_SIZES = (75, 152)  # compact and with the palette shown


def refused_screenshot_is_said(session, app):
    """With the permission set to no, the picker says so in one line and does not open; the main window
    stays usable."""
    session.set_scenario_permission("no")
    try:
        session.click(*app.screen_point(*PICKER_BUTTON))
        poll(app.output, lambda text: REFUSAL_LINE in text, "the refusal on standard error")
        lines = [line for line in app.output().splitlines() if line.startswith("Huewick:")]
        expect_equal(len(lines), 1, f"lines the program wrote about it: {lines}")
        covering = [w for w in session.visible_top_levels()
                    if session.run("xwininfo", "-id", w).stdout.decode().count("Width: 1920")]
        expect_equal(covering, [], "windows covering the screen after the refusal")
        # Still answering: the palette opens, and the swatch copies its code.
        session.click(*app.screen_point(*WEB_COLOUR_BUTTON))
        app.wait_geometry(lambda g: g.height == MAIN_WINDOW_SIZES[1], "the main window grown for the palette")
        expect_equal(background_code(session, app), "#000000", "the background, unchanged")
    finally:
        session.set_scenario_permission("yes")


SCENARIOS = {
    "picks_native_colour": picks_native_colour,
    "refused_screenshot_is_said": refused_screenshot_is_said,
}

if __name__ == "__main__":
    wayland.run_session_scenarios(wayland.GnomeSession, SCENARIOS, show_native_window)
