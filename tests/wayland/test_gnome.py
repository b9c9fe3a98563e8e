"""The picker on headless GNOME (gnome-shell with Xwayland) with two monitors: the snapshot comes from the
Screenshot portal, so the native Wayland window on either monitor is picked exactly from the main window,
and the one beside the program by `--pick`, which prints it; a refused or unanswered screenshot is said so
and opens no black picture."""

import glob
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import session as wayland  # noqa: E402
from gnome_monitors import picks_native_colour, scenario_per_window, show_native_windows, two_monitor_session  # noqa: E402
from harness import Geometry, HarnessError, expect_equal, poll, window_info  # noqa: E402
from picking import (FAILED, PICKER_BUTTON, Pick, expect_background_code, keys_end_the_pick,  # noqa: E402
                     pick_prints_native_rgb, right_click_prints_nothing)

REFUSAL_LINE = "huewick: the desktop refused a screenshot"
UNANSWERED_LINE = "huewick: the desktop did not answer the request for a screenshot in time"
ANSWER_DEADLINE_S = 20.0  # the program waits five seconds for the portal
BARE_CALL_TIMEOUT_S = 3.0
WEB_COLOUR_BUTTON = (349, 11)  # SpeedButton2, "Get web color": shows the web palette
MAIN_WINDOW_SIZES = (75, 152)  # compact and with the palette shown


def program_windows(session):
    """The Geometry of each of the program's windows that shows."""
    found = session.run("xdotool", "search", "--onlyvisible", "--name", "^Huewick$", check=False).stdout.split()
    windows = []
    for window in found:
        out = window_info(session, window.decode())
        if out is None:  # gone since it was listed: it shows no more
            continue
        values = dict(line.strip().split(": ", 1) for line in out.splitlines() if ": " in line)
        windows.append(Geometry(int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                                int(values["Width"]), int(values["Height"])))
    return windows


def refused_screenshot_is_said(session, app):
    """With the permission set to no, the picker says so in one line and does not open; the main window
    stays usable."""
    session.set_screenshot_permission("no")
    try:
        session.click(*app.screen_point(*PICKER_BUTTON))
        poll(app.output, lambda text: REFUSAL_LINE in text, "the refusal on standard error")
        lines = [line for line in app.output().splitlines() if line.startswith("huewick:")]
        expect_equal(len(lines), 1, f"lines the program wrote about it: {lines}")
        poll(lambda: program_windows(session), lambda shown: shown == [app.geometry()],
             "the program's windows after the refusal: the main window only")
        # Still answering: the palette opens, and the swatch copies its code.
        session.click(*app.screen_point(*WEB_COLOUR_BUTTON))
        app.wait_geometry(lambda g: g.height == MAIN_WINDOW_SIZES[1], "the main window grown for the palette")
        expect_background_code(session, app, "#000000", "the background, unchanged")
    finally:
        session.set_screenshot_permission("yes")


def refused_pick_says_why(session, program):
    """`--pick` with the permission set to no: one line on standard error, nothing on standard output, exit 1."""
    session.set_screenshot_permission("no")
    try:
        with Pick(session, program, "-f", "rgb") as pick:
            status, out, err = pick.result()
    finally:
        session.set_screenshot_permission("yes")
    expect_equal((status, out), (FAILED, ""), "status and stdout after the refusal")
    lines = err.splitlines()
    if len(lines) != 1 or not lines[0].startswith(REFUSAL_LINE + "; "):
        raise AssertionError(f"expected the refusal on one line of stderr, got {err!r}")


refused_pick_says_why.starts_program = True


def screenshot_files(session):
    home = session.env()["HOME"]
    return sorted(glob.glob(os.path.join(glob.escape(home), "**", "Screenshot*.png"), recursive=True))


def screenshot_after_the_late_one(session):
    """A screenshot of our own once the portal runs again, its file removed. The desktop takes one of the
    portal's screenshots at a time: one asked for while the waiting request is being answered is refused,
    and GNOME's portal then never answers it, so it is asked again."""
    def answered():
        try:
            code, picture = session.bus.portal_screenshot(timeout_s=BARE_CALL_TIMEOUT_S)
        except HarnessError:
            return False
        if code == 0 and picture:
            os.remove(picture)
            return True
        return False

    poll(answered, bool, "a screenshot once the portal runs again", ANSWER_DEADLINE_S)


def unanswered_screenshot_gives_up(session, app):
    """A portal that never answers: after a few seconds the picker says so and stays closed, and the main
    window answers again. When the portal answers after all, its picture is not left behind."""
    expect_equal(screenshot_files(session), [], "screenshot files before the test")
    with session.portal_paused():
        session.click(*app.screen_point(*PICKER_BUTTON))
        poll(app.output, lambda text: UNANSWERED_LINE in text, "the give-up on standard error", ANSWER_DEADLINE_S)
        poll(lambda: program_windows(session), lambda shown: shown == [app.geometry()],
             "the program's windows after giving up: the main window only")
        session.click(*app.screen_point(*WEB_COLOUR_BUTTON))
        app.wait_geometry(lambda g: g.height == MAIN_WINDOW_SIZES[1], "the main window grown for the palette")
    screenshot_after_the_late_one(session)
    poll(lambda: screenshot_files(session), lambda left: left == [], "no picture of the late answer left")


SCENARIOS = {
    **scenario_per_window(picks_native_colour),
    "refused_screenshot_is_said": refused_screenshot_is_said,
    "unanswered_screenshot_gives_up": unanswered_screenshot_gives_up,
    "pick_prints_native_rgb": pick_prints_native_rgb,
    "right_click_prints_nothing": right_click_prints_nothing,
    "keys_end_the_pick": keys_end_the_pick,
    "refused_pick_says_why": refused_pick_says_why,
}

if __name__ == "__main__":
    wayland.run_session_scenarios(two_monitor_session, SCENARIOS, show_native_windows)
