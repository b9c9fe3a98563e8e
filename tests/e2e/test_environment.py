"""The program in a broken or bare environment: with no display it says so on one line and exits with
status 2; a colour code copied just before Exit, or before SIGTERM, SIGINT or SIGHUP ends the program, stays
on the clipboard when a clipboard manager runs (xfsettingsd, which takes the clipboard's content over by the
CLIPBOARD_MANAGER / SAVE_TARGETS protocol), and leaves with the program when none runs."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import COMMAND_TIMEOUT_S, HarnessError, XDisplay, concluded, expect_equal, poll, run_scenarios  # noqa: E402

NO_DISPLAY_STATUS = 2
NO_DISPLAY_LINE = "huewick: no display found (DISPLAY is not set); run it from a desktop session"
EXIT_STATUS = 1
SIGNALLED_STATUS = 128  # and the signal's number, as a shell reports a command a signal ended
END_SIGNALS = (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)
# Handing the clipboard over takes a round trip or two; a manager that never answers costs Qt 5 s.
EXIT_DEADLINE_S = 3.0

BG_SWATCH = (335, 39)  # BG11: a press copies the background colour's code
EXIT_BUTTON = (423, 11)  # SpeedButton9
START_CODE = "#000000"  # the background colour at start-up

CLIPBOARD_MANAGER = ("dbus-run-session", "xfsettingsd")
CLIPBOARD_MANAGER_PACKAGES = "dbus-daemon xfce4-settings"


def run_without_display(program, extra_env):
    """Starts the program with no usable display; returns (status, stdout, stderr)."""
    with tempfile.TemporaryDirectory(prefix="huewick-nodisplay-") as home:
        env = {"PATH": "/usr/local/bin:/usr/bin:/bin", "HOME": home, "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}
        env.update(extra_env)
        result = subprocess.run(
            [program], env=env, stdin=subprocess.DEVNULL, capture_output=True, timeout=COMMAND_TIMEOUT_S
        )
    return result.returncode, result.stdout.decode(errors="replace"), result.stderr.decode(errors="replace")


def unused_display():
    """A display name no X server answers on."""
    number = 900
    while os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
        number += 1
    return f":{number}"


def expect_one_line_and_status_2(program, extra_env, what, line=None):
    """The program exits 2 (Qt's abort would be 134) with one line about the display, `line` if given."""
    status, out, err = run_without_display(program, extra_env)
    lines = err.splitlines()
    said = len(lines) == 1 and ("display" in lines[0] if line is None else lines[0] == line)
    if status != NO_DISPLAY_STATUS or out or not said:
        raise AssertionError(
            f"{what}: expected status {NO_DISPLAY_STATUS} and one line about the display on stderr, "
            f"got status {status}, stdout {out!r}, stderr {err!r}"
        )


def no_display(program):
    # Qt's own platform choice is xcb here; naming it changes nothing. The windows need X, so a Wayland
    # display alone is none for them.
    for extra in (
        {},
        {"QT_QPA_PLATFORM": "xcb"},
        {"WAYLAND_DISPLAY": "wayland-0"},
        {"WAYLAND_DISPLAY": "wayland-0", "XDG_SESSION_TYPE": "wayland"},
        {"WAYLAND_DISPLAY": "wayland-0", "QT_QPA_PLATFORM": "xcb"},
    ):
        expect_one_line_and_status_2(program, extra, f"no DISPLAY, environment {extra}", NO_DISPLAY_LINE)


def unreachable_display(program):
    expect_one_line_and_status_2(program, {"DISPLAY": unused_display()}, "DISPLAY naming no X server")


def start_clipboard_manager(server):
    tools = [shutil.which(tool) for tool in CLIPBOARD_MANAGER]
    if None in tools:
        raise HarnessError(f"missing {' or '.join(CLIPBOARD_MANAGER)}; install: {CLIPBOARD_MANAGER_PACKAGES}")
    bus, settings = tools
    # Its own session bus for its settings store; no accessibility bus.
    server.spawn(["/usr/bin/env", "NO_AT_BRIDGE=1", bus, "--", settings, "--no-daemon", "--disable-wm-check"])
    display = XDisplay(server.display)
    try:
        poll(lambda: display.has_owner("CLIPBOARD_MANAGER"), bool, "the clipboard manager's selection taken")
    finally:
        display.close()


def copy_code(server, app):
    """Presses the background swatch and sees its code on the clipboard."""
    server.click(*app.screen_point(*BG_SWATCH))
    poll(server.clipboard, lambda text: text == START_CODE, f"{START_CODE} on the clipboard")


def copy_code_then_exit(server, app):
    """Copies a code, clicks Exit and waits for the end."""
    copy_code(server, app)
    server.click(*app.screen_point(*EXIT_BUTTON))
    expect_equal(app.wait_exit(EXIT_DEADLINE_S), EXIT_STATUS, "the exit status")


def clipboard_survives_exit_with_a_manager(server, app):
    start_clipboard_manager(server)
    copy_code_then_exit(server, app)
    expect_equal(server.clipboard(), START_CODE, "the clipboard after the program ended")


def clipboard_leaves_with_the_program_without_a_manager(server, app):
    copy_code_then_exit(server, app)
    expect_equal(server.clipboard(), None, "the clipboard after the program ended")


def clipboard_survives_the_signal_with_a_manager(number):
    """A scenario: the signal ends the program as Exit does, with its own status, and the code stays."""

    def scenario(server, app):
        start_clipboard_manager(server)
        copy_code(server, app)
        app.process.send_signal(number)
        expect_equal(app.wait_exit(EXIT_DEADLINE_S), SIGNALLED_STATUS + number, "the exit status")
        expect_equal(server.clipboard(), START_CODE, "the clipboard after the program ended")

    scenario.__name__ = f"clipboard_survives_{number.name.lower()}_with_a_manager"
    return scenario


WITHOUT_SERVER = {"no_display": no_display, "unreachable_display": unreachable_display}
WITH_SERVER = {
    scenario.__name__: scenario
    for scenario in (
        clipboard_survives_exit_with_a_manager,
        clipboard_leaves_with_the_program_without_a_manager,
        *(clipboard_survives_the_signal_with_a_manager(number) for number in END_SIGNALS),
    )
}


def run_without_server(program, name):
    concluded(name, lambda: WITHOUT_SERVER[name](program))


if __name__ == "__main__":
    args = sys.argv[1:]
    if args == ["--list"]:
        print("\n".join([*WITHOUT_SERVER, *WITH_SERVER]))
    elif len(args) == 2 and args[1] in WITHOUT_SERVER:
        run_without_server(*args)
    else:
        run_scenarios(WITH_SERVER)
