"""Runs a program on a private X server and drives it as a person would.

Each XServer is its own Xvfb (1920 x 1080 x 24 at 96 dpi, on a display number it picks itself), so tests
run in parallel. Programs get a clean environment: C.UTF-8 locale, UTC, a temporary home, a private session
bus, a fixed set of fonts and the xcb platform. Input goes through xdotool, the screen is read with
ImageMagick's import and the clipboard with xclip.
Every wait is bounded polling; every process started here is ended on the way out, also when a test fails, and
dies with the harness if the harness itself is killed.
"""

import ctypes
import ctypes.util
import os
import select
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback
from dataclasses import dataclass

SCREEN_WIDTH = 1920
SCREEN_HEIGHT = 1080
SCREEN_DEPTH = 24
SCREEN_DPI = 96
DEADLINE_S = 10.0
POLL_STEP_S = 0.02
COMMAND_TIMEOUT_S = 10.0
CLIPBOARD_READ_TIMEOUT_S = 2.0
STOP_GRACE_S = 2.0
MAIN_WINDOW_NAME = "^Huewick$"
OPENBOX_SUFFIX = "_openbox"  # a scenario run with the window manager

PACKAGE_OF_TOOL = {
    "Xvfb": "xvfb",
    "xdpyinfo": "x11-utils",
    "xwininfo": "x11-utils",
    "xprop": "x11-utils",
    "xdotool": "xdotool",
    "import": "imagemagick",
    "xclip": "xclip",
    "openbox": "openbox",
    "dbus-daemon": "dbus-daemon",
    "xrandr": "x11-xserver-utils",
    "wine": "wine",
}
SERVER_TOOLS = ("Xvfb", "dbus-daemon", "xdpyinfo", "xwininfo", "xdotool", "import", "xclip")
WINDOW_MANAGER_TOOLS = ("openbox",)

# The system font folders of the font packages; fonts-wine's folder is not one, the program loads its
# files itself.
FONT_DIRS = ("/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/dejavu")
REQUIRED_FONT_DIRS = ("/usr/share/wine/fonts", *FONT_DIRS)
FONT_PACKAGES = "fonts-wine fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra"
# Debian's default rules, named one by one so that the machine's own font settings never apply.
FONT_RULES = tuple(
    f"/usr/share/fontconfig/conf.avail/{name}.conf"
    for name in (
        "10-hinting-slight",
        "10-scale-bitmap-fonts",
        "10-yes-antialias",
        "11-lcdfilter-default",
        "30-metric-aliases",
        "45-generic",
        "45-latin",
        "49-sansserif",
        "60-generic",
        "60-latin",
        "70-no-bitmaps",
        "90-synthetic",
    )
)
FONT_PACKAGES = "fonts-wine fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra"

# A Windows build (PROGRAM ending in .exe) runs under Wine in this prefix, which the Windows tier makes
# and keeps a `wineserver -p` running for.
WINE_PREFIX_VARIABLE = "HUEWICK_WINEPREFIX"
WINE_START_ATTEMPTS = 3
WINE_COULD_NOT_START = "Application could not be started"
WINE_START_TIMEOUT_S = 30.0  # the first Wine process of a wineserver starts Wine's own desktop first

PR_SET_PDEATHSIG = 1
_LIBC = ctypes.CDLL(None, use_errno=True)


class HarnessError(Exception):
    """The test environment is incomplete or broken (as opposed to the program misbehaving)."""


def find_tools(names):
    """Returns {name: absolute path} for the tools, or raises HarnessError naming the packages to install."""
    paths = {name: shutil.which(name) for name in names}
    missing = sorted(name for name, path in paths.items() if path is None)
    if missing:
        packages = sorted({PACKAGE_OF_TOOL[name] for name in missing})
        raise HarnessError(
            f"missing tools: {', '.join(missing)}; install the Debian packages: {' '.join(packages)}"
        )
    return paths


def poll(probe, accept, what, deadline_s=DEADLINE_S):
    """Returns probe() once accept() holds for it; on time-out fails naming `what` and the last value."""
    end = time.monotonic() + deadline_s
    while True:
        value = probe()
        if accept(value):
            return value
        if time.monotonic() >= end:
            raise AssertionError(f"timed out after {deadline_s:g} s waiting for {what}; last seen: {value!r}")
        time.sleep(POLL_STEP_S)


