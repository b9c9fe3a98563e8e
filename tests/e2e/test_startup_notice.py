"""Started by a launcher (DESKTOP_STARTUP_ID set), the program tells the launcher once its first window
is shown, by the startup-notification "remove" message on the root window, as desktops expect: their
busy cursor and launch feedback end then."""

import ctypes
import os
import sys
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import App, HarnessError, XDisplay, XServer, poll, program_argv  # noqa: E402

HORIZONTAL_RULER_BUTTON = (322, 11)  # SpeedButton5
CLIENT_MESSAGE = 33
PROPERTY_CHANGE_MASK = 1 << 22
# Quoted in the message, as it holds a blank.
STARTUP_ID = "launcher 42_TIME1234"
EXPECTED = 'remove: ID="launcher 42_TIME1234"'


class _ClientData(ctypes.Union):
    _fields_ = [("b", ctypes.c_ubyte * 20), ("l", ctypes.c_long * 5)]


class _ClientMessage(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("window", ctypes.c_ulong),
        ("message_type", ctypes.c_ulong),
        ("format", ctypes.c_int),
        ("data", _ClientData),
    ]


class _Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("client", _ClientMessage), ("pad", ctypes.c_long * 24)]


class StartupListener(XDisplay):
    """Hears the startup-notification messages sent to the root window, as a launcher does."""

    def __init__(self, name):
        super().__init__(name)
        x = self._x
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_Event)]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XSelectInput(self._display, x.XDefaultRootWindow(self._display), PROPERTY_CHANGE_MASK)
        self._begin = x.XInternAtom(self._display, b"_NET_STARTUP_INFO_BEGIN", 0)
        self._more = x.XInternAtom(self._display, b"_NET_STARTUP_INFO", 0)
        x.XSync(self._display, 0)
        self._partial = None
        self.messages = []

    def read(self):
        """The whole messages heard so far."""
        event = _Event()
        while self._x.XPending(self._display):
            self._x.XNextEvent(self._display, ctypes.byref(event))
            if event.type != CLIENT_MESSAGE or event.client.format != 8:
                continue
            chunk = bytes(event.client.data.b)
            if event.client.message_type == self._begin:
                self._partial = b""
            elif event.client.message_type != self._more or self._partial is None:
                continue
            self._partial += chunk
            if b"\0" in self._partial:
                self.messages.append(self._partial.split(b"\0", 1)[0].decode())
                self._partial = None
        return list(self.messages)


def visible_windows(server, app):
    found = server.run("xdotool", "search", "--onlyvisible", "--pid", str(app.process.pid), check=False)
    return found.stdout.split()


def main():
    if sys.argv[1:] == ["--list"]:
        print("remove_message_once_the_window_shows")
        return
    program = sys.argv[1]
    try:
        with XServer(False) as server:
            listener = StartupListener(server.display)
            try:
                argv = ["/usr/bin/env", f"DESKTOP_STARTUP_ID={STARTUP_ID}", *program_argv(program)]
                with App(server, argv) as app:
                    poll(listener.read, lambda messages: messages == [EXPECTED], "the launcher told")
                    # A window shown later (a ruler) tells the launcher nothing more.
                    shown = len(visible_windows(server, app))
                    server.click(*app.screen_point(*HORIZONTAL_RULER_BUTTON))
                    poll(lambda: visible_windows(server, app), lambda w: len(w) > shown, "the ruler shown")
                    messages = listener.read()
                    if messages != [EXPECTED]:
                        raise AssertionError(f"expected the one message {EXPECTED!r}, heard {messages!r}")
            finally:
                listener.close()
    except HarnessError as error:
        print(f"FAIL: the test environment is not usable: {error}", file=sys.stderr)
        sys.exit(1)
    except AssertionError:
        traceback.print_exc()
        print("FAIL remove_message_once_the_window_shows", file=sys.stderr)
        sys.exit(1)
    print("PASS remove_message_once_the_window_shows")


if __name__ == "__main__":
    main()
