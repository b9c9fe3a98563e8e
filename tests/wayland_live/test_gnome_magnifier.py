"""The magnifier on headless GNOME with two monitors: its pixels come from a ScreenCast portal session through
PipeWire, a stream a monitor, and the pointer from the cast's cursor metadata, so the native Wayland window
under the pointer on either monitor shows in its blocks. The first cast asks the user (the share dialog,
where both monitors are chosen); the consent is kept for the casts after it. While the cast runs, the
picker's snapshot comes from it, not from the Screenshot portal. The scenarios run in this order, in one
session."""

import os
import signal
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "wayland"))
sys.path.insert(0, HERE)
import session as wayland  # noqa: E402
from gnome_monitors import (MONITORS, NATIVE_WINDOWS, ScreenshotCalls, picks_native_colour,  # noqa: E402
                            show_native_windows, two_monitor_session)
from harness import expect_equal, poll  # noqa: E402
from magnifying import (NORMAL_WIDTH, SQUARE, WIDENED_WIDTH, blocks, need_pw_dump, our_streams,  # noqa: E402
                        pipewire_nodes, shows_native, toggle_glasses, wait_blocks)
from picking import BLACK, code, native_point, uncovered_point  # noqa: E402

# The share dialog on the first monitor (1920 x 1080), centred; the program's main window covers its top part.
SHARE_BUTTON = (1172, 428)
CANCEL_BUTTON = (750, 428)
MONITOR_ROWS = ((790, 590), (790, 640))  # the list, below the main window: a row a monitor, each chosen
SHARE_DISABLED = (144, 183, 231)  # until a monitor is chosen
PORTAL_BACKEND = "org.freedesktop.impl.portal.desktop.gnome"
REFUSAL_LINE = "huewick: the screen cast was refused; the magnifier shows black until it is switched on again"
# How every line about the magnifier's screen cast ending ends.
ENDED_LINE_END = "; the magnifier shows black until it is switched on again"
SILENCE_LINE = "huewick: the screen-cast portal did not answer; the magnifier shows black until it is switched on again"
PORTAL_DEADLINE_S = 5  # the program's for one portal request
PORTAL = "org.freedesktop.portal.Desktop"
ALL_CELLS = [(column, row) for column in range(SQUARE) for row in range(SQUARE)]


def share_dialog_shown(session):
    return session.screenshot().pixel(*SHARE_BUTTON) == SHARE_DISABLED


def wait_share_dialog(session):
    poll(lambda: share_dialog_shown(session), bool, "the share dialog")


def share(session):
    wait_share_dialog(session)
    for row in MONITOR_ROWS[:len(session.monitors)]:
        session.click(*row, over_x=False)
    poll(lambda: session.screenshot().pixel(*SHARE_BUTTON), lambda colour: colour != SHARE_DISABLED,
         "the Share button usable once the monitors are chosen")
    session.click(*SHARE_BUTTON, over_x=False)


def aim_at_native(session, app):
    session.mouse_move(*native_point(session, app), over_x=False)
    return ALL_CELLS


def casts(session):
    """The compositor's video streams: the harness's own for its input, and the portal's casts."""
    return sorted(node for node, (media_class, _) in pipewire_nodes(session).items()
                  if media_class == "Stream/Output/Video")


def refused_cast_is_said(session, app):
    """Cancelling the share dialog: one line says so, the blocks stay black, the window still toggles."""
    toggle_glasses(session, app, WIDENED_WIDTH)
    wait_share_dialog(session)
    session.click(*CANCEL_BUTTON, over_x=False)
    poll(app.output, lambda text: REFUSAL_LINE in text, "the refusal on standard error")
    aim_at_native(session, app)
    expect_equal(set(blocks(session, app, ALL_CELLS)), {BLACK}, "the blocks after the refusal")
    toggle_glasses(session, app, NORMAL_WIDTH)
    lines = [line for line in app.output().splitlines() if line.startswith("huewick:")]
    expect_equal(lines, [REFUSAL_LINE], "what the program said")


def magnifier_shows_each_native_window(session, app):
    """The blocks show the native window under the pointer on each monitor, which Xwayland does not see."""
    for colour, area in session.natives:
        session.mouse_move(*uncovered_point(area, app), over_x=False)
        wait_blocks(session, app, ALL_CELLS, lambda colours: set(colours) == {colour},
                    f"the magnifier's blocks {code(colour)} over the native window at {area.x}, {area.y}")


def magnifier_shows_native_colour(session, app):
    """Shared once, the magnifier shows the native windows on both monitors."""
    toggle_glasses(session, app, WIDENED_WIDTH)
    share(session)
    magnifier_shows_each_native_window(session, app)


def magnifier_off_ends_stream(session, app):
    """The consent kept: no dialog, both monitors cast again. Switching the magnifier off ends the cast (its
    PipeWire nodes go); switching it on again casts again."""
    before = casts(session)
    for _ in range(2):
        toggle_glasses(session, app, WIDENED_WIDTH)
        magnifier_shows_each_native_window(session, app)
        expect_equal(share_dialog_shown(session), False, "the share dialog with the consent kept")
        expect_equal(len(our_streams(session)), len(MONITORS), "the program's streams while the magnifier is on")
        toggle_glasses(session, app, NORMAL_WIDTH)
        poll(lambda: (our_streams(session), casts(session)), lambda seen: seen == ([], before),
             "the program's stream and the cast's node gone")