def window_info(server, window, *args):
    """xwininfo's report on `window` (an id), or None where the window has gone since it was listed."""
    result = server.run("xwininfo", "-id", str(window), *args, check=False)
    return result.stdout.decode() if result.returncode == 0 else None


def _die_with_parent():
    # Runs in the child between fork and exec: a killed harness must not leave X servers behind.
    _LIBC.prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def _spawn(argv, env, log, pass_fds=(), cwd=None):
    return subprocess.Popen(
        argv,
        env=env,
        cwd=cwd,
        stdin=subprocess.DEVNULL,
        stdout=log,
        stderr=subprocess.STDOUT,
        pass_fds=pass_fds,
        start_new_session=True,
        preexec_fn=_die_with_parent,
    )


def _stop(process):
    """Ends the process and its process group: politely first, then by force."""
    if process.poll() is not None:
        return
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            pass
        try:
            process.wait(timeout=STOP_GRACE_S)
            return
        except subprocess.TimeoutExpired:
            continue


@dataclass(frozen=True)
class Geometry:
    x: int
    y: int
    width: int
    height: int


class Screenshot:
    """A binary PPM (P6) image held in memory."""

    def __init__(self, ppm):
        fields, offset = _ppm_header(ppm)
        magic, width, height, maxval = fields
        if magic != b"P6" or int(maxval) != 255:
            raise HarnessError(f"expected an 8-bit binary PPM, got {magic!r} with maxval {maxval!r}")
        self.width = int(width)
        self.height = int(height)
        self._pixels = ppm[offset : offset + 3 * self.width * self.height]
        if len(self._pixels) != 3 * self.width * self.height:
            raise HarnessError("screenshot is shorter than its header says")

    def pixel(self, x, y):
        """(r, g, b) of the screen pixel at x, y."""
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise IndexError(f"pixel {x}, {y} is outside the {self.width} x {self.height} screenshot")
        i = 3 * (y * self.width + x)
        return tuple(self._pixels[i : i + 3])

    def pixels(self, x, y, width, height):
        """The (r, g, b) of the rectangle with top-left x, y, row by row."""
        return tuple(self.pixel(x + dx, y + dy) for dy in range(height) for dx in range(width))

    def colours(self, x, y, width, height):
        """The set of distinct (r, g, b) in the rectangle with top-left x, y."""
        return {self.pixel(x + dx, y + dy) for dy in range(height) for dx in range(width)}


def _ppm_header(data):
    """Splits the four header fields off a PPM; returns them and the offset of the first pixel byte."""
    fields = []
    i = 0
    while len(fields) < 4:
        while i < len(data) and data[i : i + 1].isspace():
            i += 1
        if data[i : i + 1] == b"#":
            i = data.index(b"\n", i) + 1
            continue
        start = i
        while i < len(data) and not data[i : i + 1].isspace():
            i += 1
        if start == i:
            raise HarnessError("screenshot is not a PPM image")
        fields.append(data[start:i])
    return fields, i + 1  # exactly one whitespace byte ends the header


