"""The picker against a scripted Screenshot portal (fake_portal.py) on the test's session bus: the program on
Xvfb reads the screen as on a Wayland session (HUEWICK_SCREEN=wayland), so its snapshot is the portal's
picture. One table of what the portal answers and what the user must see; every row also checks that the
program said at most its one line, removed nothing but a regular picture file the portal wrote, did not hang,
asked the portal once per opening and opens the picker at the next asking, when the portal answers well."""

import json
import os
import select
import subprocess
import sys
import time
from dataclasses import dataclass
from typing import Callable, Optional

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fake_portal  # noqa: E402
import harness  # noqa: E402
from harness import HarnessError, expect_equal, poll, run_scenarios  # noqa: E402

BLACK = (0, 0, 0)
PICTURE_COLOUR = (0x3C, 0x8D, 0x2F)  # of the portal's pictures: no colour of the program's own
NEXT_COLOUR = (0x71, 0x2E, 0xA4)  # of the picture at the next opening
CWD_COLOUR = (0xD0, 0x60, 0x10)  # of the picture in the program's working folder, which must stay unread
PROBE = (300, 200)  # a screen point that the main window does not cover
SWATCH_OUTLINE = (0, 0)
SWATCH_INSIDE = (20, 20)
PICKER_BUTTON = (337, 11)  # SpeedButton3, "Get color from screen"
WEB_COLOUR_BUTTON = (349, 11)  # SpeedButton2: shows and hides the web palette
BG_SWATCH = (335, 39)  # BG11: a press copies the background colour's code
EXIT_BUTTON = (423, 11)  # SpeedButton9
COMPACT_HEIGHT, EXPANDED_HEIGHT = 75, 152
EXIT_STATUS = 1

SAYS_UNREADABLE = "huewick: the desktop's screenshot could not be read; the picker cannot open"
SAYS_NO_FILE = "huewick: the desktop's screenshot came without a file; the picker cannot open"
SAYS_NO_ANSWER = ("huewick: the desktop did not answer the request for a screenshot in time; "
                  "the picker cannot open")
QUICK_S = 3.0  # "at once" on a loaded two-core machine; a wait on a pipe would never end
GIVE_UP_S = 5.0  # how long the program waits for the portal; QUICK_S is less
GIVE_UP_DEADLINE_S = 12.0
LARGEST_PEAK_RSS_KB = 200 * 1024
FAKE_PORTAL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fake_portal.py")


def code(colour):
    return "#" + "".join(f"{channel:02X}" for channel in colour)


class PortalServer(harness.XServer):
    """The harness's Xvfb and session bus with the fake portal on that bus; the program reads the screen as on
    a Wayland session and runs in a working folder of its own."""

    def __enter__(self):
        super().__enter__()
        try:
            self.pictures = os.path.join(self._dir, "pictures")
            self.work = os.path.join(self._dir, "work")
            os.makedirs(self.pictures)
            os.makedirs(self.work)
            self._start_fake_portal()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def env(self):
        return {**super().env(), "HUEWICK_SCREEN": "wayland"}

    def spawn(self, argv):
        with open(self.log_path(os.path.basename(argv[0])), "ab") as log:
            process = harness._spawn(argv, self.env(), log, cwd=self.work)
        self._processes.append(process)
        return process

    def _start_fake_portal(self):
        with open(self.log_path("fake_portal"), "ab") as log:
            self._portal = subprocess.Popen(
                [sys.executable, FAKE_PORTAL, self.pictures], env=self.env(), stdin=subprocess.PIPE,
                stdout=subprocess.PIPE, stderr=log, start_new_session=True, preexec_fn=harness._die_with_parent)
        self._processes.append(self._portal)
        self._portal_line("ready", "its start")

    def portal(self, command):
        """The fake portal's one-line answer to `command`."""
        self._portal.stdin.write(command.encode() + b"\n")
        self._portal.stdin.flush()
        return self._portal_line(None, command)

    def _portal_line(self, expected, what):
        end = time.monotonic() + harness.DEADLINE_S
        line = b""
        while not line.endswith(b"\n"):
            left = end - time.monotonic()
            ready, _, _ = select.select([self._portal.stdout], [], [], max(left, 0))
            if not ready:
                raise HarnessError(f"the fake portal did not answer {what!r}: {self.log_text('fake_portal')}")
            chunk = os.read(self._portal.stdout.fileno(), 256)
            if not chunk:
                raise HarnessError(f"the fake portal ended at {what!r}: {self.log_text('fake_portal')}")
            line += chunk
        text = line.decode().strip()
        if expected is not None and text != expected:
            raise HarnessError(f"the fake portal answered {text!r} to {what!r}")
        return text

    def calls(self):
        return int(self.portal("calls"))

    def written(self):
        return json.loads(self.portal("written"))

    def pictures_left(self):
        return set(os.listdir(self.pictures))


