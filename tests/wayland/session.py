"""Headless Wayland sessions for the end-to-end tests, the program's windows on their Xwayland.

GnomeSession: gnome-shell --headless on a private session bus, with a second private bus standing in for
the system bus, PipeWire and WirePlumber, xdg-desktop-portal with its GNOME backend and the Screenshot
permission set beforehand in the permission store. Input goes through Mutter's RemoteDesktop interface,
the screen is read through the shell's own
screenshot interface.

SwaySession: sway with the headless backend and the pixman renderer, run as an unprivileged user (sway
refuses root), Xwayland open to root's clients, `floating enable` for every window, xdg-desktop-portal with
its wlr backend (no chooser) and the gtk one (which offers Screenshot), on headless outputs of the session's
choosing (two by default, the second at scale 2). The pointer moves through a virtual pointer
(wayland_pointer) over the whole layout, presses over Xwayland's windows go through X's test input, keys
through a virtual keyboard (wayland_keyboard); the screen is read through the compositor (grim), in logical pixels or an output's own device pixels.

Both are XServer look-alikes of tests/e2e/harness.py, so its App, clipboard and window queries serve
(X requests to Xwayland answer; only its screen reads are black). Every start waits by bounded polling;
every process started, and every one started for the session by its buses, is stopped by its id.
"""

import contextlib
import json
import os
import pwd
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

import harness  # noqa: E402
from harness import HarnessError, Screenshot, poll  # noqa: E402

WIDTH = 1920
HEIGHT = 1080
START_DEADLINE_S = 30.0  # a compositor on a loaded two-core machine
PORTAL_TIMEOUT_S = 10.0
MOVE_AGAIN_S = 0.5  # how long a move of the pointer may take to arrive before it is made again
CALL_TIMEOUT_MS = 10000
UNPRIVILEGED_USER = "nobody"
UNPRIVILEGED_GROUP = "nogroup"
WAYLAND_SOCKET = "wayland-huewick"

# Linux input button codes, as the compositors take them.
BUTTON_CODES = {1: 272, 2: 274, 3: 273}

PORTAL_BUS_NAME = "org.freedesktop.portal.Desktop"
PORTAL_PATH = "/org/freedesktop/portal/desktop"
PERMISSION_STORE = "org.freedesktop.impl.portal.PermissionStore"

LIBEXEC = "/usr/libexec"
KDE_PORTAL_BACKEND = "/usr/lib/x86_64-linux-gnu/libexec/xdg-desktop-portal-kde"
KDE_PORTAL_FILE = "/usr/share/xdg-desktop-portal/portals/kde.portal"
KDE_TOOLS = ("kwin_wayland", "Xwayland", "xauth", KDE_PORTAL_BACKEND)
KWIN_SCREENSHOT = "org.kde.KWin.ScreenShot2"
SYSTEM_APPLICATIONS = ("/usr/local/share/applications", "/usr/share/applications")
KDE_FIRST_DISPLAY = 40  # KWin's Xwayland display is chosen here, clear of the usual ones
KWIN_BGRA_FORMATS = (4, 5, 6)  # QImage::Format_RGB32, _ARGB32, _ARGB32_Premultiplied
# Linux key codes, as KWin's fake input and Mutter's remote desktop take them.
KEY_CODES = {"Escape": 1, "Return": 28, "Right": 106, "Left": 105, "space": 57, "Shift": 42}
PACKAGE_OF_TOOL = {
    "gnome-shell": "gnome-shell",
    "sway": "sway",
    "swaymsg": "sway",
    "Xwayland": "xwayland",
    "setpriv": "util-linux",
    "xhost": "x11-xserver-utils",
    "pipewire": "pipewire",
    "wireplumber": "wireplumber",
    "grim": "grim",
    "kwin_wayland": "kwin-wayland",
    "xauth": "xauth",
    KDE_PORTAL_BACKEND: "xdg-desktop-portal-kde plasma-workspace qtwayland5 qml-module-qtquick-controls2 "
                        "qml-module-qtquick-layouts qml-module-qtquick-window2 qml-module-org-kde-kirigami2 "
                        "qml-module-org-kde-pipewire",
    "convert": "imagemagick",
    f"{LIBEXEC}/xdg-desktop-portal": "xdg-desktop-portal",
    f"{LIBEXEC}/xdg-permission-store": "xdg-desktop-portal",
    f"{LIBEXEC}/xdg-desktop-portal-gnome": "xdg-desktop-portal-gnome",
    f"{LIBEXEC}/xdg-desktop-portal-gtk": "xdg-desktop-portal-gtk",
    f"{LIBEXEC}/xdg-desktop-portal-wlr": "xdg-desktop-portal-wlr",
}
SESSION_TOOLS = ("dbus-daemon", "xdpyinfo", "xwininfo", "xdotool", "xclip", "convert", "pipewire",
                 "wireplumber", f"{LIBEXEC}/xdg-desktop-portal", f"{LIBEXEC}/xdg-permission-store")
GNOME_TOOLS = ("gnome-shell", "Xwayland", f"{LIBEXEC}/xdg-desktop-portal-gnome")
SWAY_TOOLS = ("sway", "swaymsg", "Xwayland", "setpriv", "xhost", "grim", f"{LIBEXEC}/xdg-desktop-portal-wlr",
              f"{LIBEXEC}/xdg-desktop-portal-gtk")
NATIVE_CLIENTS = ("wayland_solid", "wayland_pointer", "wayland_keyboard", "wayland_fake_input", "x_solid")
NATIVE_CLIENTS_PACKAGES = (
    "libwayland-dev wayland-protocols plasma-wayland-protocols libxcb1-dev libxkbcommon-dev (then build again)")


def find_tools(names):
    """{name: path}; or a HarnessError naming the Debian packages to install."""
    paths = {name: (name if os.path.isabs(name) and os.access(name, os.X_OK) else shutil.which(name))
             for name in names}
    missing = sorted(name for name, path in paths.items() if path is None)
    if missing:
        packages = sorted({PACKAGE_OF_TOOL.get(name) or harness.PACKAGE_OF_TOOL[name] for name in missing})
        raise HarnessError(f"missing tools: {', '.join(missing)}; install the Debian packages: {' '.join(packages)}")
    return paths


def _gio():
    try:
        import gi

        gi.require_version("Gio", "2.0")
        from gi.repository import Gio, GLib
    except (ImportError, ValueError):
        raise HarnessError("Python's GLib bindings are missing; install the Debian package: python3-gi") from None
    return Gio, GLib