def picks_from_the_running_cast(session, app):
    """With the magnifier on, the picker's snapshot comes from the cast: exact on each monitor, and no
    Screenshot portal call made. Once the magnifier is off and its cast closed, the picker asks the portal
    again, as exact."""
    calls = ScreenshotCalls(session)
    try:
        toggle_glasses(session, app, WIDENED_WIDTH)
        magnifier_shows_each_native_window(session, app)
        for window in range(len(NATIVE_WINDOWS)):
            picks_native_colour(window, session, app)
        expect_equal(calls.made(), 0, "Screenshot portal calls with the magnifier on")
        toggle_glasses(session, app, NORMAL_WIDTH)
        poll(lambda: our_streams(session), lambda streams: streams == [], "the program's streams gone")
        picks_native_colour(len(NATIVE_WINDOWS) - 1, session, app)
        expect_equal(calls.made(), 1, "Screenshot portal calls once the cast has closed")
    finally:
        calls.stop()


def monitor_left_out_is_black(session, app):
    """Asked afresh (the consent forgotten) and given the first monitor only: the second shows black, said
    once; the first shows true pixels. The consent kept after it is for the first monitor alone."""
    os.remove(os.path.join(session.env()["HOME"], ".config", "huewick", "screencast-restore-token"))
    toggle_glasses(session, app, WIDENED_WIDTH)
    wait_share_dialog(session)
    session.click(*MONITOR_ROWS[0], over_x=False)
    poll(lambda: session.screenshot().pixel(*SHARE_BUTTON), lambda colour: colour != SHARE_DISABLED,
         "the Share button usable once the monitor is chosen")
    session.click(*SHARE_BUTTON, over_x=False)
    (first, first_area), (_, second_area) = session.natives
    session.mouse_move(*uncovered_point(first_area, app), over_x=False)
    wait_blocks(session, app, ALL_CELLS, lambda colours: set(colours) == {first}, "the first monitor's window")
    session.mouse_move(*uncovered_point(second_area, app), over_x=False)
    wait_blocks(session, app, ALL_CELLS, lambda colours: set(colours) == {BLACK}, "black on the second monitor")
    toggle_glasses(session, app, NORMAL_WIDTH)
    left_out = session.monitors[1]
    expect_equal([line for line in app.output().splitlines() if line.startswith("huewick:")],
                 [f"huewick: the screen cast shows no picture of the monitor at {left_out.x},{left_out.y}; the "
                  "magnifier shows black there"], "what the program said")


def portal_pid(session, name):
    return session.bus.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                            "GetConnectionUnixProcessID", "s", (name,), "u")[0]


def silent_portal_is_not_waited_for(session, app):
    """A portal that does not answer (stopped here): the program goes on answering the user and gives up
    after a few seconds with one line, casting nothing. Last, since this portal is slow to come back."""
    portal = portal_pid(session, PORTAL)
    os.kill(portal, signal.SIGSTOP)
    try:
        toggle_glasses(session, app, WIDENED_WIDTH)
        toggle_glasses(session, app, NORMAL_WIDTH)  # the window still answers meanwhile
        toggle_glasses(session, app, WIDENED_WIDTH)
        poll(app.output, lambda text: SILENCE_LINE in text, "the portal's silence said",
             deadline_s=2 * PORTAL_DEADLINE_S + 5)
        expect_equal(our_streams(session), [], "the program's streams")
        toggle_glasses(session, app, NORMAL_WIDTH)
    finally:
        os.kill(portal, signal.SIGCONT)


def ended_cast_reads_black(session, app):
    """The cast ends under the magnifier (the portal's backend dies and the compositor drops its cast): the
    blocks go black instead of showing the last frame as live, it is said once, and the magnifier still
    switches off and on. (Whether the portal then casts again is the portal's affair: here its restarted
    backend does not answer.)"""
    toggle_glasses(session, app, WIDENED_WIDTH)
    aim_at_native(session, app)
    wait_blocks(session, app, ALL_CELLS, shows_native, "the magnifier's blocks in the native colour")
    os.kill(portal_pid(session, PORTAL_BACKEND), signal.SIGTERM)
    wait_blocks(session, app, ALL_CELLS, lambda colours: set(colours) == {BLACK}, "black blocks after the end")
    poll(app.output, lambda text: ENDED_LINE_END in text, "the end said on standard error")
    toggle_glasses(session, app, NORMAL_WIDTH)
    toggle_glasses(session, app, WIDENED_WIDTH)
    toggle_glasses(session, app, NORMAL_WIDTH)
    ends = [line for line in app.output().splitlines() if line.endswith(ENDED_LINE_END)]
    expect_equal(len(ends), 1, f"lines about the end: {ends}")


SCENARIOS = {
    "refused_cast_is_said": refused_cast_is_said,
    "magnifier_shows_native_colour": magnifier_shows_native_colour,
    "magnifier_off_ends_stream": magnifier_off_ends_stream,
    "picks_from_the_running_cast": picks_from_the_running_cast,
    "monitor_left_out_is_black": monitor_left_out_is_black,
    "ended_cast_reads_black": ended_cast_reads_black,
    "silent_portal_is_not_waited_for": silent_portal_is_not_waited_for,
}

if __name__ == "__main__":
    def prepare(session):
        need_pw_dump(session)
        show_native_windows(session)

    wayland.run_session_scenarios(two_monitor_session, SCENARIOS, prepare)
