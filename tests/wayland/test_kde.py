"""The picker on headless KDE Plasma (KWin with Xwayland), where KWin lets every program take its screenshots:
the snapshot comes from KWin's own, without the pointer, or from the Screenshot portal when the program is
told to use the portals only, so the native Wayland window beside the program is picked exactly either way,
and by `--pick`, which prints it; the keys reach the picker although KWin does not manage it; a screenshot
the portal does not give is said so and opens no black picture."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import session as wayland  # noqa: E402
from harness import expect_equal, poll  # noqa: E402
from picking import (BLACK, NATIVE_COLOUR, PICKER_BUTTON, WHITE, code, expect_background_code,  # noqa: E402
                     keys_end_the_pick, native_point, open_picker, pick_prints_native_rgb, picks_native_colour, right_click_prints_nothing,
                     show_native_window, swatch)
from test_gnome import (MAIN_WINDOW_SIZES, UNANSWERED_LINE, WEB_COLOUR_BUTTON, program_windows,  # noqa: E402
                        screenshot_files)

# KDE's portal answers 1 (cancelled) when it cannot write its picture.
CANCELLED_LINE = "huewick: the screenshot was cancelled; the picker cannot open"


def keys_reach_the_picker(session, app):
    """Opened from the main window, which KWin keeps active, the picker hears the keys: Escape closes it
    without taking a colour, Enter takes the one under the pointer."""
    point = native_point(session, app)
    for key, background in (("Escape", "#000000"), ("Return", code(NATIVE_COLOUR))):
        open_picker(session, app, WHITE if key == "Escape" else NATIVE_COLOUR)
        session.mouse_move(*point, over_x=False)
        poll(lambda: swatch(session), lambda seen: seen == (BLACK, NATIVE_COLOUR), "the swatch over the native window")
        session.key(key)
        poll(lambda: program_windows(session), lambda shown: shown == [app.geometry()], f"the picker closed by {key}")
        expect_background_code(session, app, background, f"the background after {key}")


def unwritable_screenshot_is_said(session, app):
    """The portal cannot write its picture (no Pictures folder): the picker says so in one line and does not
    open; the main window stays usable."""
    pictures = session.pictures_dir()
    os.rename(pictures, pictures + ".away")
    try:
        session.click(*app.screen_point(*PICKER_BUTTON))
        poll(app.output, lambda text: CANCELLED_LINE in text, "the failure on standard error")
        lines = [line for line in app.output().splitlines() if line.startswith("huewick:")]
        expect_equal(lines, [CANCELLED_LINE], "what the program said")
        expect_equal(program_windows(session), [app.geometry()], "the program's windows after the failure")
        session.click(*app.screen_point(*WEB_COLOUR_BUTTON))
        app.wait_geometry(lambda g: g.height == MAIN_WINDOW_SIZES[1], "the main window grown for the palette")
    finally:
        os.rename(pictures + ".away", pictures)


def unanswered_screenshot_gives_up(session, app):
    """A portal that never answers: after a few seconds the picker says so and stays closed, and the main
    window answers again; the late answer's picture is not left behind."""
    with session.portal_paused():
        session.click(*app.screen_point(*PICKER_BUTTON))
        poll(app.output, lambda text: UNANSWERED_LINE in text, "the give-up on standard error", 20.0)
        expect_equal(program_windows(session), [app.geometry()], "the program's windows after giving up")
        session.click(*app.screen_point(*WEB_COLOUR_BUTTON))
        app.wait_geometry(lambda g: g.height == MAIN_WINDOW_SIZES[1], "the main window grown for the palette")
    poll(lambda: screenshot_files(session), lambda left: left == [], "no picture of the late answer left", 20.0)


def picks_native_colour_through_the_portal(session, app):
    """The portal's picture has the pointer drawn in where the click was; the colour is read under it."""
    picks_native_colour(session, app)


PORTALS_ONLY = {"HUEWICK_SCREEN": "portal"}
for scenario in (picks_native_colour_through_the_portal, unwritable_screenshot_is_said, unanswered_screenshot_gives_up):
    scenario.program_env = PORTALS_ONLY


def kwin_screenshots_need_no_portal(session, app):
    """Granted KWin's own screenshots, the picker does without the portal: stopped, it is not waited for."""
    with session.portal_paused():
        picks_native_colour(session, app)
    expect_equal([line for line in app.output().splitlines() if line.startswith("huewick:")], [],
                 "what the program said")


SCENARIOS = {
    "picks_native_colour": picks_native_colour,
    "picks_native_colour_through_the_portal": picks_native_colour_through_the_portal,
    "kwin_screenshots_need_no_portal": kwin_screenshots_need_no_portal,
    "keys_reach_the_picker": keys_reach_the_picker,
    "unwritable_screenshot_is_said": unwritable_screenshot_is_said,
    "unanswered_screenshot_gives_up": unanswered_screenshot_gives_up,
    "pick_prints_native_rgb": pick_prints_native_rgb,
    "right_click_prints_nothing": right_click_prints_nothing,
    "keys_end_the_pick": keys_end_the_pick,
}

if __name__ == "__main__":
    wayland.run_session_scenarios(wayland.KdeSession, SCENARIOS, show_native_window)
