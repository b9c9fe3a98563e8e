"""A monkey on the real program: seeded random input through the X server (presses and releases of all five
buttons, the wheel among them, drags, keys with Tab and the arrows, the toolbar's window toggles), in bursts.
After every burst the program must still run and answer: with stray windows and menus put away, a click on
the height toggle changes the main window's height. It may end only through Exit, with status 1, which the
run presses last.

HUEWICK_MONKEY_SEED picks the seed (by default a fixed one, so that the test command plays the same input each
time; "random" picks a new one, printed); HUEWICK_MONKEY_SECONDS the time spent on input (by default a short
run; set it higher for a long one, and run the script directly, outside ctest's time limit). A failure prints
the seed and the events since the last good check, and with HUEWICK_MONKEY_SCREENSHOT=FILE.png leaves a picture
of the screen there. The wheel's buttons are pressed and released at once, as a wheel's notch is; a hand holds
only the other three."""

import os
import random
import stat
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import SCREEN_HEIGHT, SCREEN_WIDTH, poll, run_scenarios, with_openbox  # noqa: E402

SEED_VARIABLE = "HUEWICK_MONKEY_SEED"
SECONDS_VARIABLE = "HUEWICK_MONKEY_SECONDS"
SCREENSHOT_VARIABLE = "HUEWICK_MONKEY_SCREENSHOT"  # where a failure leaves a picture of the screen
SHORT_RUN_S = 20.0
DEFAULT_SEED = 2  # the test command replays the same input each time; "random" explores
BURST_EVENTS = 24
ANSWER_DEADLINE_S = 4.0  # per try; a busy program gets three
ANSWER_TRIES = 3
EXIT_STATUS = 1