class XServer:
    """A private Xvfb, optionally with the openbox window manager; input, screen and clipboard on it."""

    # The screen's size, and tools besides the usual ones; a subclass may change them.
    width = SCREEN_WIDTH
    height = SCREEN_HEIGHT
    extra_tools = ()

    def __init__(self, window_manager=False):
        self._window_manager = window_manager
        self._processes = []
        self._dir = None
        self.display = None
        self.session_bus = None

    def __enter__(self):
        tools = SERVER_TOOLS + (WINDOW_MANAGER_TOOLS if self._window_manager else ()) + self.extra_tools
        self._tools = find_tools(tools)
        missing_fonts = [d for d in REQUIRED_FONT_DIRS if not os.path.isdir(d)]
        if missing_fonts:
            raise HarnessError(f"missing fonts {missing_fonts}; install the Debian packages: {FONT_PACKAGES}")
        self._dir = tempfile.mkdtemp(prefix="huewick-e2e-")
        try:
            self._make_home()
            self._start_session_bus()
            self._start_xvfb()
            if self._window_manager:
                self._start_window_manager()
            # Far from the centred main window, so no hover state or tooltip shows before a test moves it.
            self.mouse_move(self.width - 1, self.height - 1)
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        for process in reversed(self._processes):
            _stop(process)
        self._processes.clear()
        if self.display:
            _wait_for_wine_desktop_end(self.display)
        if self._dir:
            shutil.rmtree(self._dir, ignore_errors=True)
            self._dir = None
        return False

    @property
    def window_manager(self):
        """Whether a window manager runs on this display."""
        return self._window_manager

    def env(self):
        """A clean environment for a client of this display, independent of the caller's."""
        home = os.path.join(self._dir, "home")
        return {
            "PATH": "/usr/local/bin:/usr/bin:/bin",
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_RUNTIME_DIR": os.path.join(self._dir, "runtime"),
            "DISPLAY": self.display,
            "DBUS_SESSION_BUS_ADDRESS": self.session_bus,
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "TZ": "UTC",
            "FONTCONFIG_FILE": os.path.join(self._dir, "fonts.conf"),
            "QT_QPA_PLATFORM": "xcb",
            "QT_FONT_DPI": str(SCREEN_DPI),
            "QT_ENABLE_HIGHDPI_SCALING": "0",
            **_wine_env(),
        }

    def log_path(self, name):
        """Where the output of the clients started from the program `name` goes."""
        return os.path.join(self._dir, f"{name}.log")

    def client_env(self):
        """The environment spawn_apart starts a client in."""
        return self.env()

    def spawn(self, argv):
        """Starts a client of this display; it is ended when the server is."""
        with open(self.log_path(os.path.basename(argv[0])), "ab") as log:
            process = _spawn(argv, self.env(), log)
        self._processes.append(process)
        return process

    def spawn_apart(self, argv, extra_env=None):
        """Starts a client of this display with its standard output and error each in a file of its own;
        returns the process and the two files' paths. It is ended when the server is."""
        name = os.path.basename(argv[0])
        out_path, err_path = (os.path.join(self._dir, f"{name}.{stream}") for stream in ("stdout", "stderr"))
        with open(out_path, "wb") as out, open(err_path, "wb") as err:
            process = subprocess.Popen(
                argv,
                env={**self.client_env(), **(extra_env or {})},
                stdin=subprocess.DEVNULL,
                stdout=out,
                stderr=err,
                start_new_session=True,
                preexec_fn=_die_with_parent,
            )
        self._processes.append(process)
        return process, out_path, err_path

    def run(self, tool, *args, timeout=COMMAND_TIMEOUT_S, check=True):
        """Runs one of the X tools against this display; returns the completed process, output in bytes."""
        result = subprocess.run(
            [self._tools[tool], *args],
            env=self.env(),
            stdin=subprocess.DEVNULL,
            capture_output=True,
            timeout=timeout,
        )
        if check and result.returncode != 0:
            command = " ".join((tool, *args))
            raise HarnessError(f"{command} failed ({result.returncode}): {result.stderr.decode()}")
        return result

    # Input. Effects arrive asynchronously: tests poll for them.

    def mouse_move(self, x, y):
        # Not `mousemove --sync`: that waits forever when the pointer is already at the point.
        self.run("xdotool", "mousemove", str(x), str(y))
        poll(self.pointer, lambda point: point == (x, y), f"the pointer at {x}, {y}")

    def mouse_down(self, button=1):
        self.run("xdotool", "mousedown", str(button))

    def mouse_up(self, button=1):
        self.run("xdotool", "mouseup", str(button))

    def click(self, x, y, button=1):
        self.mouse_move(x, y)
        self.mouse_down(button)
        self.mouse_up(button)

    # Output.

    def pointer(self):
        """The pointer's position on the screen."""
        out = self.run("xdotool", "getmouselocation", "--shell").stdout.decode()
        values = dict(line.split("=", 1) for line in out.split())
        return int(values["X"]), int(values["Y"])

    def screenshot(self):
        return Screenshot(self.run("import", "-window", "root", "-depth", "8", "ppm:-").stdout)

    def clipboard(self):
        """The clipboard's text, or None while nobody offers one."""
        try:
            result = self.run(
                "xclip", "-o", "-selection", "clipboard", timeout=CLIPBOARD_READ_TIMEOUT_S, check=False
            )
        except subprocess.TimeoutExpired:
            return None
        return result.stdout.decode() if result.returncode == 0 else None

    def visible_top_levels(self):
        """Ids of the mapped windows on the root window (without a window manager, the programs' own)."""
        root = set(self.run("xdotool", "search", "--maxdepth", "0", "--name", "").stdout.split())
        found = self.run("xdotool", "search", "--onlyvisible", "--maxdepth", "1", "--name", "", check=False)
        ids = set(found.stdout.split())
        return {w.decode() for w in ids - root}

    # Start-up.

    def _make_home(self):
        for sub in ("home/.config", "home/.cache", "home/.local/share"):
            os.makedirs(os.path.join(self._dir, sub))
        os.makedirs(os.path.join(self._dir, "runtime"), mode=0o700)
        dirs = "".join(f"  <dir>{d}</dir>\n" for d in FONT_DIRS)
        rules = "".join(f'  <include ignore_missing="yes">{rule}</include>\n' for rule in FONT_RULES)
        with open(os.path.join(self._dir, "fonts.conf"), "w") as conf:
            conf.write(
                '<?xml version="1.0"?>\n'
                '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n'
                "<fontconfig>\n"
                f"{dirs}  <cachedir>{self._dir}/fontconfig</cachedir>\n"
                f"{rules}"
                "</fontconfig>\n"
            )

    def _start_session_bus(self):
        # A desktop gives its programs a session bus; without one, libdbus would autolaunch a bus of its
        # own that outlives the test.
        self.session_bus = self._start_announcing(
            "dbus-daemon",
            lambda fd: [
                self._tools["dbus-daemon"],
                "--session",
                "--nofork",
                "--nopidfile",
                f"--address=unix:path={os.path.join(self._dir, 'runtime', 'bus')}",
                f"--print-address={fd}",
            ],
            "its address",
        )

    def _start_xvfb(self):
        number = self._start_announcing(
            "Xvfb",
            lambda fd: [
                self._tools["Xvfb"],
                "-displayfd", str(fd),
                "-screen", "0", f"{self.width}x{self.height}x{SCREEN_DEPTH}",
                "-dpi", str(SCREEN_DPI),
                "-nolisten", "tcp",
                "-noreset",
            ],
            "display number",
        )
        self.pid = self._processes[-1].pid  # the X server's own, for the CPU time it spends
        self.display = ":" + number
        poll(
            lambda: self.run("xdpyinfo", check=False).returncode == 0,
            bool,
            f"Xvfb to answer on {self.display}",
        )

    def _start_announcing(self, name, argv_of_fd, what):
        """Starts a server that writes one line to a descriptor once it serves; returns that line."""
        read_end, write_end = os.pipe()
        try:
            with open(self.log_path(name), "ab") as log:
                process = _spawn(
                    argv_of_fd(write_end),
                    {"PATH": os.environ.get("PATH", "/usr/bin:/bin")},
                    log,
                    pass_fds=(write_end,),
                )
            self._processes.append(process)
            os.close(write_end)
            write_end = None
            return self._read_line(read_end, name, what)
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)

    def _read_line(self, fd, name, what):
        text = b""
        end = time.monotonic() + DEADLINE_S
        while not text.endswith(b"\n"):
            if time.monotonic() >= end:
                raise HarnessError(f"{name} gave no {what} within {DEADLINE_S:g} s: {self.log_text(name)}")
            ready, _, _ = select.select([fd], [], [], POLL_STEP_S)
            if ready:
                chunk = os.read(fd, 256)
                if not chunk:
                    raise HarnessError(f"{name} exited before giving {what}: {self.log_text(name)}")
                text += chunk
        return text.decode().strip()

    def _start_window_manager(self):
        # Openbox takes MapRequests only once it runs fully, which --startup reports; the WM check property
        # is set earlier, and a window mapped in between stays unmapped.
        ready = os.path.join(self._dir, "openbox-ready")
        self.spawn([self._tools["openbox"], "--sm-disable", "--startup", f"touch {shlex.quote(ready)}"])
        poll(lambda: os.path.exists(ready), bool, "openbox to start")

    def log_text(self, name):
        """What the clients started from the program `name` have printed so far."""
        try:
            with open(self.log_path(name), "rb") as log:
                return log.read().decode(errors="replace").strip()
        except OSError:
            return ""


