"""A scripted desktop portal for the end-to-end tests: owns org.freedesktop.portal.Desktop on the session bus
(DBUS_SESSION_BUS_ADDRESS) and answers org.freedesktop.portal.Screenshot as the test says, counting the calls.

Run as `fake_portal.py FOLDER`: the pictures it writes go into FOLDER. It prints "ready" once it owns the name;
then its standard input takes one command a line and each is answered with one line:
  mode MODE       how the calls from now on are answered (one of MODES)
  colour RRGGBB   the colour of the pictures it writes from now on (a whole desktop of it)
  calls           the number of Screenshot calls so far
  written         what it has written into FOLDER, as JSON: {name: "file" | "fifo" | "link"}
  respond         answers the calls held back ("held") as "picture" would
Needs Python's GLib bindings (Debian's python3-gi).
"""

import json
import os
import struct
import sys
import zlib

try:
    import gi

    gi.require_version("Gio", "2.0")
    from gi.repository import Gio, GLib
except (ImportError, ValueError):  # the pictures need no bus
    Gio = GLib = None

PORTAL_NAME = "org.freedesktop.portal.Desktop"
PORTAL_PATH = "/org/freedesktop/portal/desktop"
REQUEST_INTERFACE = "org.freedesktop.portal.Request"
INTERFACE_XML = """
<node>
  <interface name="org.freedesktop.portal.Screenshot">
    <method name="Screenshot">
      <arg type="s" name="parent_window" direction="in"/>
      <arg type="a{sv}" name="options" direction="in"/>
      <arg type="o" name="handle" direction="out"/>
    </method>
    <property name="version" type="u" access="read"/>
  </interface>
</node>
"""
WIDTH = 1920
HEIGHT = 1080
BOMB_SIDE = 32768  # across and down: 3 GiB of rows, every byte of them zero
ZEROS_BLOCK = 1 << 20
ANSWER_DELAY_MS = 30  # as a portal, the Response comes after the call's reply
SPOOF_LEAD_MS = 300  # how long the spoofed Response comes before the real one
SPOOF_COLOUR = (0xEE, 0x11, 0x77)

# Each mode: how the file is named in the answer, and what is written there.
MODES = ("picture", "localhost", "otherhost", "relative", "bomb", "fifo", "symlink", "spoofed", "silent", "held")