class Bus:
    """A connection to a private bus, for calls and for a signal awaited by bounded polling."""

    def __init__(self, address):
        Gio, GLib = _gio()
        self._Gio, self._GLib = Gio, GLib
        flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
        self.connection = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)
        self._context = GLib.MainContext.default()
        self._tokens = 0

    def close(self):
        self.connection.close_sync(None)

    def call(self, name, path, interface, method, signature=None, args=(), reply=None, timeout_ms=CALL_TIMEOUT_MS):
        """The method's reply as a Python tuple."""
        GLib = self._GLib
        params = GLib.Variant(f"({signature})", tuple(args)) if signature else None
        reply_type = GLib.VariantType.new(f"({reply})") if reply else None
        result = self.connection.call_sync(name, path, interface, method, params, reply_type,
                                           self._Gio.DBusCallFlags.NONE, timeout_ms, None)
        return result.unpack() if result is not None else ()

    def call_with_fd(self, name, path, interface, method, signature, args, fd, reply, timeout_ms=CALL_TIMEOUT_MS):
        """Like call, with the descriptor `fd` passed as the argument of type h that `args` gives as 0; the
        bus has its own copy."""
        Gio, GLib = self._Gio, self._GLib
        fds = Gio.UnixFDList.new()
        fds.append(fd)
        try:
            result, _ = self.connection.call_with_unix_fd_list_sync(
                name, path, interface, method, GLib.Variant(f"({signature})", tuple(args)),
                GLib.VariantType.new(f"({reply})"), Gio.DBusCallFlags.NONE, timeout_ms, fds, None)
        finally:
            for copy in fds.steal_fds():
                os.close(copy)
        return result.unpack()

    def has_owner(self, name):
        try:
            return self.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                             "NameHasOwner", "s", (name,), "b")[0]
        except Exception:  # noqa: BLE001 - a bus still starting
            return False

    def pids_of_clients(self):
        """The process ids of every connection on the bus."""
        dbus = ("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus")
        pids = set()
        for name in self.call(*dbus, "ListNames", reply="as")[0]:
            if name.startswith(":"):
                try:
                    pids.add(self.call(*dbus, "GetConnectionUnixProcessID", "s", (name,), "u")[0])
                except Exception:  # noqa: BLE001 - gone meanwhile
                    pass
        return pids

    def update_activation_environment(self, variables):
        GLib = self._GLib
        self.connection.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                  "UpdateActivationEnvironment", GLib.Variant("(a{ss})", (variables,)), None,
                                  self._Gio.DBusCallFlags.NONE, CALL_TIMEOUT_MS, None)

    def portal_request(self, interface, method, signature, args, options, timeout_s=PORTAL_TIMEOUT_S):
        """Calls a portal method that answers through a Request's Response; returns (code, results)."""
        GLib = self._GLib
        self._tokens += 1
        token = f"huewick_test{self._tokens}"
        sender = self.connection.get_unique_name()[1:].replace(".", "_")
        path = f"{PORTAL_PATH}/request/{sender}/{token}"
        answer = {}

        def on_response(_connection, _sender, _path, _interface, _signal, params):
            answer["code"], answer["results"] = params.unpack()

        subscription = self.connection.signal_subscribe(None, "org.freedesktop.portal.Request", "Response", path,
                                                        None, self._Gio.DBusSignalFlags.NONE, on_response)
        try:
            variant_options = {"handle_token": GLib.Variant("s", token), **options}
            self.call(PORTAL_BUS_NAME, PORTAL_PATH, interface, method, signature + "a{sv}",
                      (*args, variant_options), "o")
            end = time.monotonic() + timeout_s
            while "code" not in answer:
                if time.monotonic() >= end:
                    raise HarnessError(f"the portal gave no answer to {method} within {timeout_s:g} s")
                while self._context.pending():
                    self._context.iteration(False)
                if "code" not in answer:
                    time.sleep(0.002)
        finally:
            self.connection.signal_unsubscribe(subscription)
        return answer["code"], answer["results"]

    def portal_screenshot(self, timeout_s=PORTAL_TIMEOUT_S):
        """The Screenshot portal's answer (interactive false): (code, path of its PNG or None)."""
        GLib = self._GLib
        code, results = self.portal_request("org.freedesktop.portal.Screenshot", "Screenshot", "s", ("",),
                                            {"interactive": GLib.Variant("b", False)}, timeout_s)
        uri = results.get("uri", "") if code == 0 else ""
        return code, (uri[len("file://"):] if uri.startswith("file://") else None)