class XDisplay:
    """Just enough of Xlib to ask who owns a selection, and to own one without ever answering for it."""

    def __init__(self, name):
        path = ctypes.util.find_library("X11")
        if path is None:
            raise HarnessError("libX11 not found; install the Debian package: libx11-6")
        x = ctypes.CDLL(path)
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XGetSelectionOwner.restype = ctypes.c_ulong
        x.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XCreateSimpleWindow.restype = ctypes.c_ulong
        # display, parent, x, y, width, height, border width, border, background
        x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int]
        x.XCreateSimpleWindow.argtypes += [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2
        x.XSetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self._x = x
        self._display = x.XOpenDisplay(name.encode())
        if not self._display:
            raise HarnessError(f"cannot open display {name}")

    def close(self):
        self._x.XCloseDisplay(self._display)

    def _owner(self, selection):
        atom = self._x.XInternAtom(self._display, selection.encode(), 0)
        return self._x.XGetSelectionOwner(self._display, atom)

    def has_owner(self, selection):
        return self._owner(selection) != 0

    def own_silently(self, selection):
        """Takes the selection (CLIPBOARD, PRIMARY) for a window of this connection, whose events are never
        read: every request for the selection's content stays unanswered until the connection closes."""
        root = self._x.XDefaultRootWindow(self._display)
        window = self._x.XCreateSimpleWindow(self._display, root, 0, 0, 1, 1, 0, 0, 0)
        atom = self._x.XInternAtom(self._display, selection.encode(), 0)
        self._x.XSetSelectionOwner(self._display, atom, window, 0)  # CurrentTime
        self._x.XFlush(self._display)
        poll(lambda: self._owner(selection), lambda owner: owner == window, f"{selection} owned silently")


class App:
    """The program under test on an XServer, with its main window found and mapped."""

    def __init__(self, server, argv, window_name=MAIN_WINDOW_NAME):
        self._server = server
        self._argv = argv
        self._window_name = window_name
        self.process = None
        self.window = None

    def __enter__(self):
        try:
            self.process = self._server.spawn(self._argv)
        except OSError as error:
            raise AssertionError(f"cannot start {self._argv[0]}: {error}") from None
        try:
            found = poll(self._find_window, lambda ids: len(ids) > 0, f"a window named {self._window_name}")
            self.window = found[0]
        except BaseException:
            _stop(self.process)
            raise
        return self

    def __exit__(self, *exc):
        _stop(self.process)
        return False

    @property
    def argv(self):
        """The command line the program was started with."""
        return self._argv

    def output(self):
        """What the program has printed so far."""
        return self._server.log_text(os.path.basename(self._argv[0]))

    def geometry(self):
        """Screen position and size of the window's client area."""
        # xwininfo rather than xdotool getwindowgeometry, which counts a window manager's frame offset twice.
        out = self._server.run("xwininfo", "-id", self.window).stdout.decode()
        values = dict(line.strip().split(": ", 1) for line in out.splitlines() if ": " in line)
        border = int(values["Border width"])
        return Geometry(
            int(values["Absolute upper-left X"]) + border,
            int(values["Absolute upper-left Y"]) + border,
            int(values["Width"]),
            int(values["Height"]),
        )

    def wait_geometry(self, accept, what, deadline_s=DEADLINE_S):
        return poll(self.geometry, accept, what, deadline_s)

    def screen_point(self, x, y):
        """The screen point of the window's client point x, y."""
        g = self.geometry()
        return g.x + x, g.y + y

    def wait_exit(self, deadline_s=DEADLINE_S):
        """The exit status, once the program has ended."""
        return poll(self.process.poll, lambda status: status is not None, "the program to exit", deadline_s)

    def _find_window(self):
        if self.process.poll() is not None:
            raise AssertionError(
                f"{self._argv[0]} exited with status {self.process.returncode} before its window appeared:\n"
                + self.output()
            )
        found = self._server.run(
            "xdotool", "search", "--onlyvisible", "--name", self._window_name, check=False
        ).stdout.split()
        if len(found) > 1:
            raise AssertionError(f"{len(found)} visible windows are named {self._window_name}")
        return [w.decode() for w in found]


def _wine_desktops(display):
    """The Wine desktop processes (explorer.exe) of the Windows tier's prefix on `display`."""
    wanted = {f"WINEPREFIX={os.environ.get(WINE_PREFIX_VARIABLE)}".encode(), f"DISPLAY={display}".encode()}
    found = []
    for entry in os.listdir("/proc"):
        try:
            with open(f"/proc/{entry}/comm") as comm:
                if comm.read().strip() != "explorer.exe":
                    continue
            with open(f"/proc/{entry}/environ", "rb") as environ:
                if wanted <= set(environ.read().split(b"\0")):
                    found.append(int(entry))
        except (OSError, ValueError):
            continue
    return found


def _wait_for_wine_desktop_end(display):
    """Wine's desktop process of a display ends some time after its X server; a Wine program started
    meanwhile, on the next display, would be handed that dying desktop and fail."""
    if os.environ.get(WINE_PREFIX_VARIABLE):
        poll(lambda: _wine_desktops(display), lambda left: not left, f"Wine's desktop on {display} to end",
             WINE_START_TIMEOUT_S)


def _wine_env():
    prefix = os.environ.get(WINE_PREFIX_VARIABLE)
    return {"WINEPREFIX": prefix, "WINEDEBUG": "-all"} if prefix else {}


def _forget_wine_state():
    """Takes the program's state folder (recent colours, settings) out of the shared Wine prefix, so that
    each scenario starts as a fresh run does, with no stored file; on Linux each server's home is new."""
    prefix = os.environ.get(WINE_PREFIX_VARIABLE)
    if not prefix:
        return
    users = os.path.join(prefix, "drive_c", "users")
    for user in os.listdir(users) if os.path.isdir(users) else ():
        shutil.rmtree(os.path.join(users, user, "AppData", "Roaming", "Huewick"), ignore_errors=True)


def is_windows_build(program_args):
    """Whether the command line's program (its first argument, if any) is the Windows build."""
    return bool(program_args) and program_args[0].endswith(".exe")


def program_argv(program):
    """The command that starts the program: a Windows build through Wine in the Windows tier's prefix."""
    if not program.endswith(".exe"):
        return [program]
    if not os.environ.get(WINE_PREFIX_VARIABLE):
        raise HarnessError(f"{program} is a Windows build: set {WINE_PREFIX_VARIABLE} to a Wine prefix")
    return [find_tools(("wine",))["wine"], program]


def set_up_wine_display(server, managed):
    """Wine hands its windows to the window manager only when one runs: without one nobody would focus
    or stack them, and Wine does that itself. Its resolution is the server's `wine_dpi` (96 unless a
    server says otherwise), which a program aware of it scales its windows by; set for every scenario,
    the shared prefix keeps none of another's. Right after another test's Wine programs ended, Wine
    sometimes cannot start at all; it is then asked again."""
    settings = (
        (r"HKCU\Software\Wine\X11 Driver", "Managed", "REG_SZ", "Y" if managed else "N"),
        # This Wine takes its resolution from here, not from HKCU\Software\Wine\Fonts.
        (r"HKCU\Control Panel\Desktop", "LogPixels", "REG_DWORD",
         str(getattr(server, "wine_dpi", SCREEN_DPI))),
    )
    for key, name, kind, data in settings:
        for attempt in range(WINE_START_ATTEMPTS):
            output = _try_wine_setting(server, key, name, kind, data)
            if output is None:
                break
            if WINE_COULD_NOT_START not in output or attempt + 1 == WINE_START_ATTEMPTS:
                raise HarnessError(f"cannot set Wine's {name}: {output}")
            time.sleep(POLL_STEP_S)


def _try_wine_setting(server, key, name, kind, data):
    """None when set, else what Wine said."""
    # The first Wine process of a wineserver starts Wine's own services, which keep its output open:
    # through pipes, the wait for their end would never end. A file serves.
    with tempfile.TemporaryFile() as output:
        try:
            result = subprocess.run(
                [find_tools(("wine",))["wine"], "reg", "add", key, "/v", name, "/t", kind, "/d", data, "/f"],
                env=server.env(),
                stdin=subprocess.DEVNULL,
                stdout=output,
                stderr=subprocess.STDOUT,
                timeout=WINE_START_TIMEOUT_S,
            )
        except subprocess.TimeoutExpired:
            raise HarnessError(f"Wine did not answer within {WINE_START_TIMEOUT_S:g} s") from None
        if result.returncode == 0:
            return None
        output.seek(0)
        return output.read().decode(errors="replace")


def show_desktop_picture(server, rows, expected, what="the desktop painted"):
    """Makes the root window's background a picture and waits until the screen shows it: `rows` are the
    picture's server.height rows, each server.width RGB pixels as bytes; `expected` maps screen points to
    the colours they must show. ImageMagick's display sets the background, which needs no window manager."""
    display = shutil.which("display")
    if display is None:
        raise HarnessError("missing tool: display; install the Debian package: imagemagick")
    with tempfile.TemporaryDirectory(prefix="huewick-desktop-") as folder:
        picture = os.path.join(folder, "desktop.ppm")
        with open(picture, "wb") as out:
            out.write(b"P6\n%d %d\n255\n" % (server.width, server.height))
            for row in rows:
                out.write(row)
        # display's exit status is not telling here; the screen is.
        subprocess.run(
            [display, "-window", "root", picture],
            env=server.env(),
            stdin=subprocess.DEVNULL,
            capture_output=True,
            timeout=COMMAND_TIMEOUT_S,
            check=False,
        )
    points = tuple(expected)
    poll(
        lambda: tuple(server.screenshot().pixel(*p) for p in points),
        lambda seen: seen == tuple(expected[p] for p in points),
        what,
    )


def expect_equal(actual, expected, what):
    if actual != expected:
        raise AssertionError(f"{what}: expected {expected!r}, got {actual!r}")


def x11_only(scenario):
    """Marks a scenario about what the X11 build alone does (its screen's freeze, its own X windows)."""
    scenario.x11_only = True
    return scenario


def with_openbox(scenarios, names=None):
    """The scenarios, and those of `names` (all when None) once more under the window manager, named with
    OPENBOX_SUFFIX."""
    again = scenarios if names is None else {name: scenarios[name] for name in names}
    return {**scenarios, **{name + OPENBOX_SUFFIX: run for name, run in again.items()}}


def run_scenarios(scenarios, window_manager=None, server_class=None):
    """Command line of a test script: `SCRIPT PROGRAM SCENARIO` runs one scenario, `SCRIPT --list` names them,
    `SCRIPT --list windows` those that the Windows build runs too (all but the ones marked `x11_only`).

    Each scenario is a function (server, app) run on its own server (an XServer, or server_class) with the
    program's main window up; a window manager runs there when `window_manager` says so, or by default
    when the scenario's name ends in OPENBOX_SUFFIX.
    Exits 0 when it passes, 1 when it fails (with the reason and the program's output), 2 on bad usage.
    """
    args = sys.argv[1:]
    if args in (["--list"], ["--list", "windows"]):
        windows = len(args) == 2
        print("\n".join(name for name, run in scenarios.items() if not (windows and getattr(run, "x11_only", False))))
        sys.exit(0)
    if len(args) != 2 or args[1] not in scenarios:
        print(f"usage: {sys.argv[0]} PROGRAM ({' | '.join(scenarios)}) | --list", file=sys.stderr)
        sys.exit(2)
    program, name = args
    if window_manager is None:
        window_manager = name.endswith(OPENBOX_SUFFIX)

    def run():
        argv = program_argv(program)
        with (server_class or XServer)(window_manager) as server:
            if argv[0] != program:
                _forget_wine_state()
                set_up_wine_display(server, window_manager)
            with App(server, argv) as app:
                try:
                    scenarios[name](server, app)
                except AssertionError:
                    print(f"--- output of {program}:\n{app.output()}\n---", file=sys.stderr)
                    raise

    concluded(name, run)


def concluded(name, run):
    """Runs the scenario `name` as run(), then says PASS, or FAIL with the reason and exits 1. Stopped
    politely, it unwinds, so that every process started in it is stopped too."""
    signal.signal(signal.SIGTERM, lambda signum, frame: sys.exit(128 + signum))
    try:
        run()
    except HarnessError as error:
        print(f"FAIL {name}: the test environment is not usable: {error}", file=sys.stderr)
        sys.exit(1)
    except AssertionError:
        traceback.print_exc()
        print(f"FAIL {name}", file=sys.stderr)
        sys.exit(1)
    print(f"PASS {name}")
