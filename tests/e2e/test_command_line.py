"""The command line as a person or a script meets it: --help and --version answer with no display, a line that
cannot be read exits 1 with the reason and the usage on standard error, --pick opens only the picker and prints
the colour clicked or keyed in the format asked (exit 0), Escape or a right click prints nothing (exit 2), with
a window manager and without, no snapshot says why on one line (exit 1), -a leaves the colour on the clipboard
after the exit when a clipboard manager runs, and --bg / --fg start the main window with those colours."""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import (  # noqa: E402
    COMMAND_TIMEOUT_S,
    MAIN_WINDOW_NAME,
    OPENBOX_SUFFIX,
    SCREEN_HEIGHT,
    SCREEN_WIDTH,
    App,
    HarnessError,
    XServer,
    expect_equal,
    poll,
    program_argv,
    show_desktop_picture,
    with_openbox,
)
from test_environment import start_clipboard_manager  # noqa: E402
from test_main_window import BG_SWATCH, FG_SWATCH, inside  # noqa: E402
from test_picker import BLACK, SWATCH_INSIDE, WHITE, swatch  # noqa: E402

RED = (255, 0, 0)
PICK_POINT = (960, 540)
# The module's own rounding of red (tests/unit/colour_formats_test.cpp).
RED_OKLCH = "oklch(0.628 0.2577 29.23)"
VERSION = os.environ.get("HUEWICK_EXPECTED_VERSION", "")

PICKED, FAILED, CANCELLED = 0, 1, 2