class WaylandSession(harness.XServer):
    """What both desktops share: folders, buses, PipeWire, the portals, the program's environment."""

    desktop = ""  # XDG_CURRENT_DESKTOP
    tools = ()

    def __init__(self, tools_dir=None):
        """`tools_dir` holds the native clients (built with the tests); a session without it has none."""
        super().__init__(window_manager=True)
        self._tools_dir = tools_dir
        self.wayland_display = WAYLAND_SOCKET
        self.xauthority = None
        self.system_bus = None
        self.bus = None  # the harness's own connection to the session bus
        self._services = {}  # the portal's processes by program name
        self.program_env = {}  # the environment a scenario gives the program besides the session's

    # Start and stop.

    def __enter__(self):
        self._tools = find_tools(harness.SERVER_TOOLS[1:] + SESSION_TOOLS + self.tools)
        self._dir = tempfile.mkdtemp(prefix=f"huewick-{self.desktop.lower()}-")
        try:
            self._make_home()
            self._prepare()
            self.session_bus = self._start_bus("session")
            self.bus = Bus(self.session_bus)
            self._start_pipewire()
            self._start_compositor()
            self.bus.update_activation_environment({"DISPLAY": self.display, "XAUTHORITY": self.xauthority or ""})
            self._start_portals()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        if self.bus is not None:
            try:
                strays = self.bus.pids_of_clients()
            except Exception:  # noqa: BLE001 - the bus is gone already
                strays = set()
            self.bus.close()
            self.bus = None
        else:
            strays = set()
        for process in reversed(self._processes):
            harness._stop(process)
        self._processes.clear()
        if self._dir:
            self._stop_strays(strays)
            shutil.rmtree(self._dir, ignore_errors=True)
            self._dir = None
        return False

    def _stop_strays(self, pids):
        """Stops, by id, what the buses started for the session (portals, the permission store) and anything
        else whose environment points into the session's folder."""
        marker = self._dir + "/"
        for entry in os.listdir("/proc"):
            if entry.isdigit() and int(entry) != os.getpid():
                try:
                    with open(f"/proc/{entry}/environ", "rb") as env:
                        if marker.encode() in env.read():
                            pids.add(int(entry))
                except OSError:
                    pass
        pids.discard(os.getpid())
        for sig in (signal.SIGTERM, signal.SIGKILL):
            for pid in list(pids):
                try:
                    os.kill(pid, sig)
                except ProcessLookupError:
                    pids.discard(pid)
            end = time.monotonic() + harness.STOP_GRACE_S
            while pids and time.monotonic() < end:
                pids = {pid for pid in pids if _running(pid)}
                time.sleep(harness.POLL_STEP_S)
            if not pids:
                return

    def native_client(self, name):
        """The path of one of the native Wayland clients built with the tests (NATIVE_CLIENTS)."""
        path = os.path.join(self._tools_dir, name) if self._tools_dir else ""
        if not os.access(path, os.X_OK):
            raise HarnessError(f"the native Wayland client {name} was not built; "
                               f"install the Debian packages: {NATIVE_CLIENTS_PACKAGES}")
        return path

    def _prepare(self):
        """Folders and files the compositor needs before it starts."""

    def runtime_dir(self):
        return os.path.join(self._dir, "runtime")

    def service_env(self):
        """The environment of the session's services: that of its clients, less what is not known yet."""
        env = self.env()
        for name, value in list(env.items()):
            if value is None:
                del env[name]
        return env

    def env(self):
        return {
            **super().env(),
            "WAYLAND_DISPLAY": self.wayland_display,
            "XDG_SESSION_TYPE": "wayland",
            "XDG_CURRENT_DESKTOP": self.desktop,
            "XAUTHORITY": self.xauthority,
            # Settings from a file of the session's own (written before the compositor starts), none from the machine.
            "GSETTINGS_BACKEND": "keyfile",
            **({"DBUS_SYSTEM_BUS_ADDRESS": self.system_bus} if self.system_bus else {}),
        }

    def spawn(self, argv, env=None):
        """Starts a client of the session, in the session's environment and `program_env` unless given
        one; it is ended with the session."""
        with open(self.log_path(os.path.basename(argv[0])), "ab") as log:
            process = harness._spawn(argv, env or self.client_env(), log)
        self._processes.append(process)
        return process

    def client_env(self):
        return {**self.service_env(), **self.program_env}

    def run(self, tool, *args, timeout=harness.COMMAND_TIMEOUT_S, check=True):
        result = subprocess.run([self._tools.get(tool, tool), *args], env=self.service_env(),
                                stdin=subprocess.DEVNULL, capture_output=True, timeout=timeout)
        if check and result.returncode != 0:
            raise HarnessError(f"{' '.join((tool, *args))} failed ({result.returncode}): {result.stderr.decode()}")
        return result

    def _start_bus(self, name):
        socket = os.path.join(self.runtime_dir(), f"{name}-bus")
        read_end, write_end = os.pipe()
        try:
            with open(self.log_path(f"dbus-{name}"), "ab") as log:
                process = harness._spawn(
                    [self._tools["dbus-daemon"], "--session", "--nofork", "--nopidfile",
                     f"--address=unix:path={socket}", f"--print-address={write_end}"],
                    self.service_env(), log, pass_fds=(write_end,))
            self._processes.append(process)
            os.close(write_end)
            write_end = None
            return self._read_line(read_end, f"dbus-{name}", "its address")
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)

    def _start_pipewire(self):
        self.spawn([self._tools["pipewire"]])
        socket = os.path.join(self.runtime_dir(), "pipewire-0")
        self._wait(lambda: os.path.exists(socket), "PipeWire's socket", "pipewire")
        self.spawn([self._tools["wireplumber"]])

    def _start_compositor(self):
        raise NotImplementedError

    def _start_portals(self):
        raise NotImplementedError

    def _start_portal_service(self, path, bus_name, log_name=None):
        self._services[os.path.basename(path)] = self.spawn([path])
        self._wait(lambda: self.bus.has_owner(bus_name), f"{bus_name} on the session bus",
                   log_name or os.path.basename(path))

    @contextlib.contextmanager
    def portal_paused(self):
        """Within: the desktop portal is stopped (SIGSTOP), as one that never answers."""
        portal = self._services["xdg-desktop-portal"]
        os.kill(portal.pid, signal.SIGSTOP)
        try:
            yield
        finally:
            os.kill(portal.pid, signal.SIGCONT)

    def _wait(self, probe, what, log_name):
        """Polls until probe() holds, or fails with what the process of `log_name` printed."""
        try:
            poll(probe, bool, what, START_DEADLINE_S)
        except AssertionError as error:
            raise HarnessError(f"{error}\n--- {log_name}:\n{self.log_text(log_name)}") from None

    def _wait_for_screenshot_portal(self):
        def offered():
            try:
                return self.bus.call(PORTAL_BUS_NAME, PORTAL_PATH, "org.freedesktop.DBus.Properties", "Get", "ss",
                                     ("org.freedesktop.portal.Screenshot", "version"), "v")[0] > 0
            except Exception:  # noqa: BLE001 - not yet
                return False

        self._wait(offered, "the Screenshot portal", "xdg-desktop-portal")

    # The desktop: native clients, input, the screen.

    def show_solid(self, rgb, width, height):
        """Starts a native Wayland window of one colour and returns its Geometry once the screen shows it."""
        self.spawn([self.native_client("wayland_solid"), "%02X%02X%02X" % rgb, str(width), str(height)])
        return poll(lambda: find_area(self.screenshot(), rgb), lambda area: area is not None and
                    (area.width, area.height) == (width, height), f"the native window of #{'%02X%02X%02X' % rgb} on the screen")

    def mouse_move(self, x, y, over_x=True):
        """Moves the pointer through the compositor, as the user's hand would; `over_x` when an X window lies under x, y, which is
        where Xwayland knows the pointer and so where its arrival is awaited."""
        self._pointer_to(x, y)
        if not over_x:
            return
        # A loaded compositor now and then drops a move (seen on KWin): made again while it has not arrived,
        # from the pixel beside, as a move to where the compositor has the pointer already tells Xwayland nothing.
        last_sent = [time.monotonic()]

        def arrived():
            point = self.pointer()
            if point != (x, y) and time.monotonic() - last_sent[0] >= MOVE_AGAIN_S:
                self._pointer_to(x + (1 if x == 0 else -1), y)
                self._pointer_to(x, y)
                last_sent[0] = time.monotonic()
            return point

        poll(arrived, lambda point: point == (x, y), f"the pointer at {x}, {y}")

    def click(self, x, y, button=1, over_x=True):
        self.mouse_move(x, y, over_x)
        self.mouse_down(button)
        self.mouse_up(button)

    def mouse_down(self, button=1):
        self._button(BUTTON_CODES[button], True)

    def mouse_up(self, button=1):
        self._button(BUTTON_CODES[button], False)

    def wheel(self, notches):
        """Turns the wheel by `notches`, negative away from the user."""
        raise NotImplementedError

    def screenshot_png(self, path):
        """Writes what the compositor shows to the PNG file `path`."""
        raise NotImplementedError

    def screenshot(self):
        with tempfile.TemporaryDirectory(prefix="huewick-shot-") as folder:
            png = os.path.join(folder, "shot.png")
            self.screenshot_png(png)
            return Screenshot(self.run("convert", png, "-depth", "8", "ppm:-").stdout)