def png(width, height, stream):
    """An 8-bit RGB PNG file whose IDAT holds `stream`: its rows (each a filter byte and its pixels), deflated."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", stream) + chunk(b"IEND", b"")


def solid_png(colour):
    return png(WIDTH, HEIGHT, zlib.compress((b"\0" + bytes(colour) * WIDTH) * HEIGHT, 9))


def zeros_stream(length):
    """A zlib stream of `length` zero bytes, deflated as tightly as deflate goes (about 1032 to 1) without
    deflating them all: after a full flush, each block of zeros deflates to the same bytes."""
    deflater = zlib.compressobj(9)
    first = deflater.compress(bytes(ZEROS_BLOCK)) + deflater.flush(zlib.Z_FULL_FLUSH)
    block = deflater.compress(bytes(ZEROS_BLOCK)) + deflater.flush(zlib.Z_FULL_FLUSH)
    blocks, rest = divmod(length, ZEROS_BLOCK)
    tail = deflater.compress(bytes(rest)) + deflater.flush(zlib.Z_FULL_FLUSH)
    # The last block, empty, and the Adler-32 of the zeros: A stays 1, B counts them.
    end = b"\x03\x00" + struct.pack(">HH", length % 65521, 1)
    return first + block * (blocks - 1) + tail + end


def bomb_png():
    """3 MB on disk, 32768 x 32768 black by its header, and whole: a reader that believed its size would fill
    3 GiB with it."""
    return png(BOMB_SIDE, BOMB_SIDE, zeros_stream(BOMB_SIDE * (1 + 3 * BOMB_SIDE)))


class Portal:
    def __init__(self, folder):
        self.folder = folder
        self.mode = "picture"
        self.colour = (0, 0, 0)
        self.calls = 0
        self.written = {}
        self.held = []
        self._pictures = 0
        address = os.environ["DBUS_SESSION_BUS_ADDRESS"]
        flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
        self.bus = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)
        # Another program on the same bus, which must not be believed.
        self.intruder = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)
        info = Gio.DBusNodeInfo.new_for_xml(INTERFACE_XML).interfaces[0]
        self.bus.register_object(PORTAL_PATH, info, self._method_call, self._get_property, None)
        owned = self.bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                   "RequestName", GLib.Variant("(su)", (PORTAL_NAME, 4)),
                                   GLib.VariantType.new("(u)"), Gio.DBusCallFlags.NONE, -1, None).unpack()[0]
        if owned != 1:
            raise SystemExit(f"fake_portal: {PORTAL_NAME} is taken (RequestName answered {owned})")

    # The portal.

    def _get_property(self, _connection, _sender, _path, _interface, name):
        return GLib.Variant("u", 1) if name == "version" else None

    def _method_call(self, _connection, sender, _path, _interface, method, parameters, invocation):
        if method != "Screenshot":
            invocation.return_dbus_error("org.freedesktop.DBus.Error.UnknownMethod", method)
            return
        self.calls += 1
        _parent, options = parameters.unpack()
        token = options.get("handle_token", f"fake{self.calls}")
        request = f"{PORTAL_PATH}/request/{sender[1:].replace('.', '_')}/{token}"
        mode = self.mode
        if mode == "spoofed":
            spoof = self._write_picture(SPOOF_COLOUR)
            self._respond(self.intruder, sender, request, "file://" + spoof)
        invocation.return_value(GLib.Variant("(o)", (request,)))
        if mode == "held":
            self.held.append((sender, request))
        elif mode != "silent":
            delay = SPOOF_LEAD_MS if mode == "spoofed" else ANSWER_DELAY_MS
            GLib.timeout_add(delay, self._answer, sender, request, mode)

    def _answer(self, sender, request, mode):
        self._respond(self.bus, sender, request, self._uri(mode))
        return GLib.SOURCE_REMOVE

    def _respond(self, connection, sender, request, uri):
        results = {"uri": GLib.Variant("s", uri)}
        connection.emit_signal(sender, request, REQUEST_INTERFACE, "Response",
                               GLib.Variant("(ua{sv})", (0, results)))
        connection.flush_sync(None)

    def _uri(self, mode):
        if mode == "relative":
            return "file:rel.png"
        if mode == "bomb":
            return "file://" + self._write("bomb", bomb_png())
        if mode == "fifo":
            path = self._name("fifo")
            os.mkfifo(path)
            self.written[os.path.basename(path)] = "fifo"
            return "file://" + path
        if mode == "symlink":
            target = self._write_picture(self.colour)
            link = self._name("link")
            os.symlink(target, link)
            self.written[os.path.basename(link)] = "link"
            return "file://" + link
        picture = self._write_picture(self.colour)
        host = {"localhost": "localhost", "otherhost": "otherhost"}.get(mode, "")
        return f"file://{host}{picture}"

    def _name(self, kind):
        self._pictures += 1
        return os.path.join(self.folder, f"{kind}-{self._pictures}.png")

    def _write(self, kind, data):
        path = self._name(kind)
        with open(path, "wb") as out:
            out.write(data)
        self.written[os.path.basename(path)] = "file"
        return path

    def _write_picture(self, colour):
        return self._write("picture", solid_png(colour))

    # The test's commands.

    def command(self, line):
        words = line.split()
        if not words:
            return "?"
        if words[0] == "mode" and len(words) == 2 and words[1] in MODES:
            self.mode = words[1]
            return "ok"
        if words[0] == "colour" and len(words) == 2:
            self.colour = tuple(bytes.fromhex(words[1]))
            return "ok"
        if words[0] == "calls":
            return str(self.calls)
        if words[0] == "written":
            return json.dumps(self.written)
        if words[0] == "respond":
            held, self.held = self.held, []
            for sender, request in held:
                self._answer(sender, request, "picture")
            return str(len(held))
        return f"? {line}"


def main():
    if len(sys.argv) != 2:
        raise SystemExit(f"usage: {sys.argv[0]} FOLDER")
    if Gio is None:
        raise SystemExit("fake_portal: Python's GLib bindings are missing; install the Debian package: python3-gi")
    portal = Portal(sys.argv[1])
    loop = GLib.MainLoop()
    pending = b""

    def on_input(fd, _condition):
        nonlocal pending
        chunk = os.read(fd, 4096)
        if not chunk:
            loop.quit()
            return GLib.SOURCE_REMOVE
        pending += chunk
        while b"\n" in pending:
            line, pending = pending.split(b"\n", 1)
            print(portal.command(line.decode()), flush=True)
        return GLib.SOURCE_CONTINUE

    GLib.io_add_watch(sys.stdin.fileno(), GLib.PRIORITY_DEFAULT, GLib.IO_IN | GLib.IO_HUP, on_input)
    print("ready", flush=True)
    loop.run()


if __name__ == "__main__":
    main()