def lines(app):
    return [line for line in app.output().splitlines() if line.startswith("huewick:")]


def pixels(server, *points):
    shot = server.screenshot()
    return tuple(shot.pixel(*point) for point in points)


def wait_picker_shows(server, colour):
    """The picker over the screen: its swatch's outline in the corner, the portal's picture elsewhere."""
    poll(lambda: pixels(server, SWATCH_OUTLINE, PROBE), lambda seen: seen == (BLACK, colour),
         f"the picker showing the portal's picture {code(colour)}")


def pick_at_probe(server, app, colour):
    """Points at the probe, sees its colour in the swatch, clicks and finds it in the main window."""
    server.mouse_move(*PROBE)
    poll(lambda: pixels(server, SWATCH_INSIDE), lambda seen: seen == (colour,), f"the swatch {code(colour)}")
    server.mouse_down(1)
    server.mouse_up(1)
    poll(lambda: server.visible_top_levels(), lambda shown: shown == {app.window}, "the picker closed")
    expect_equal(background_code(server, app), code(colour), "the background after the pick")


def background_code(server, app):
    server.mouse_move(*app.screen_point(*BG_SWATCH))
    server.mouse_down(1)
    text = poll(server.clipboard, lambda t: t is not None, "the background colour's code on the clipboard")
    server.mouse_up(1)
    return text


def toggle_palette(server, app, deadline_s=QUICK_S):
    """Shows or hides the web palette: the main window answers."""
    wanted = EXPANDED_HEIGHT if app.geometry().height == COMPACT_HEIGHT else COMPACT_HEIGHT
    server.click(*app.screen_point(*WEB_COLOUR_BUTTON))
    poll(app.geometry, lambda g: g.height == wanted, f"the main window {wanted} high", deadline_s)


def press_picker_button(server, app):
    server.click(*app.screen_point(*PICKER_BUTTON))


# What the user does while the portal has not answered.

def answers_meanwhile(server, app):
    """The main window answers while the program waits for the portal."""
    toggle_palette(server, app)
    toggle_palette(server, app)
    expect_equal(lines(app), [], "lines said while the portal had not answered")


def activates_twice_meanwhile(server, app):
    """A second press on the picker button, and the picker and the main window activated in turn; the
    palette's toggle then shows that all of it has been handled, all before the portal answers."""
    poll(server.calls, lambda n: n == 1, "the Screenshot call")
    press_picker_button(server, app)
    for window in sorted(server.visible_top_levels() - {app.window}) + [app.window]:
        server.run("xdotool", "windowfocus", window)
    for window in sorted(server.visible_top_levels() - {app.window}):
        server.run("xdotool", "windowfocus", window)
    answers_meanwhile(server, app)
    expect_equal(server.calls(), 1, "Screenshot calls while the portal had not answered")
    expect_equal(server.portal("respond"), "1", "held answers sent")


def write_picture_in_working_folder(server):
    with open(os.path.join(server.work, "rel.png"), "wb") as out:
        out.write(fake_portal.solid_png(CWD_COLOUR))


def working_folder_untouched(server, app):
    with open(os.path.join(server.work, "rel.png"), "rb") as picture:
        expect_equal(picture.read() == fake_portal.solid_png(CWD_COLOUR), True, "rel.png left as it was")


def memory_stayed_small(server, app):
    with open(f"/proc/{app.process.pid}/status") as status:
        fields = dict(line.split(":", 1) for line in status if ":" in line)
    peak_kb = int(fields["VmHWM"].split()[0])
    if peak_kb > LARGEST_PEAK_RSS_KB:
        raise AssertionError(f"the program's peak memory grew to {peak_kb} kB")


@dataclass(frozen=True)
class Row:
    mode: str  # what the fake portal does (fake_portal.MODES)
    line: Optional[str]  # the one line the user is told; None: the picker opens with the portal's picture
    removes: bool = False  # whether the picture file it wrote is gone after (always where the picker opens)
    deadline_s: float = QUICK_S  # within which the picker opens or the line is said
    not_before_s: float = 0.0  # before which the line must not come
    before: Optional[Callable] = None  # (server) before the opening
    meanwhile: Optional[Callable] = None  # (server, app) while the portal has not answered
    after: Optional[Callable] = None  # (server, app) once the opening is over