class GnomeSession(WaylandSession):
    """Headless gnome-shell with one virtual monitor of each size in `monitors`, laid left to right;
    `screenshot_permission` ("yes", "no" or None for unset) is in the permission store before the portal
    starts."""

    desktop = "GNOME"
    tools = GNOME_TOOLS

    def __init__(self, tools_dir=None, screenshot_permission="yes", monitors=((WIDTH, HEIGHT),)):
        super().__init__(tools_dir)
        self._permission = screenshot_permission
        self._monitor_sizes = monitors
        self.monitors = []  # the monitors' Geometry as the compositor lays them, once it runs
        self._remote = None
        self._streams = []  # (Geometry, stream) of the remote desktop, a stream a monitor
        self._named = False

    def __exit__(self, *exc):
        if self._remote is not None and self.bus is not None:
            try:
                self.bus.call("org.gnome.Mutter.RemoteDesktop", self._remote, "org.gnome.Mutter.RemoteDesktop.Session",
                              "Stop")
            except Exception:  # noqa: BLE001 - the compositor is gone already
                pass
            self._remote = None
        return super().__exit__(*exc)

    def _prepare(self):
        # Windows appear at once, not growing in: the screen shows what the tests wait for without a pause.
        folder = os.path.join(self._dir, "home", ".config", "glib-2.0", "settings")
        os.makedirs(folder)
        with open(os.path.join(folder, "keyfile"), "w") as keyfile:
            keyfile.write("[org/gnome/desktop/interface]\nenable-animations=false\n")

    def _start_compositor(self):
        self.system_bus = self._start_bus("system")
        sizes = sum((["--virtual-monitor", f"{w}x{h}"] for w, h in self._monitor_sizes), [])
        self.spawn([self._tools["gnome-shell"], "--headless", "--wayland", *sizes,
                    f"--wayland-display={self.wayland_display}"])

        def display_config():
            try:
                self.bus.call("org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig",
                              "org.gnome.Mutter.DisplayConfig", "GetCurrentState")
                return True
            except Exception:  # noqa: BLE001 - not yet
                return False

        socket = os.path.join(self.runtime_dir(), self.wayland_display)
        self._wait(lambda: os.path.exists(socket) and display_config(), "gnome-shell's display", "gnome-shell")

        def xwayland():
            found = re.findall(r"Using public X11 display :(\d+)", self.log_text("gnome-shell"))
            auth = sorted((os.path.join(self.runtime_dir(), name) for name in os.listdir(self.runtime_dir())
                           if name.startswith(".mutter-Xwaylandauth.")), key=os.path.getmtime)
            if not found or not auth:
                return False
            self.display, self.xauthority = ":" + found[-1], auth[-1]
            return self.run("xdpyinfo", check=False).returncode == 0

        self._wait(xwayland, "gnome-shell's Xwayland", "gnome-shell")
        self._leave_overview()
        self._start_remote_desktop()

    def _leave_overview(self):
        # The shell starts in its overview, where windows show small: the desktop is what a user works on.
        _Gio, GLib = _gio()
        shell = ("org.gnome.Shell", "/org/gnome/Shell", "org.freedesktop.DBus.Properties")
        self.bus.call(*shell, "Set", "ssv", ("org.gnome.Shell", "OverviewActive", GLib.Variant("b", False)))
        self._wait(lambda: not self.bus.call(*shell, "Get", "ss", ("org.gnome.Shell", "OverviewActive"), "v")[0],
                   "the shell's overview to close", "gnome-shell")

    def _start_remote_desktop(self):
        # Mutter's own remote desktop: pointer events as from the user's hand, placed on a monitor's stream.
        m = "org.gnome.Mutter"
        self._remote = self.bus.call(f"{m}.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop", f"{m}.RemoteDesktop",
                                     "CreateSession", reply="o")[0]
        session_id = self.bus.call(f"{m}.RemoteDesktop", self._remote, "org.freedesktop.DBus.Properties", "Get",
                                   "ss", (f"{m}.RemoteDesktop.Session", "SessionId"), "v")[0]
        _Gio, GLib = _gio()
        cast = self.bus.call(f"{m}.ScreenCast", "/org/gnome/Mutter/ScreenCast", f"{m}.ScreenCast", "CreateSession",
                             "a{sv}", ({"remote-desktop-session-id": GLib.Variant("s", session_id)},), "o")[0]
        # Absolute moves are placed on a stream's monitor: one stream a monitor reaches the whole desktop.
        for connector, area in self._logical_monitors():
            stream = self.bus.call(f"{m}.ScreenCast", cast, f"{m}.ScreenCast.Session", "RecordMonitor", "sa{sv}",
                                   (connector, {}), "o")[0]
            self._streams.append((area, stream))
        self.monitors = [area for area, _ in self._streams]
        self.bus.call(f"{m}.RemoteDesktop", self._remote, f"{m}.RemoteDesktop.Session", "Start")
        # The seat gains its keyboard with the first key, whose press then reaches no client: a Shift
        # spends it.
        for pressed in (True, False):
            self._remote_call("NotifyKeyboardKeycode", "ub", (KEY_CODES["Shift"], pressed))

    def _logical_monitors(self):
        """[(connector, Geometry)] of the compositor's monitors, left to right."""
        state = self.bus.call("org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig",
                              "org.gnome.Mutter.DisplayConfig", "GetCurrentState")
        sizes = {}
        for (connector, _, _, _), modes, _ in state[1]:
            for mode in modes:
                if mode[6].get("is-current"):
                    sizes[connector] = (mode[1], mode[2])
        found = [(monitors[0][0], harness.Geometry(x, y, *sizes[monitors[0][0]]))
                 for x, y, _scale, _transform, _primary, monitors, _ in state[2]]
        return sorted(found, key=lambda entry: (entry[1].x, entry[1].y))

    def _remote_call(self, method, signature, args):
        self.bus.call("org.gnome.Mutter.RemoteDesktop", self._remote, "org.gnome.Mutter.RemoteDesktop.Session",
                      method, signature, args)

    def _start_portals(self):
        self._start_portal_service(f"{LIBEXEC}/xdg-permission-store", PERMISSION_STORE)
        if self._permission is not None:
            self.set_screenshot_permission(self._permission)
        self._start_portal_service(f"{LIBEXEC}/xdg-desktop-portal-gnome", "org.freedesktop.impl.portal.desktop.gnome")
        self._start_portal_service(f"{LIBEXEC}/xdg-desktop-portal", PORTAL_BUS_NAME)
        self._wait_for_screenshot_portal()

    def set_screenshot_permission(self, answer):
        """What the permission store says to screenshots without a dialog, for programs outside a sandbox."""
        self.bus.call(PERMISSION_STORE, "/org/freedesktop/impl/portal/PermissionStore", PERMISSION_STORE,
                      "SetPermission", "sbssas", ("screenshot", True, "screenshot", "", [answer]))

    def _pointer_to(self, x, y):
        for area, stream in self._streams:
            if area.x <= x < area.x + area.width and area.y <= y < area.y + area.height:
                self._remote_call("NotifyPointerMotionAbsolute", "sdd", (stream, float(x - area.x), float(y - area.y)))
                return
        raise HarnessError(f"no monitor shows {x}, {y}: {self.monitors}")

    def _button(self, code, pressed):
        self._remote_call("NotifyPointerButton", "ib", (code, pressed))

    def wheel(self, notches):
        self._remote_call("NotifyPointerAxisDiscrete", "ui", (0, notches))

    def key(self, name):
        """Presses and releases one of KEY_CODES through the compositor."""
        for pressed in (True, False):
            self._remote_call("NotifyKeyboardKeycode", "ub", (KEY_CODES[name], pressed))

    def screenshot_png(self, path):
        # The shell's own screenshot, without the flash and pause that a portal's brings (which would
        # swallow a click sent meanwhile), and whatever a scenario set for the portal. The shell serves
        # the bus names of screenshot tools only, so the harness takes one.
        if not self._named:
            self.bus.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
                          "su", ("org.gnome.Screenshot", 4), "u")
            self._named = True
        ok, _taken = self.bus.call("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
                                   "org.gnome.Shell.Screenshot", "Screenshot", "bbs", (False, False, path), "bs")
        if not ok:
            raise HarnessError("gnome-shell took no screenshot")



