"""Valgrind's memcheck on our code: definite leaks whose memory our own code allocated.

  leak_check.py window WINDOW_TESTS   the window tests (the five windows on the headless backend)
  leak_check.py session HUEWICK       a scripted session of the real program on a private Xvfb: copy a code,
                                      pick a colour with the picker, run the magnifier, Exit

Leaks that the system's libraries make on their own account are suppressed (tests/valgrind.supp). A leak
left over counts as ours when the first frame below the allocator lies in our sources (app/, designer/,
picker/, rulers/, info/, toolkit/) or, without source information, in the program's own binary.
Prints valgrind's totals and each leak of ours with its stack; exits 1 if there is one.
"""

import os
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(HERE, "e2e"))
from harness import SCREEN_HEIGHT, SCREEN_WIDTH, App, Geometry, HarnessError, XServer, poll  # noqa: E402

OUR_SOURCES = tuple(
    os.path.join(ROOT, folder) + os.sep for folder in ("app", "designer", "picker", "rulers", "info", "toolkit")
)
ALLOCATORS = ("malloc", "calloc", "realloc", "operator new", "strdup", "memalign", "posix_memalign")
VALGRIND = (
    "valgrind",
    "--tool=memcheck",
    "--leak-check=full",
    "--show-leak-kinds=definite",
    "--errors-for-leak-kinds=definite",
    "--num-callers=40",
    # A child forked to run another program (libdbus, the clipboard) would write a report cut off at its exec.
    "--child-silent-after-fork=yes",
    f"--suppressions={os.path.join(HERE, 'valgrind.supp')}",
    "--xml=yes",
)
WINDOW_TESTS_TIMEOUT_S = 900
# Everything is some 20 to 50 times slower under memcheck.
SLOW_DEADLINE_S = 90.0
MAGNIFIER_SECONDS = 3.0

# Main window points (client coordinates).
BG_SWATCH = (335, 39)
PICKER_BUTTON = (337, 11)
GLASSES_BUTTON = (366, 11)
EXIT_BUTTON = (423, 11)
PICK_POINT = (300, 200)
MAGNIFIED_POINTS = ((900, 200), (950, 240), (1000, 280))
EXIT_STATUS = 1


def frames_of(error):
    return [
        {
            "fn": frame.findtext("fn", ""),
            "obj": frame.findtext("obj", ""),
            "dir": frame.findtext("dir", ""),
            "file": frame.findtext("file", ""),
            "line": frame.findtext("line", ""),
        }
        for frame in error.iter("frame")
    ]


def is_ours(frames, program):
    for frame in frames:
        if frame["fn"].startswith(ALLOCATORS):
            continue
        if frame["dir"]:
            return (frame["dir"] + os.sep).startswith(OUR_SOURCES)
        return os.path.realpath(frame["obj"]) == os.path.realpath(program)
    return False


def where(frame):
    place = f"{frame['file']}:{frame['line']}" if frame["file"] else frame["obj"]
    return f"{frame['fn'] or '???'} ({place})"


def read_report(folder, pid):
    """The report of the checked process itself; one missing or cut off is said as such. Reports of
    processes it forked (none, with --child-silent-after-fork) are not ours to read."""
    path = os.path.join(folder, f"memcheck.{pid}.xml")
    if not os.path.exists(path):
        raise AssertionError(f"valgrind wrote no report for the checked process {pid}")
    try:
        root = ElementTree.parse(path).getroot()
    except ElementTree.ParseError as error:
        raise AssertionError(f"the report of process {pid} is cut off ({error}): it did not end normally") from None
    if "FINISHED" not in (state.text for state in root.iterfind("status/state")):
        raise AssertionError(f"the report of process {pid} has no end: it did not end normally")
    return root


def report(folder, pid, program):
    """Prints the totals and our leaks in the process's report; returns how many leaks are ours."""
    roots = [read_report(folder, pid)]
    errors = [e for root in roots for e in root.iter("error")]
    leaks = [e for e in errors if e.findtext("kind") == "Leak_DefinitelyLost"]
    ours = [e for e in leaks if is_ours(frames_of(e), program)]
    suppressed = sum(
        int(pair.findtext("count", "0")) for root in roots for pair in root.iterfind("suppcounts/pair")
    )
    lost = sum(int(e.findtext("xwhat/leakedbytes", "0")) for e in leaks)
    print(f"definite leaks left after suppressions: {len(leaks)} ({lost} bytes); ours: {len(ours)}")
    print(f"suppressed leak records (system libraries): {suppressed}")
    for error in ours:
        print(error.findtext("xwhat/text", "").strip())
        for frame in frames_of(error):
            print(f"    {where(frame)}")
    return len(ours)