ROWS = {
    "good_picture": Row("picture", None),
    "decompression_bomb": Row("bomb", SAYS_UNREADABLE, removes=True, after=memory_stayed_small),
    "fifo_as_file": Row("fifo", SAYS_UNREADABLE, after=lambda server, app: toggle_palette(server, app)),
    "relative_uri": Row("relative", SAYS_NO_FILE, before=write_picture_in_working_folder,
                        after=working_folder_untouched),
    "localhost_uri": Row("localhost", None),
    "other_host_uri": Row("otherhost", SAYS_NO_FILE),
    "symlink_as_file": Row("symlink", SAYS_UNREADABLE),
    "two_activations_while_asking": Row("held", None, meanwhile=activates_twice_meanwhile),
    "spoofed_response_first": Row("spoofed", None),
    "no_answer": Row("silent", SAYS_NO_ANSWER, deadline_s=GIVE_UP_DEADLINE_S, not_before_s=GIVE_UP_S - 0.5,
                     meanwhile=answers_meanwhile),
}


def answered_well(row):
    return row.line is None


def run_row(row, server, app):
    written = server.written()
    server.portal(f"colour {code(PICTURE_COLOUR)[1:]}")
    server.portal(f"mode {row.mode}")
    if row.before:
        row.before(server)
    asked = time.monotonic()
    press_picker_button(server, app)
    if row.meanwhile:
        row.meanwhile(server, app)
    if answered_well(row):
        poll(lambda: pixels(server, SWATCH_OUTLINE, PROBE), lambda seen: seen == (BLACK, PICTURE_COLOUR),
             f"the picker showing the portal's picture {code(PICTURE_COLOUR)}", row.deadline_s)
        pick_at_probe(server, app, PICTURE_COLOUR)
        expect_equal(lines(app), [], "lines said")
    else:
        poll(lambda: lines(app), lambda said: said != [], f"the line {row.line!r}", row.deadline_s)
        if time.monotonic() - asked < row.not_before_s:
            raise AssertionError(f"the line came sooner than {row.not_before_s:g} s")
        expect_equal(lines(app), [row.line], "lines said")
        # The line is said as the picker closes; the X server unmaps its window a moment later.
        poll(server.visible_top_levels, lambda shown: shown == {app.window},
             "the program's windows: the picker closed again")
    if row.after:
        row.after(server, app)
    expect_equal(server.calls(), 1, "Screenshot calls for one opening")
    written, used = expect_files_kept(server, written, set(), answered_well(row) or row.removes)

    # The next opening, the portal answering well.
    said = lines(app)
    server.portal(f"colour {code(NEXT_COLOUR)[1:]}")
    server.portal("mode picture")
    press_picker_button(server, app)
    wait_picker_shows(server, NEXT_COLOUR)
    pick_at_probe(server, app, NEXT_COLOUR)
    expect_equal(lines(app), said, "lines said, after the next opening")
    expect_equal(server.calls(), 2, "Screenshot calls after the next opening")
    expect_files_kept(server, written, used, True)


def expect_files_kept(server, before, used, removes):
    """Of what the portal has written, the pictures used are gone (when `removes`, this opening's: the last
    regular file it wrote for it) and nothing else is: no file of a refused answer or a spoofed one, no link,
    no link's target, no pipe. Returns what the portal has written by now, and the pictures used."""
    written = server.written()
    if removes:
        files = [name for name in written if name not in before and written[name] == "file"]
        used = used | set(files[-1:])
    expect_equal(set(written) - server.pictures_left(), used, f"the portal's files gone (it wrote {written})")
    return written, used


def exit_while_asking(server, app):
    """Exit pressed while the portal has not answered: the program ends at once, saying nothing."""
    server.portal("mode silent")
    press_picker_button(server, app)
    poll(server.calls, lambda n: n == 1, "the Screenshot call")
    server.click(*app.screen_point(*EXIT_BUTTON))
    # Sooner than the program would give up on the portal.
    expect_equal(app.wait_exit(QUICK_S), EXIT_STATUS, "the exit status after Exit")
    expect_equal(lines(app), [], "lines said")


SCENARIOS = {
    **{name: (lambda row: lambda server, app: run_row(row, server, app))(row) for name, row in ROWS.items()},
    "exit_while_asking": exit_while_asking,
}

if __name__ == "__main__":
    run_scenarios(SCENARIOS, server_class=PortalServer)