class InputClient:
    """One of the native input clients (wayland_pointer, wayland_keyboard, wayland_fake_input): a command a line on its
    standard input, each answered "ok" once the compositor has handled it."""

    def __init__(self, session, argv, what):
        self._what = what
        self.process = subprocess.Popen(argv, env=session.service_env(), stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, start_new_session=True,
                                        preexec_fn=harness._die_with_parent)
        session._processes.append(self.process)
        self._answer(what)

    def command(self, line):
        self.process.stdin.write(line.encode() + b"\n")
        self.process.stdin.flush()
        self._answer(line)

    def _answer(self, what):
        import select

        end = time.monotonic() + harness.DEADLINE_S
        answer = b""
        while not answer.endswith(b"\n"):
            left = end - time.monotonic()
            ready, _, _ = select.select([self.process.stdout], [], [], max(left, 0))
            if not ready:
                raise HarnessError(f"{self._what} did not answer {what!r}")
            chunk = os.read(self.process.stdout.fileno(), 256)
            if not chunk:
                raise HarnessError(f"{self._what} ended: {answer.decode(errors='replace')}")
            answer += chunk
        if answer.strip() != b"ok":
            raise HarnessError(f"{self._what} answered {answer.decode(errors='replace')!r} to {what!r}")


class SwayOutput:
    """One of sway's headless outputs: its mode in device pixels, its place in the layout (logical pixels)
    and its scale."""

    def __init__(self, name, width, height, x=0, y=0, scale=1):
        self.name, self.width, self.height, self.x, self.y, self.scale = name, width, height, x, y, scale

    def logical(self):
        """Its Geometry in the layout."""
        return harness.Geometry(self.x, self.y, self.width // self.scale, self.height // self.scale)


# Two outputs of different sizes, the second right of the first and at scale 2: Xwayland shows it at its
# logical size, 640 x 480 at 1920, 0.
SWAY_OUTPUTS = (SwayOutput("HEADLESS-1", WIDTH, HEIGHT), SwayOutput("HEADLESS-2", 1280, 960, WIDTH, 0, 2))


class SwaySession(WaylandSession):
    """Headless sway, run as an unprivileged user, with the headless `outputs` (SwayOutput), which may lie
    left of or above 0, 0."""

    desktop = "sway"
    tools = SWAY_TOOLS

    def __init__(self, tools_dir=None, outputs=SWAY_OUTPUTS):
        super().__init__(tools_dir)
        self.outputs = outputs
        self.swaysock = None
        self._pointer = None
        self._keyboard = None
        self._over_x = True  # whether the pointer was last moved over one of Xwayland's windows

    def env(self):
        return {**super().env(), **({"SWAYSOCK": self.swaysock} if self.swaysock else {})}

    def _prepare(self):
        user = pwd.getpwnam(UNPRIVILEGED_USER)
        os.chmod(self._dir, 0o711)  # sway's user passes through to its runtime folder and reads its config
        os.chown(self.runtime_dir(), user.pw_uid, user.pw_gid)
        self._config = os.path.join(self._dir, "sway.conf")
        with open(self._config, "w") as conf:
            for o in self.outputs:
                conf.write(f"output {o.name} resolution {o.width}x{o.height} position {o.x} {o.y} scale {o.scale}\n")
            conf.write(
                "xwayland force\n"
                "default_border none\n"
                "default_floating_border none\n"
                "focus_follows_mouse no\n"
                # Every window floats where it asks to be: the program's windows place themselves.
                "for_window [class=\".*\"] floating enable\n"
                "for_window [app_id=\".*\"] floating enable\n"
            )
        portal_conf = os.path.join(self._dir, "home", ".config", "xdg-desktop-portal-wlr")
        os.makedirs(portal_conf)
        with open(os.path.join(portal_conf, "config"), "w") as conf:
            conf.write("[screencast]\nchooser_type=none\noutput_name=HEADLESS-1\nmax_fps=100\n")

    def _start_compositor(self):
        env = {**self.service_env(), "WLR_BACKENDS": "headless", "WLR_RENDERER": "pixman",
               "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_HEADLESS_OUTPUTS": str(len(self.outputs))}
        for name in ("WAYLAND_DISPLAY", "DISPLAY", "XAUTHORITY", "SWAYSOCK"):
            env.pop(name, None)
        process = self.spawn([self._tools["setpriv"], f"--reuid={UNPRIVILEGED_USER}",
                              f"--regid={UNPRIVILEGED_GROUP}", "--clear-groups", "--pdeathsig", "KILL",
                              self._tools["sway"], "-c", self._config], env)

        def ipc():
            sockets = [name for name in os.listdir(self.runtime_dir())
                       if name.startswith("sway-ipc.") and name.endswith(f".{process.pid}.sock")]
            if not sockets:
                return False
            self.swaysock = os.path.join(self.runtime_dir(), sockets[0])
            return self.run("swaymsg", "-t", "get_outputs", check=False).returncode == 0

        self._wait(ipc, "sway's IPC", "setpriv")
        waylands = [name for name in os.listdir(self.runtime_dir()) if re.fullmatch(r"wayland-\d+", name)]
        if not waylands:
            raise HarnessError(f"sway made no Wayland socket: {self.log_text('setpriv')}")
        self.wayland_display = waylands[0]

        def xwayland():
            for name in os.listdir("/tmp"):
                lock = re.fullmatch(r"\.X(\d+)-lock", name)
                if lock:
                    try:
                        with open(os.path.join("/tmp", name)) as f:
                            owner = f.read().strip("\0 \n")
                    except OSError:
                        continue
                    if owner == str(process.pid):
                        self.display = ":" + lock.group(1)
            if not self.display:
                return False
            # Xwayland serves sway's user only; root's clients are let in by that user.
            opened = subprocess.run([self._tools["setpriv"], f"--reuid={UNPRIVILEGED_USER}",
                                     f"--regid={UNPRIVILEGED_GROUP}", "--clear-groups", self._tools["xhost"],
                                     "+si:localuser:root"], env={**env, "DISPLAY": self.display},
                                    stdin=subprocess.DEVNULL, capture_output=True, timeout=harness.COMMAND_TIMEOUT_S)
            return opened.returncode == 0 and self.run("xdpyinfo", check=False).returncode == 0

        self._wait(xwayland, "sway's Xwayland", "setpriv")
        self._start_pointer()
        self._keyboard = InputClient(self, [self.native_client("wayland_keyboard")], "the virtual keyboard")

    def _start_pointer(self):
        layout = self.layout()
        self._pointer = InputClient(self, [self.native_client("wayland_pointer"), str(layout.width),
                                           str(layout.height)], "the virtual pointer")

    def add_output(self, width, height):
        """Plugs in one more headless output of width x height at scale 1, which sway lays right of the others,
        and returns it once Xwayland shows it."""
        def listed():
            return {o["name"]: o for o in json.loads(self.run("swaymsg", "-t", "get_outputs", "-r").stdout)}

        known = set(listed())
        self.run("swaymsg", "create_output")
        name = poll(lambda: sorted(set(listed()) - known), bool, "a new output")[0]
        self.run("swaymsg", "output", name, "resolution", f"{width}x{height}")
        rect = poll(lambda: listed()[name]["rect"], lambda r: (r["width"], r["height"]) == (width, height),
                    f"the output {name} {width} x {height}")
        output = SwayOutput(name, width, height, rect["x"], rect["y"])
        self.outputs = (*self.outputs, output)
        poll(lambda: self.run("xrandr", "--listmonitors").stdout.decode(),
             lambda text: f"{width}/" in text and f"+{output.x}+{output.y} " in text, f"Xwayland's monitor {name}")
        # The virtual pointer's moves span the layout as it was when it came.
        harness._stop(self._pointer.process)
        self._start_pointer()
        return output

    def move_output(self, name, x, y):
        """Lays the output `name` at x, y (logical pixels, left of or above 0, 0 as well) and returns once
        Xwayland lists it there."""
        self.run("swaymsg", "--", "output", name, "position", str(x), str(y))
        self.outputs = tuple(SwayOutput(o.name, o.width, o.height, x, y, o.scale) if o.name == name else o
                             for o in self.outputs)
        box = next(o for o in self.outputs if o.name == name).logical()
        poll(lambda: self.run("xrandr", "--listmonitors").stdout.decode(),
             lambda text: f" {box.width}/" in text and f"+{x}+{y} " in text, f"Xwayland's monitor {name} at {x}, {y}")
        harness._stop(self._pointer.process)
        self._start_pointer()

    def layout(self):
        """The Geometry that holds every output, in logical pixels; it starts left of or above 0, 0 where an
        output lies there."""
        boxes = [o.logical() for o in self.outputs]
        left, top = min(b.x for b in boxes), min(b.y for b in boxes)
        right = max(b.x + b.width for b in boxes)
        bottom = max(b.y + b.height for b in boxes)
        return harness.Geometry(left, top, right - left, bottom - top)

    def _pointer_command(self, line):
        self._pointer.command(line)

    def _pointer_to(self, x, y):
        # Sway maps the virtual pointer's span onto the layout's box, wherever that box starts.
        layout = self.layout()
        self._pointer_command(f"move {x - layout.x} {y - layout.y}")

    def key(self, name):
        """Presses and releases one of KEY_CODES through the compositor, which gives it to the surface
        with the keyboard focus."""
        self._keyboard.command(f"key {KEY_CODES[name]} 1")
        self._keyboard.command(f"key {KEY_CODES[name]} 0")

    def _start_portals(self):
        self._start_portal_service(f"{LIBEXEC}/xdg-desktop-portal-wlr", "org.freedesktop.impl.portal.desktop.wlr")
        self._start_portal_service(f"{LIBEXEC}/xdg-desktop-portal-gtk", "org.freedesktop.impl.portal.desktop.gtk")
        self._start_portal_service(f"{LIBEXEC}/xdg-desktop-portal", PORTAL_BUS_NAME)
        self._wait_for_screenshot_portal()

    # Buttons and the wheel over Xwayland's windows go through X's test input: a press of the virtual
    # pointer over a full-screen window that bypasses the window manager reaches it at another point
    # (sway 1.7). Elsewhere (over native windows) they go through the virtual pointer.

    def mouse_move(self, x, y, over_x=True):
        self._pointer_to(x, y)
        self._over_x = over_x
        if over_x:
            self.run("xdotool", "mousemove", str(x), str(y))
            poll(self.pointer, lambda point: point == (x, y), f"the pointer at {x}, {y}")

    def mouse_down(self, button=1):
        if self._over_x:
            self.run("xdotool", "mousedown", str(button))
        else:
            self._pointer_command(f"press {BUTTON_CODES[button]}")

    def mouse_up(self, button=1):
        if self._over_x:
            self.run("xdotool", "mouseup", str(button))
        else:
            self._pointer_command(f"release {BUTTON_CODES[button]}")

    def wheel(self, notches):
        if self._over_x:
            self.run("xdotool", "click", "--repeat", str(abs(notches)), "4" if notches < 0 else "5")
        else:
            self._pointer_command(f"wheel {notches}")

    # The screen in logical pixels from 0, 0, where Xwayland has its windows and the pointer (outputs left
    # of or above it are left out, as Xwayland's screen leaves them); an output of a higher scale is shrunk
    # to them.

    def _screen_box(self):
        layout = self.layout()
        return f"0,0 {layout.x + layout.width}x{layout.y + layout.height}"

    def screenshot_png(self, path):
        self.run("grim", "-g", self._screen_box(), "-s", "1", "-t", "png", path)

    def screenshot(self):
        return Screenshot(self.run("grim", "-g", self._screen_box(), "-s", "1", "-t", "ppm", "-").stdout)

    def output_screenshot(self, name):
        """One output's own device pixels."""
        return Screenshot(self.run("grim", "-o", name, "-t", "ppm", "-").stdout)

    def device_pixel(self, x, y):
        """The colour of the first device pixel of the screen pixel x, y (logical), as its output shows it;
        None where no output does."""
        for o in self.outputs:
            box = o.logical()
            if box.x <= x < box.x + box.width and box.y <= y < box.y + box.height:
                return self.output_screenshot(o.name).pixel((x - o.x) * o.scale, (y - o.y) * o.scale)
        return None

    def move_native(self, rgb, x, y):
        """Moves the native window of `rgb` (the only one) to x, y and waits for the screen to show it there
        (a scaled output may blend its edge with what lies beside it)."""
        self.run("swaymsg", "--", '[app_id="huewick.solid"]', "move", "absolute", "position", str(x), str(y))
        poll(lambda: (self.device_pixel(x + 2, y + 2), self.device_pixel(x - 2, y - 2)),
             lambda seen: seen[0] == rgb and seen[1] != rgb, f"the native window at {x}, {y}")

    def show_x_solid(self, rgb, x, y, width, height):
        """Shows an X window of one colour at x, y, past the window manager, and waits for the screen to show it."""
        self.spawn([self.native_client("x_solid"), "%02X%02X%02X" % rgb, str(x), str(y), str(width), str(height)])
        poll(lambda: self.device_pixel(x + 2, y + 2), lambda seen: seen == rgb, f"the X window at {x}, {y}")


class KdeSession(WaylandSession):
    """Headless KWin (its virtual backend, OpenGL through llvmpipe) with Xwayland on a display chosen here,
    xdg-desktop-portal with the KDE backend only. Input goes through KWin's fake input (wayland_fake_input),
    anywhere on the screen; the screen is read through KWin's own screenshot interface, without the
    pointer, which KWin lets every program of this session use; or, with `screenshot_checks`, only the
    programs whose desktop entries in KWin's data folders (`data_dirs` and the system's) ask for it, the
    harness's own interpreter among them."""

    desktop = "KDE"
    tools = KDE_TOOLS

    def __init__(self, tools_dir=None, screenshot_checks=False, data_dirs=()):
        super().__init__(tools_dir)
        self._input = None
        self._lock = None
        self._screenshot_checks = screenshot_checks
        self._data_dirs = list(data_dirs)

    def env(self):
        return {**super().env(), "KDE_FULL_SESSION": "true", "KDE_SESSION_VERSION": "5",
                "QT_QUICK_BACKEND": "software"}

    def __exit__(self, *exc):
        result = super().__exit__(*exc)
        if self._lock:
            for path in self._lock:
                try:
                    os.remove(path)
                except OSError:
                    pass
            self._lock = None
        return result

    def _prepare(self):
        # The portal writes its screenshots there and answers 1 without it.
        os.makedirs(self.pictures_dir())
        # The portal's own backend only: xdg-desktop-portal would also start GNOME's and GTK's.
        self._portals = os.path.join(self._dir, "portals")
        os.makedirs(self._portals)
        if not os.path.isfile(KDE_PORTAL_FILE):
            raise HarnessError(f"missing {KDE_PORTAL_FILE}; install the Debian package: xdg-desktop-portal-kde")
        shutil.copy(KDE_PORTAL_FILE, self._portals)
        # kwin_wayland carries a file capability that a container may not grant (exec fails): a copy has none.
        self._kwin = os.path.join(self._dir, "kwin_wayland")
        shutil.copy(self._tools["kwin_wayland"], self._kwin)
        if self._screenshot_checks:
            self._write_harness_entry()

    def _write_harness_entry(self):
        """The harness reads the screen through KWin's screenshots, which KWin then grants by a desktop
        entry naming the interpreter's full path. KWin asks the first entry it comes to that names the
        caller, in no fixed order, so the system's own entries for the interpreter (Debian's
        python3.11.desktop) are shadowed by copies of this one under their names."""
        interpreter = os.path.realpath(sys.executable)
        names = {"huewick-test-harness.desktop"} | {
            name for name, program in _system_entry_programs() if os.path.realpath(program) == interpreter}
        folder = os.path.join(self._dir, "data", "applications")
        os.makedirs(folder)
        for name in names:
            with open(os.path.join(folder, name), "w") as entry:
                entry.write("[Desktop Entry]\nType=Application\nName=Huewick test harness\nNoDisplay=true\n"
                            f"Exec={interpreter}\nX-KDE-DBUS-Restricted-Interfaces={KWIN_SCREENSHOT}\n")
        self._data_dirs.append(os.path.dirname(folder))

    def pictures_dir(self):
        return os.path.join(self._dir, "home", "Pictures")

    def _claim_display(self):
        """A free X display: its lock taken and its sockets (path and abstract) listening, for Xwayland."""
        for number in range(KDE_FIRST_DISPLAY, KDE_FIRST_DISPLAY + 100):
            lock = f"/tmp/.X{number}-lock"
            try:
                fd = os.open(lock, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
            except FileExistsError:
                continue
            os.write(fd, b"%10d\n" % os.getpid())
            os.close(fd)
            path = f"/tmp/.X11-unix/X{number}"
            os.makedirs("/tmp/.X11-unix", mode=0o1777, exist_ok=True)
            if os.path.exists(path):
                os.remove(path)
            self._lock = (lock, path)
            sockets = []
            for name in (path, "\0" + path):
                import socket

                listening = socket.socket(socket.AF_UNIX)
                listening.bind(name)
                listening.listen(64)
                sockets.append(listening)
            return number, sockets
        raise HarnessError("no free X display from :%d" % KDE_FIRST_DISPLAY)

    def _start_compositor(self):
        self.system_bus = self._start_bus("system")
        number, sockets = self._claim_display()
        self.display = f":{number}"
        self.xauthority = os.path.join(self._dir, "xauthority")
        self.run("xauth", "-q", "-f", self.xauthority, "add", self.display, ".", os.urandom(16).hex())
        # Any client may use the fake input and, unless checked, KWin's screenshots, as programs whose
        # desktop entries ask.
        env = {**self.service_env(), "LIBGL_ALWAYS_SOFTWARE": "1", "KWIN_WAYLAND_NO_PERMISSION_CHECKS": "1"}
        if self._screenshot_checks:
            env["XDG_DATA_DIRS"] = ":".join([*self._data_dirs, *map(os.path.dirname, SYSTEM_APPLICATIONS)])
        else:
            env["KWIN_SCREENSHOT_NO_PERMISSION_CHECKS"] = "1"
        for name in ("WAYLAND_DISPLAY", "DISPLAY", "QT_QPA_PLATFORM"):
            env.pop(name, None)
        fds = [s.fileno() for s in sockets]
        with open(self.log_path("kwin_wayland"), "ab") as log:
            process = harness._spawn(
                [self._kwin, "--virtual", "--width", str(WIDTH), "--height", str(HEIGHT),
                 "--socket", self.wayland_display, "--xwayland", "--xwayland-display", self.display,
                 "--xwayland-xauthority", self.xauthority, "--no-lockscreen", "--no-kactivities",
                 *sum((["--xwayland-fd", str(fd)] for fd in fds), [])], env, log, pass_fds=fds)
        self._processes.append(process)
        for s in sockets:
            s.close()
        self._wait(lambda: self.run("xdpyinfo", check=False).returncode == 0, "KWin's Xwayland", "kwin_wayland")
        self._wait(lambda: self.bus.has_owner("org.kde.KWin"), "KWin on the session bus", "kwin_wayland")
        self._input = InputClient(self, [self.native_client("wayland_fake_input")], "KWin's fake input")

    def _start_portals(self):
        self._start_portal_service(f"{LIBEXEC}/xdg-permission-store", PERMISSION_STORE)
        self._services["xdg-desktop-portal-kde"] = self.spawn(
            [KDE_PORTAL_BACKEND], {**self.service_env(), "QT_QPA_PLATFORM": "wayland"})
        self._wait(lambda: self.bus.has_owner("org.freedesktop.impl.portal.desktop.kde"),
                   "the KDE portal on the session bus", "xdg-desktop-portal-kde")
        self._services["xdg-desktop-portal"] = self.spawn(
            [f"{LIBEXEC}/xdg-desktop-portal"], {**self.service_env(), "XDG_DESKTOP_PORTAL_DIR": self._portals})
        self._wait(lambda: self.bus.has_owner(PORTAL_BUS_NAME), f"{PORTAL_BUS_NAME} on the session bus",
                   "xdg-desktop-portal")
        self._wait_for_screenshot_portal()

    def _pointer_to(self, x, y):
        self._input.command(f"move {x} {y}")

    def _button(self, code, pressed):
        self._input.command(f"{'press' if pressed else 'release'} {code}")

    def wheel(self, notches):
        self._input.command(f"wheel {notches}")

    def key(self, name):
        """Presses and releases one of KEY_CODES through the compositor."""
        self._input.command(f"key {KEY_CODES[name]} 1")
        self._input.command(f"key {KEY_CODES[name]} 0")

    def capture_workspace(self):
        """KWin's screenshot of the whole desktop without the pointer: (its answer, the raw bytes)."""
        read_end, write_end = os.pipe()
        try:
            info = self.bus.call_with_fd(
                "org.kde.KWin", "/org/kde/KWin/ScreenShot2", KWIN_SCREENSHOT, "CaptureWorkspace",
                "a{sv}h", ({"include-cursor": self.bus._GLib.Variant("b", False)}, 0), write_end, "a{sv}")[0]
            os.close(write_end)
            write_end = None
            chunks = []
            while chunk := os.read(read_end, 1 << 20):
                chunks.append(chunk)
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)
        return info, b"".join(chunks)

    def _screen_ppm(self):
        info, data = self.capture_workspace()
        return _ppm_of_bgra(data, info)

    def screenshot(self):
        return Screenshot(self._screen_ppm())

    def screenshot_png(self, path):
        with tempfile.TemporaryDirectory(prefix="huewick-shot-") as folder:
            ppm = os.path.join(folder, "shot.ppm")
            with open(ppm, "wb") as f:
                f.write(self._screen_ppm())
            self.run("convert", ppm, path)


def _system_entry_programs():
    """(file name, program) of each desktop entry in the system's application folders that names one."""
    found = []
    for folder in SYSTEM_APPLICATIONS:
        for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else ():
            if not name.endswith(".desktop"):
                continue
            try:
                with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as entry:
                    lines = entry.read().splitlines()
            except OSError:
                continue
            for line in lines:
                if line.startswith("Exec="):
                    try:
                        words = shlex.split(line[len("Exec="):])
                    except ValueError:
                        words = []
                    if words:
                        found.append((name, words[0]))
                    break
    return found


def _ppm_of_bgra(data, info):
    """A PPM of KWin's raw screenshot: four bytes a pixel, blue first (QImage's ARGB32 formats), opaque."""
    width, height, stride = info["width"], info["height"], info["stride"]
    if info.get("type") != "raw" or info.get("format") not in KWIN_BGRA_FORMATS or len(data) < stride * height:
        raise HarnessError(f"KWin's screenshot is not the picture expected: {info}, {len(data)} bytes")
    rows = data if stride == 4 * width else b"".join(data[y * stride:y * stride + 4 * width] for y in range(height))
    rgb = bytearray(width * height * 3)
    rgb[0::3], rgb[1::3], rgb[2::3] = rows[2::4], rows[1::4], rows[0::4]
    return b"P6\n%d %d\n255\n" % (width, height) + bytes(rgb)


def find_area(shot, rgb):
    """The Geometry of the largest-looking run of `rgb`: from its first pixel, as far right and down as the
    colour goes; None when the screenshot does not show it."""
    pixels = shot._pixels
    needle = bytes(rgb)
    index = 0
    while True:
        index = pixels.find(needle, index)
        if index < 0:
            return None
        if index % 3 == 0:
            break
        index += 1
    x, y = (index // 3) % shot.width, (index // 3) // shot.width
    width = 0
    while x + width < shot.width and shot.pixel(x + width, y) == rgb:
        width += 1
    height = 0
    while y + height < shot.height and shot.pixel(x, y + height) == rgb:
        height += 1
    return harness.Geometry(x, y, width, height)


def _running(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def run_session_scenarios(session_factory, scenarios, prepare=None):
    """Command line of a test script: `SCRIPT PROGRAM TOOLS_DIR [SCENARIO]` runs every scenario (or the one
    named) in one session, each with the program started afresh; `SCRIPT --list` names them. A scenario is
    a function (session, app), whose attribute `program_env`, if it has one, the program is started with;
    one whose attribute `starts_program` is true is called (session, program) and starts it itself.
    prepare(session), when given, runs once before the first program starts.
    Exits 0 when all pass, 1 when any fails (with the reason and the program's output), 2 on bad usage."""
    args = sys.argv[1:]
    if args == ["--list"]:
        print("\n".join(scenarios))
        sys.exit(0)
    if len(args) not in (2, 3) or (len(args) == 3 and args[2] not in scenarios):
        print(f"usage: {sys.argv[0]} PROGRAM TOOLS_DIR [{' | '.join(scenarios)}] | --list", file=sys.stderr)
        sys.exit(2)
    program, tools_dir = args[:2]
    chosen = [args[2]] if len(args) == 3 else list(scenarios)
    signal.signal(signal.SIGTERM, lambda signum, frame: sys.exit(128 + signum))
    failed = []
    try:
        with session_factory(tools_dir) as session:
            if prepare:
                prepare(session)
            for name in chosen:
                session.program_env = getattr(scenarios[name], "program_env", {})
                try:
                    _run_scenario(session, program, scenarios[name])
                except AssertionError:
                    import traceback

                    traceback.print_exc()
                    print(f"FAIL {name}", file=sys.stderr)
                    failed.append(name)
                    continue
                finally:
                    _forget_log(session, program)
                print(f"PASS {name}", flush=True)
    except HarnessError as error:
        print(f"FAIL: the test environment is not usable: {error}", file=sys.stderr)
        sys.exit(1)
    print(f"{len(chosen) - len(failed)} passed, {len(failed)} failed")
    sys.exit(1 if failed else 0)


def _run_scenario(session, program, scenario):
    if getattr(scenario, "starts_program", False):
        scenario(session, program)
        return
    with harness.App(session, [program]) as app:
        try:
            scenario(session, app)
        except AssertionError:
            print(f"--- output of {program}:\n{app.output()}\n---", file=sys.stderr)
            raise


def _forget_log(session, program):
    """Each scenario's program output starts empty."""
    try:
        os.remove(session.log_path(os.path.basename(program)))
    except OSError:
        pass