# Points of the main window's client area (see the other scripts).
HEIGHT_TOGGLE = (349, 11)  # SpeedButton2, "Get web color": 75 <-> 152 high
EXIT_BUTTON = (418, 2, 18, 18)  # SpeedButton9; the monkey keeps off it, the run ends by it
EXIT_POINT = (423, 11)
TEST_TEXT = (40, 40)
TOOLBAR_TOGGLES = {
    "glasses": (366, 11),
    "web colours": HEIGHT_TOGGLE,
    "picker": (337, 11),
    "vertical ruler": (303, 11),
    "horizontal ruler": (322, 11),
    "background": (123, 11),
    "foreground": (147, 11),
    "about": (408, 11),
}
INFO_WINDOW_NAME = "^Info$"
INFO_CLOSE = (152, 205)
MAIN_HOME = ((SCREEN_WIDTH - 456) // 2, 60)  # where a check puts the main window, clear of the rest
AWAY = (40, SCREEN_HEIGHT - 300)  # where a check puts another window that covers the toggle

KEYS = (
    "Tab", "shift+Tab", "Left", "Right", "Up", "Down", "shift+Left", "shift+Right", "ctrl+Left", "alt+Right",
    "Home", "End", "Prior", "Next", "Return", "space", "Escape", "BackSpace", "Delete", "ctrl+a", "ctrl+c",
    "ctrl+v", "a", "f", "7", "numbersign", "shift+f",
)
BUTTONS = (1, 2, 3, 4, 5)  # left, middle, right, wheel up, wheel down
# The buttons a hand can hold; a wheel's notch is a press and its release at once.
HELD_BUTTONS = (1, 2, 3)
# A button still held would keep the pointer grabbed for the window it was pressed on.
RELEASE_ALL = tuple(arg for b in HELD_BUTTONS for arg in ("mouseup", str(b)))


class QuietShellServer(harness.XServer):
    """An X server whose clients find a do-nothing xdg-open first on PATH, so that the Info window's links
    open nothing on this machine."""

    def __enter__(self):
        server = super().__enter__()
        self.stand_in_dir = os.path.join(self._dir, "bin")
        os.makedirs(self.stand_in_dir)
        script = os.path.join(self.stand_in_dir, "xdg-open")
        with open(script, "w") as out:
            out.write("#!/bin/sh\nexit 0\n")
        os.chmod(script, stat.S_IRWXU)
        return server

    def env(self):
        env = super().env()
        if getattr(self, "stand_in_dir", None):
            env["PATH"] = f"{self.stand_in_dir}:{env['PATH']}"
        return env


class Monkey:
    """Plays seeded random bursts at the program and keeps the events since the last good check."""

    def __init__(self, server, app, seed):
        self.server = server
        self.app = app
        self.seed = seed
        self.dice = random.Random(seed)
        self.events = []
        self.bursts = 0

    def fail(self, why):
        shot = os.environ.get(SCREENSHOT_VARIABLE)
        if shot:
            self.server.run("import", "-window", "root", shot, check=False)
        listing = "\n  ".join(self.events) or "(none)"
        raise AssertionError(
            f"monkey seed {self.seed} (set {SEED_VARIABLE}={self.seed} to replay), burst {self.bursts}: {why}\n"
            f"events since the last good check:\n  {listing}"
        )

    def alive(self):
        status = self.app.process.poll()
        if status is not None:
            self.fail(f"the program ended with status {status} without Exit")

    # Input.

    def xdotool(self, *args):
        self.server.run("xdotool", *args, check=False)

    def point(self):
        """A random screen point: mostly on the program's windows, sometimes anywhere; never on Exit."""
        while True:
            if self.dice.random() < 0.7:
                g = self.dice.choice(self.windows)
                x, y = g.x + self.dice.randrange(max(1, g.width)), g.y + self.dice.randrange(max(1, g.height))
            else:
                x, y = self.dice.randrange(SCREEN_WIDTH), self.dice.randrange(SCREEN_HEIGHT)
            if not self.on_exit(x, y):
                return min(max(x, 0), SCREEN_WIDTH - 1), min(max(y, 0), SCREEN_HEIGHT - 1)

    def on_exit(self, x, y):
        g = self.main
        left, top, width, height = EXIT_BUTTON
        # A margin, since the window may move under the pointer during the burst.
        return g.x + left - 40 <= x < g.x + left + width + 40 and g.y + top - 40 <= y < g.y + top + height + 40

    def play(self, what, *args):
        self.events.append(what)
        self.xdotool(*args)

    def event(self):
        kind = self.dice.choices(
            ("move", "click", "press", "release", "drag", "key", "toggle", "ctrl click", "test text"),
            weights=(14, 18, 6, 6, 10, 18, 10, 2, 6),
        )[0]
        if kind == "move":
            x, y = self.point()
            self.play(f"move to {x},{y}", "mousemove", str(x), str(y))
        elif kind == "click":
            x, y = self.point()
            b = self.dice.choice(BUTTONS)
            self.play(f"click {b} at {x},{y}", "mousemove", str(x), str(y), "click", str(b))
        elif kind in ("press", "release"):
            b = self.dice.choice(HELD_BUTTONS)
            command = "mousedown" if kind == "press" else "mouseup"
            self.play(f"{kind} {b} where the pointer is", command, str(b))
        elif kind == "drag":
            x, y = self.point()
            b = self.dice.choice((1, 1, 2, 3))
            args = ["mousemove", str(x), str(y), "mousedown", str(b)]
            path = [f"{x},{y}"]
            for _ in range(self.dice.randint(1, 5)):
                x += self.dice.randint(-80, 80)
                y += self.dice.randint(-60, 60)
                x, y = min(max(x, 0), SCREEN_WIDTH - 1), min(max(y, 0), SCREEN_HEIGHT - 1)
                args += ["mousemove", str(x), str(y)]
                path.append(f"{x},{y}")
            args += ["mouseup", str(b)]
            self.play(f"drag {b} through {' '.join(path)}", *args)
            # A drag may have moved the main window: Exit must stay out of reach.
            self.main = self.app.geometry()
            self.windows[0] = self.main
        elif kind == "key":
            key = self.dice.choice(KEYS)
            self.play(f"key {key}", "key", key)
        elif kind == "toggle":
            name, (x, y) = self.dice.choice(sorted(TOOLBAR_TOGGLES.items()))
            sx, sy = self.main.x + x, self.main.y + y
            self.play(f"toolbar {name} at {sx},{sy}", "mousemove", str(sx), str(sy), "click", "1")
        elif kind == "ctrl click":
            sx, sy = self.main.x + TEST_TEXT[0], self.main.y + TEST_TEXT[1]
            self.play(f"ctrl+click the test text at {sx},{sy}", "mousemove", str(sx), str(sy), "keydown", "ctrl",
                      "click", "1", "keyup", "ctrl")
        else:
            x = self.main.x + self.dice.randrange(2, 92)
            y = self.main.y + self.dice.randrange(2, 72)
            b = self.dice.choice((1, 2, 3))
            self.play(f"click {b} in the test text at {x},{y}", "mousemove", str(x), str(y), "click", str(b))

    def burst(self):
        self.bursts += 1
        self.main = self.app.geometry()
        self.windows = [self.main, *(g for _, g in self.other_windows())]
        for _ in range(BURST_EVENTS):
            self.event()
            self.alive()
        # Whatever is still held comes up, so that the check starts from a hand at rest.
        self.play("release every button", *RELEASE_ALL)

    # The check.

    def other_windows(self):
        """Ids and geometries of the program's other visible windows."""
        found = self.server.run(
            "xdotool", "search", "--onlyvisible", "--pid", str(self.app.process.pid), check=False
        ).stdout.split()
        windows = []
        for wid in found:
            if wid.decode() == self.app.window:
                continue
            probe = harness.App(self.server, argv=None)
            probe.window = wid.decode()
            try:
                windows.append((wid.decode(), probe.geometry()))
            except harness.HarnessError:
                continue  # gone meanwhile
        return windows

    def put_away(self):
        """Closes what keeps the toggle from the pointer: menus, dialogs, the picker, the Info window, and
        brings the main window home with nothing over its toggle."""
        self.xdotool(*RELEASE_ALL, "key", "Escape", "key", "Escape")
        if self.server.window_manager:
            # Openbox turns the wheel over the desktop into a change of desktop, away from the program's.
            self.xdotool("set_desktop", "0")
        info = self.server.run("xdotool", "search", "--onlyvisible", "--name", INFO_WINDOW_NAME, check=False)
        for wid in info.stdout.split():
            probe = harness.App(self.server, argv=None)
            probe.window = wid.decode()
            try:
                x, y = probe.screen_point(*INFO_CLOSE)
            except harness.HarnessError:
                continue
            self.xdotool("mousemove", str(x), str(y), "click", "1")
        self.xdotool("windowmove", self.app.window, str(MAIN_HOME[0]), str(MAIN_HOME[1]))
        toggle = (MAIN_HOME[0] + HEIGHT_TOGGLE[0], MAIN_HOME[1] + HEIGHT_TOGGLE[1])
        for wid, g in self.other_windows():
            covers = g.x <= toggle[0] < g.x + g.width and g.y <= toggle[1] < g.y + g.height
            if covers and (g.width, g.height) != (SCREEN_WIDTH, SCREEN_HEIGHT):
                self.xdotool("windowmove", wid, str(AWAY[0]), str(AWAY[1]))

    def answers(self):
        for attempt in range(ANSWER_TRIES):
            self.alive()
            self.put_away()
            before = self.app.geometry()
            x, y = before.x + HEIGHT_TOGGLE[0], before.y + HEIGHT_TOGGLE[1]
            self.xdotool("mousemove", str(x), str(y), "click", "1")
            try:
                poll(self.app.geometry, lambda g: g.height != before.height, "the height toggled",
                     deadline_s=ANSWER_DEADLINE_S)
                return
            except AssertionError:
                continue  # a picker or a menu may have taken the click
        self.alive()
        self.fail(f"the height toggle changed nothing in {ANSWER_TRIES} tries")

    def run(self, seconds):
        print(f"monkey seed {self.seed}, {seconds:g} s", flush=True)
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.burst()
            self.answers()
            self.events.clear()
        self.put_away()
        g = self.app.geometry()
        self.xdotool("mousemove", str(g.x + EXIT_POINT[0]), str(g.y + EXIT_POINT[1]), "click", "1")
        try:
            status = self.app.wait_exit()
        except AssertionError:
            self.fail("Exit did not end the program")
        if status != EXIT_STATUS:
            self.fail(f"Exit ended the program with status {status}, not {EXIT_STATUS}")
        print(f"monkey seed {self.seed}: {self.bursts} bursts, the program answered after each", flush=True)


def seed():
    text = os.environ.get(SEED_VARIABLE, "")
    if text == "random":
        return random.SystemRandom().randrange(2**32)
    return int(text) if text else DEFAULT_SEED


def seconds():
    text = os.environ.get(SECONDS_VARIABLE)
    return float(text) if text else SHORT_RUN_S


def monkey(server, app):
    Monkey(server, app, seed()).run(seconds())


# run_scenarios starts its servers from this name.
harness.XServer = QuietShellServer

if __name__ == "__main__":
    run_scenarios(with_openbox({"monkey": monkey}))
