"""KWin's own screenshots for the installed program, with KWin checking who asks (headless KDE Plasma): the
installed menu entry names the program by its full path and asks for them, so `huewick --pick` of the
installed program opens on KWin's picture with the portal stopped, and Enter prints the colour; the built
program, which no entry names, is refused and waits for the portal in vain.

Usage: test_kde_entry.py PROGRAM TOOLS_DIR [SCENARIO], with HUEWICK_BUILD_DIR naming the build to install."""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import session as wayland  # noqa: E402
from harness import expect_equal  # noqa: E402
from picking import FAILED, NATIVE_COLOUR, PICKED, Pick, rgb_text, show_native_window  # noqa: E402
from test_gnome import UNANSWERED_LINE  # noqa: E402

INSTALL_TIMEOUT_S = 60
# Where the build is installed for the run, so that KWin finds its entry among its data folders.
PREFIX = tempfile.mkdtemp(prefix="huewick-kde-entry-") if sys.argv[1:] != ["--list"] else ""


def installed_program():
    return os.path.join(PREFIX, "bin", "huewick")


def installed_program_is_granted(session, program):
    """The portal stopped, the installed program's picker opens on KWin's screenshot, and Enter prints the
    colour under the pointer exactly."""
    with session.portal_paused(), Pick(session, installed_program(), "-f", "rgb") as pick:
        pick.wait_over_native_window()
        session.key("Return")
        expect_equal(pick.result(), (PICKED, rgb_text(NATIVE_COLOUR) + "\n", ""),
                     "the installed program's status, stdout and stderr")


def program_without_entry_is_refused(session, program):
    """The built program, which no entry names: KWin refuses it, and the stopped portal never answers."""
    with session.portal_paused(), Pick(session, program, "-f", "rgb") as pick:
        status, out, err = pick.result()
    expect_equal((status, out), (FAILED, ""), "the built program's status and stdout")
    if len(err.splitlines()) != 1 or not err.startswith(UNANSWERED_LINE + "; "):
        raise AssertionError(f"expected the unanswered screenshot on one line of stderr, got {err!r}")


SCENARIOS = {
    "installed_program_is_granted": installed_program_is_granted,
    "program_without_entry_is_refused": program_without_entry_is_refused,
}
for scenario in SCENARIOS.values():
    scenario.starts_program = True


def install():
    """Installs the build named by HUEWICK_BUILD_DIR under PREFIX."""
    build = os.environ.get("HUEWICK_BUILD_DIR", "")
    if not os.path.isfile(os.path.join(build, "cmake_install.cmake")):
        print(f"FAIL: HUEWICK_BUILD_DIR names no build to install: {build!r}", file=sys.stderr)
        sys.exit(2)
    cmake = shutil.which("cmake")
    installed = subprocess.run([cmake, "--install", build, "--prefix", PREFIX], stdin=subprocess.DEVNULL,
                               capture_output=True, text=True, timeout=INSTALL_TIMEOUT_S)
    if installed.returncode != 0:
        print(f"FAIL: installing the build failed:\n{installed.stdout}{installed.stderr}", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    try:
        if PREFIX:
            install()
        wayland.run_session_scenarios(
            lambda tools_dir: wayland.KdeSession(tools_dir, screenshot_checks=True,
                                                 data_dirs=[os.path.join(PREFIX, "share")]),
            SCENARIOS, show_native_window)
    finally:
        if PREFIX:
            shutil.rmtree(PREFIX, ignore_errors=True)
