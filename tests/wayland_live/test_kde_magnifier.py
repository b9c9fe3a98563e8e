"""The magnifier on headless KDE Plasma: a ScreenCast portal session through PipeWire, after KDE's share
dialog the first time and from the restore token after it. KWin 5.27's virtual backend, which a headless
session runs on, sends a cast's pointer but never a picture of the screen (it tells a cast of a new frame
only from its hardware outputs): the blocks stay black, and the program says so once. The scenarios run in
this order, in one session."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "wayland"))
sys.path.insert(0, HERE)
import session as wayland  # noqa: E402
from harness import expect_equal, poll  # noqa: E402
from magnifying import (NORMAL_WIDTH, SQUARE, WIDENED_WIDTH, blocks, need_pw_dump, our_streams,  # noqa: E402
                        toggle_glasses)
from picking import BLACK, native_point, show_native_window  # noqa: E402

# The share dialog on the 1920 x 1080 session: the monitor's card right of "New Virtual Output", the
# buttons at its foot, and a point of its ground that neither the program nor the native window covers.
MONITOR_CARD = (1253, 765)
SHARE_BUTTON = (1290, 1035)
CANCEL_BUTTON = (1378, 1035)
DIALOG_GROUND = (1400, 1000)
REFUSAL_LINE = "huewick: the screen cast was refused; the magnifier shows black until it is switched on again"
NO_PICTURE_LINE = ("huewick: the desktop's screen cast brings no picture of the screen; the magnifier shows "
                   "black until one comes")
NO_DIALOG_S = 3.0  # the dialog, when it comes, shows in well under a second
ALL_CELLS = [(column, row) for column in range(SQUARE) for row in range(SQUARE)]


def dialog_shown(session):
    return session.screenshot().pixel(*DIALOG_GROUND) != BLACK


def token_path(session):
    return os.path.join(session.env()["HOME"], ".config", "huewick", "screencast-restore-token")


def said(app):
    return [line for line in app.output().splitlines() if line.startswith("huewick:")]


def refused_cast_is_said(session, app):
    """Cancelling the share dialog: one line says so, no consent is kept, the window still toggles."""
    toggle_glasses(session, app, WIDENED_WIDTH)
    poll(lambda: dialog_shown(session), bool, "the share dialog")
    session.click(*CANCEL_BUTTON, over_x=False)
    poll(app.output, lambda text: REFUSAL_LINE in text, "the refusal on standard error")
    toggle_glasses(session, app, NORMAL_WIDTH)
    expect_equal(said(app), [REFUSAL_LINE], "what the program said")
    expect_equal(os.path.exists(token_path(session)), False, "a restore token after the refusal")


def shared_cast_without_pictures_is_said(session, app):
    """Shared once: the consent is kept, the program's stream joins the cast, and a cast that brings no
    picture is said instead of showing black blocks silently."""
    toggle_glasses(session, app, WIDENED_WIDTH)
    poll(lambda: dialog_shown(session), bool, "the share dialog")
    session.click(*MONITOR_CARD, over_x=False)
    session.click(*SHARE_BUTTON, over_x=False)
    poll(lambda: dialog_shown(session), lambda shown: not shown, "the share dialog gone")
    poll(lambda: os.path.exists(token_path(session)), bool, "the restore token kept")
    poll(lambda: len(our_streams(session)), lambda count: count == 1, "the program's stream")
    session.mouse_move(*native_point(session, app), over_x=False)
    poll(app.output, lambda text: NO_PICTURE_LINE in text, "the missing pictures said")
    expect_equal(set(blocks(session, app, ALL_CELLS)), {BLACK}, "the blocks of a cast without pictures")
    toggle_glasses(session, app, NORMAL_WIDTH)
    expect_equal(said(app), [NO_PICTURE_LINE], "what the program said")


def restored_cast_asks_nothing_and_ends_with_the_magnifier(session, app):
    """From the restore token no dialog shows, the stream joins again, and switching the magnifier off
    ends it, twice over."""
    for _ in range(2):
        toggle_glasses(session, app, WIDENED_WIDTH)
        poll(lambda: len(our_streams(session)), lambda count: count == 1, "the program's stream")
        try:
            poll(lambda: dialog_shown(session), bool, "", deadline_s=NO_DIALOG_S)
        except AssertionError:
            pass
        else:
            raise AssertionError("a share dialog showed although the consent was kept")
        toggle_glasses(session, app, NORMAL_WIDTH)
        poll(lambda: our_streams(session), lambda streams: streams == [], "the program's stream gone")


SCENARIOS = {
    "refused_cast_is_said": refused_cast_is_said,
    "shared_cast_without_pictures_is_said": shared_cast_without_pictures_is_said,
    "restored_cast_asks_nothing_and_ends_with_the_magnifier": restored_cast_asks_nothing_and_ends_with_the_magnifier,
}

if __name__ == "__main__":
    def prepare(session):
        need_pw_dump(session)
        show_native_window(session)

    wayland.run_session_scenarios(wayland.KdeSession, SCENARIOS, prepare)