def run_without_display(program, *args):
    """Runs the program with no display at all (a Windows build, which Wine cannot start without one, on a
    server of its own); returns (status, stdout, stderr)."""
    if program.endswith(".exe"):
        with XServer() as server:
            return Run(server, program, *args).result()
    with tempfile.TemporaryDirectory(prefix="huewick-cli-") as home:
        env = {"PATH": "/usr/local/bin:/usr/bin:/bin", "HOME": home, "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}
        result = subprocess.run(
            [*program_argv(program), *args],
            env=env,
            stdin=subprocess.DEVNULL,
            capture_output=True,
            timeout=COMMAND_TIMEOUT_S,
        )
    return result.returncode, result.stdout.decode(errors="replace"), result.stderr.decode(errors="replace")


def version(program):
    if not VERSION:
        raise HarnessError("HUEWICK_EXPECTED_VERSION is not set (tests/e2e/CMakeLists.txt sets it)")
    expect_equal(run_without_display(program, "--version"), (0, f"huewick {VERSION}\n", ""), "--version")


def help_text(program):
    status, out, err = run_without_display(program, "--help")
    expect_equal((status, err), (0, ""), "--help's status and standard error")
    if not out.startswith("usage: huewick") or "--pick" not in out:
        raise AssertionError(f"--help printed no usage: {out!r}")


def usage_errors(program):
    for args, reason in (
        (["--bogus"], "unknown option --bogus"),
        (["--pick", "-f", "cmyk"], "unknown format cmyk"),
        (["--bg", "nocolour"], "--bg nocolour: "),
    ):
        status, out, err = run_without_display(program, *args)
        lines = err.splitlines()
        what = f"huewick {' '.join(args)}"
        expect_equal((status, out), (FAILED, ""), f"{what}: status and standard output")
        if len(lines) < 2 or not lines[0].startswith(f"huewick: {reason}") or not lines[1].startswith("usage: huewick"):
            raise AssertionError(f"{what}: expected the reason and then the usage on standard error, got {err!r}")
        if not lines[0].endswith("; nothing was started"):
            raise AssertionError(f"{what}: the reason's line does not say what still works: {lines[0]!r}")


class Run:
    """The program with `args` on a server, its standard output and error kept apart."""

    def __init__(self, server, program, *args, extra_env=None):
        self.process, self._out, self._err = server.spawn_apart([*program_argv(program), *args], extra_env)

    def wait_exit(self):
        return poll(self.process.poll, lambda status: status is not None, "the program to exit")

    def result(self):
        """(status, stdout, stderr) once the program has ended; a Windows build's CR LF line ends as LF."""
        status = self.wait_exit()
        with open(self._out, "rb") as out, open(self._err, "rb") as err:
            return status, text(out.read()), text(err.read())


def text(output):
    return output.decode(errors="replace").replace("\r\n", "\n")


class Pick(Run):
    """`huewick --pick ...` on a server."""

    def __init__(self, server, program, *args, extra_env=None):
        super().__init__(server, program, "--pick", *args, extra_env=extra_env)


def paint_red(server):
    row = bytes(RED) * SCREEN_WIDTH
    show_desktop_picture(
        server, (row for _ in range(SCREEN_HEIGHT)), {PICK_POINT: RED, SWATCH_INSIDE: RED}, "the desktop red"
    )


def wait_picker(server, pick):
    """Waits for the picker's swatch over the screen's corner; then puts the pointer on red."""
    poll(
        lambda: (pick.process.poll(), swatch(server)),
        # White until the pointer first moves; where the window system reports a move as the picker
        # shows (Wine does), already the red under the pointer.
        lambda seen: seen[0] is not None or seen[1] in ((BLACK, WHITE), (BLACK, RED)),
        "the picker's swatch in the screen's corner",
    )
    if pick.process.poll() is not None:
        raise AssertionError(f"the picker ended before it showed: {pick.result()!r}")
    server.mouse_move(*PICK_POINT)
    poll(lambda: swatch(server), lambda seen: seen == (BLACK, RED), "the swatch red under the pointer")


def expect_no_main_window(server):
    found = server.run("xdotool", "search", "--onlyvisible", "--name", MAIN_WINDOW_NAME, check=False).stdout.split()
    expect_equal(found, [], "visible main windows under --pick")


def click_prints_oklch(server, program):
    paint_red(server)
    pick = Pick(server, program, "-f", "oklch")
    wait_picker(server, pick)
    expect_no_main_window(server)
    server.mouse_down(1)
    server.mouse_up(1)
    expect_equal(pick.result(), (PICKED, RED_OKLCH + "\n", ""), "the pick's status, stdout and stderr")


def enter_prints_lower_hex_without_newline(server, program):
    paint_red(server)
    pick = Pick(server, program, "-l", "--no-newline")
    wait_picker(server, pick)
    server.run("xdotool", "key", "Return")
    expect_equal(pick.result(), (PICKED, "#ff0000", ""), "the pick's status, stdout and stderr")


def escape_and_right_click_cancel(server, program):
    paint_red(server)
    for what, cancel in (
        ("Escape", lambda: server.run("xdotool", "key", "Escape")),
        ("a right click", lambda: (server.mouse_down(3), server.mouse_up(3))),
    ):
        pick = Pick(server, program)
        wait_picker(server, pick)
        cancel()
        expect_equal(pick.result(), (CANCELLED, "", ""), f"status, stdout and stderr after {what}")


def no_snapshot_says_why(server, program):
    # No portal answers on the test's private session bus, so the portal gives no snapshot.
    status, out, err = Pick(server, program, extra_env={"HUEWICK_SCREEN": "portal"}).result()
    lines = err.splitlines()
    expect_equal((status, out), (FAILED, ""), "status and stdout without a snapshot")
    if len(lines) != 1 or not lines[0].startswith("huewick: ") or "picker cannot open" not in lines[0]:
        raise AssertionError(f"expected one line saying why on stderr, got {err!r}")


def copy_survives_exit(server, program):
    start_clipboard_manager(server)
    paint_red(server)
    pick = Pick(server, program, "-a", "-f", "rgb")
    wait_picker(server, pick)
    server.mouse_down(1)
    server.mouse_up(1)
    expect_equal(pick.result(), (PICKED, "rgb(255 0 0)\n", ""), "the pick's status, stdout and stderr")
    expect_equal(server.clipboard(), "rgb(255 0 0)", "the clipboard after the program ended")


def start_colours(server, program):
    with App(server, [*program_argv(program), "--bg", "rebeccapurple", "--fg", "#FFCC00"]) as app:
        for name, swatch_at, colour in (("BG", BG_SWATCH, (0x66, 0x33, 0x99)), ("FG", FG_SWATCH, (0xFF, 0xCC, 0x00))):
            x, y = app.screen_point(*swatch_at)
            _, _, width, height = inside(swatch_at)
            poll(
                lambda: server.screenshot().colours(x + 1, y + 1, width, height),
                lambda seen: seen == {colour},
                f"the {name} swatch {colour}",
            )


WITHOUT_SERVER = {"version": version, "help": help_text, "usage_errors": usage_errors}
# The picks once more under a window manager, which takes the picker for a full-screen window of its own.
WITH_SERVER = with_openbox(
    {
        run.__name__: run
        for run in (
            click_prints_oklch,
            enter_prints_lower_hex_without_newline,
            escape_and_right_click_cancel,
            no_snapshot_says_why,
            copy_survives_exit,
            start_colours,
        )
    },
    ("click_prints_oklch", "enter_prints_lower_hex_without_newline", "escape_and_right_click_cancel"),
)


def main():
    args = sys.argv[1:]
    if args == ["--list"]:
        print("\n".join([*WITHOUT_SERVER, *WITH_SERVER]))
        sys.exit(0)
    scenarios = {**WITHOUT_SERVER, **WITH_SERVER}
    if len(args) != 2 or args[1] not in scenarios:
        print(f"usage: {sys.argv[0]} PROGRAM ({' | '.join(scenarios)}) | --list", file=sys.stderr)
        sys.exit(2)
    program, name = args

    def run():
        if name in WITHOUT_SERVER:
            WITHOUT_SERVER[name](program)
        else:
            managed = name.endswith(OPENBOX_SUFFIX)
            with XServer(managed) as server:
                if program.endswith(".exe"):
                    harness.set_up_wine_display(server, managed)
                WITH_SERVER[name](server, program)

    harness.concluded(name, run)


if __name__ == "__main__":
    main()