def check_window_tests(binary, xml_path):
    """Runs the window tests under valgrind; returns the id of the checked process."""
    with subprocess.Popen(
        [*VALGRIND, f"--xml-file={xml_path}", binary], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE
    ) as process:
        try:
            output, _ = process.communicate(timeout=WINDOW_TESTS_TIMEOUT_S)
        except subprocess.TimeoutExpired:
            process.kill()
            raise
    summary = [line for line in output.decode().splitlines() if line.startswith("[  ")]
    print("\n".join(summary[-2:]))
    if process.returncode != 0:
        raise AssertionError(f"the window tests failed under valgrind ({process.returncode})")
    return process.pid


def wait_window(server, app):
    def found():
        if app.process.poll() is not None:
            raise AssertionError(f"the program exited early: {app.output()}")
        out = server.run("xdotool", "search", "--onlyvisible", "--name", "^Huewick$", check=False).stdout
        return out.split()

    app.window = poll(found, bool, "the main window under valgrind", SLOW_DEADLINE_S)[0].decode()


def picker_covers_screen(server, app):
    """Whether a window besides the main one is shown over the whole screen, with the white swatch drawn."""
    others = server.visible_top_levels() - {app.window}
    if len(others) != 1:
        return False
    picker = App(server, [])
    picker.window = others.pop()
    shot = server.screenshot()
    covering = picker.geometry() == Geometry(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT)
    return covering and shot.pixel(0, 0) == (0, 0, 0) and shot.pixel(20, 20) == (255, 255, 255)


def drive_session(server, app):
    server.click(*app.screen_point(*BG_SWATCH))
    poll(server.clipboard, lambda text: text == "#000000", "the code on the clipboard", SLOW_DEADLINE_S)

    server.click(*app.screen_point(*PICKER_BUTTON))
    poll(lambda: picker_covers_screen(server, app), bool, "the picker over the screen", SLOW_DEADLINE_S)
    server.mouse_move(*PICK_POINT)
    server.mouse_down(1)
    server.mouse_up(1)
    poll(server.visible_top_levels, lambda ids: ids == {app.window}, "the picker gone", SLOW_DEADLINE_S)

    server.click(*app.screen_point(*GLASSES_BUTTON))
    app.wait_geometry(lambda g: g.width == 550, "the magnifier on")
    end = time.monotonic() + MAGNIFIER_SECONDS
    while time.monotonic() < end:
        for point in MAGNIFIED_POINTS:
            server.mouse_move(*point)
    server.click(*app.screen_point(*GLASSES_BUTTON))
    app.wait_geometry(lambda g: g.width == 456, "the magnifier off")

    server.click(*app.screen_point(*EXIT_BUTTON))
    status = app.wait_exit(SLOW_DEADLINE_S)
    if status != EXIT_STATUS:
        raise AssertionError(f"Exit ended the program with status {status}: {app.output()}")


def check_session(program, xml_path):
    """Runs the scripted session under valgrind; returns the id of the checked process."""
    argv = [*VALGRIND, f"--xml-file={xml_path}", program]
    # The server ends every process it started, the program too if the session fails.
    with XServer() as server:
        app = App(server, argv)
        app.process = server.spawn(argv)
        wait_window(server, app)
        drive_session(server, app)
    return app.process.pid


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("window", "session"):
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    mode, program = sys.argv[1:]
    with tempfile.TemporaryDirectory(prefix="huewick-leaks-") as folder:
        # Named by process, so the checked process's report is found by its id.
        xml_path = os.path.join(folder, "memcheck.%p.xml")
        try:
            pid = (check_window_tests if mode == "window" else check_session)(program, xml_path)
            ours = report(folder, pid, program)
        except (AssertionError, HarnessError, subprocess.TimeoutExpired) as error:
            print(f"FAIL leak check ({mode}): {error}", file=sys.stderr)
            sys.exit(1)
    print(f"{'FAIL' if ours else 'PASS'} leak check ({mode})")
    sys.exit(1 if ours else 0)


if __name__ == "__main__":
    main()
