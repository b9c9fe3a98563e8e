"""Just enough of Xlib and XTest to watch the screen as the picker opens: a ticker window repainted in a new
colour before every read of the whole screen, the click's release sent at once, and the windows mapped on
the root (with or without a name; a window manager's frames among them)."""

import ctypes
import ctypes.util

from harness import HarnessError

Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF
CW_BACK_PIXEL = 1 << 1
CW_OVERRIDE_REDIRECT = 1 << 9
IS_VIEWABLE = 2
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
UNMAP_NOTIFY, MAP_NOTIFY, CONFIGURE_NOTIFY = 18, 19, 22


# The fields that MapNotify, UnmapNotify and ConfigureNotify share.
_EVENT_HEAD = [
    ("type", ctypes.c_int),
    ("serial", ctypes.c_ulong),
    ("send_event", ctypes.c_int),
    ("display", ctypes.c_void_p),
    ("event", ctypes.c_ulong),
    ("window", ctypes.c_ulong),
]


class _Event(ctypes.Structure):
    # ConfigureNotify's fields, padded to the size of an XEvent.
    _fields_ = [
        *_EVENT_HEAD,
        ("x", ctypes.c_int),
        ("y", ctypes.c_int),
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("border_width", ctypes.c_int),
        ("above", ctypes.c_ulong),
        ("override_redirect", ctypes.c_int),
        ("pad", ctypes.c_long * 24),
    ]


class _MapEvent(ctypes.Structure):
    _fields_ = [*_EVENT_HEAD, ("override_redirect", ctypes.c_int)]


class _Image(ctypes.Structure):
    pass


_Image._fields_ = [
    ("width", ctypes.c_int),
    ("height", ctypes.c_int),
    ("xoffset", ctypes.c_int),
    ("format", ctypes.c_int),
    ("data", ctypes.c_void_p),
    ("byte_order", ctypes.c_int),
    ("bitmap_unit", ctypes.c_int),
    ("bitmap_bit_order", ctypes.c_int),
    ("bitmap_pad", ctypes.c_int),
    ("depth", ctypes.c_int),
    ("bytes_per_line", ctypes.c_int),
    ("bits_per_pixel", ctypes.c_int),
    ("red_mask", ctypes.c_ulong),
    ("green_mask", ctypes.c_ulong),
    ("blue_mask", ctypes.c_ulong),
    ("obdata", ctypes.c_void_p),
    ("create_image", ctypes.c_void_p),
    ("destroy_image", ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(_Image))),
]


class _SetAttributes(ctypes.Structure):
    _fields_ = [
        ("background_pixmap", ctypes.c_ulong),
        ("background_pixel", ctypes.c_ulong),
        ("border_pixmap", ctypes.c_ulong),
        ("border_pixel", ctypes.c_ulong),
        ("bit_gravity", ctypes.c_int),
        ("win_gravity", ctypes.c_int),
        ("backing_store", ctypes.c_int),
        ("backing_planes", ctypes.c_ulong),
        ("backing_pixel", ctypes.c_ulong),
        ("save_under", ctypes.c_int),
        ("event_mask", ctypes.c_long),
        ("do_not_propagate_mask", ctypes.c_long),
        ("override_redirect", ctypes.c_int),
        ("colormap", ctypes.c_ulong),
        ("cursor", ctypes.c_ulong),
    ]


class _Attributes(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_int),
        ("y", ctypes.c_int),
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("border_width", ctypes.c_int),
        ("depth", ctypes.c_int),
        ("visual", ctypes.c_void_p),
        ("root", ctypes.c_ulong),
        ("c_class", ctypes.c_int),
        ("bit_gravity", ctypes.c_int),
        ("win_gravity", ctypes.c_int),
        ("backing_store", ctypes.c_int),
        ("backing_planes", ctypes.c_ulong),
        ("backing_pixel", ctypes.c_ulong),
        ("save_under", ctypes.c_int),
        ("colormap", ctypes.c_ulong),
        ("map_installed", ctypes.c_int),
        ("map_state", ctypes.c_int),
        ("all_event_masks", ctypes.c_long),
        ("your_event_mask", ctypes.c_long),
        ("do_not_propagate_mask", ctypes.c_long),
        ("override_redirect", ctypes.c_int),
        ("screen", ctypes.c_void_p),
    ]


_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
_ignore_errors = _ERROR_HANDLER(lambda display, error: 0)


def _library(name, package):
    path = ctypes.util.find_library(name)
    if path is None:
        raise HarnessError(f"lib{name} not found; install the Debian package: {package}")
    return ctypes.CDLL(path)


def ticker_colour(n):
    """The ticker's colour at read `n`, as (r, g, b): never black, white or grey."""
    return (0x10 + n % 200, 0x20 + (n // 200) % 100, 0x80)


class ScreenWatch:
    """A connection of the test's own to the X server of `server`."""

    def __init__(self, server):
        x = _library("X11", "libx11-6")
        xtst = _library("Xtst", "libxtst6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XCreateWindow.restype = ctypes.c_ulong
        x.XCreateWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + [ctypes.c_uint] * 3
        x.XCreateWindow.argtypes += [ctypes.c_int, ctypes.c_uint, ctypes.c_void_p, ctypes.c_ulong]
        x.XCreateWindow.argtypes += [ctypes.POINTER(_SetAttributes)]
        x.XLowerWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XSetWindowBackground.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong]
        x.XClearWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XGetImage.restype = ctypes.POINTER(_Image)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + [ctypes.c_uint] * 2
        x.XGetImage.argtypes += [ctypes.c_ulong, ctypes.c_int]
        x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.POINTER(ctypes.c_ulong)] * 2
        x.XQueryTree.argtypes += [ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)), ctypes.POINTER(ctypes.c_uint)]
        x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(_Attributes)]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_Event)]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XSetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self._x, self._xtst = x, xtst
        # A window listed may be gone before its attributes are asked: not a failure of the test.
        x.XSetErrorHandler.argtypes = [_ERROR_HANDLER]
        x.XSetErrorHandler(_ignore_errors)
        self._display = x.XOpenDisplay(server.env()["DISPLAY"].encode())
        if not self._display:
            raise HarnessError("cannot open the display")
        self._root = x.XDefaultRootWindow(self._display)
        self.width, self.height = server.width, server.height
        self._ticker = None
        self.reads = 0

    def close(self):
        self._x.XCloseDisplay(self._display)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def _sync(self):
        self._x.XSync(self._display, 0)

    def show_ticker(self, box):
        """An override-redirect square of our own at `box` (x, y, width, height), below every window: the
        picker, which a window manager's frames may keep below windows mapped earlier, covers it."""
        attributes = _SetAttributes(background_pixel=self._pixel(ticker_colour(0)), override_redirect=1)
        x, y, w, h = box
        self._ticker = self._x.XCreateWindow(
            self._display, self._root, x, y, w, h, 0, 0, 1, None, CW_BACK_PIXEL | CW_OVERRIDE_REDIRECT,
            ctypes.byref(attributes),
        )
        self._x.XLowerWindow(self._display, self._ticker)
        self._x.XMapWindow(self._display, self._ticker)
        self._sync()

    @staticmethod
    def _pixel(colour):
        r, g, b = colour
        return (r << 16) | (g << 8) | b

    def tick(self):
        """Repaints the ticker in the next colour; its number."""
        self.reads += 1
        self._x.XSetWindowBackground(self._display, self._ticker, self._pixel(ticker_colour(self.reads)))
        self._x.XClearWindow(self._display, self._ticker)
        return self.reads

    def read(self):
        """The whole screen as rows of 4-byte pixels (B, G, R, unused): a list of `height` bytes objects."""
        image = self._x.XGetImage(self._display, self._root, 0, 0, self.width, self.height, ALL_PLANES, Z_PIXMAP)
        if not image:
            raise HarnessError("the screen could not be read")
        try:
            picture = image.contents
            if picture.bits_per_pixel != 32:
                raise HarnessError(f"a screen of {picture.bits_per_pixel} bits per pixel")
            data = ctypes.string_at(picture.data, picture.bytes_per_line * picture.height)
            stride, row = picture.bytes_per_line, 4 * picture.width
            return [data[y * stride : y * stride + row] for y in range(picture.height)]
        finally:
            image.contents.destroy_image(image)

    @staticmethod
    def colour(rows, x, y):
        b, g, r = rows[y][4 * x : 4 * x + 3]
        return (r, g, b)

    def button(self, press, button=1):
        self._xtst.XTestFakeButtonEvent(self._display, button, 1 if press else 0, 0)
        self._sync()

    def watch_the_root(self):
        """From now on, hears of the windows mapped, unmapped and placed on the root (see `changes`)."""
        self._x.XSelectInput(self._display, self._root, SUBSTRUCTURE_NOTIFY_MASK)
        self._sync()

    def changes(self):
        """What happened to the root's windows since last asked, in order: ("map", window, override-redirect),
        ("unmap", window) and ("place", window, (x, y, width, height))."""
        self._sync()
        seen = []
        event = _Event()
        while self._x.XPending(self._display):
            self._x.XNextEvent(self._display, ctypes.byref(event))
            if event.type == MAP_NOTIFY:
                mapped = ctypes.cast(ctypes.byref(event), ctypes.POINTER(_MapEvent)).contents
                seen.append(("map", mapped.window, bool(mapped.override_redirect)))
            elif event.type == UNMAP_NOTIFY:
                seen.append(("unmap", event.window))
            elif event.type == CONFIGURE_NOTIFY:
                seen.append(("place", event.window, (event.x, event.y, event.width, event.height)))
        return seen

    def geometry(self, window):
        attributes = _Attributes()
        if not self._x.XGetWindowAttributes(self._display, window, ctypes.byref(attributes)):
            return None
        return (attributes.x, attributes.y, attributes.width, attributes.height)

    def own(self, selection):
        """Takes `selection` for a window of this connection, as a compositing manager takes its own."""
        window = self._x.XCreateWindow(
            self._display, self._root, 0, 0, 1, 1, 0, 0, 1, None, 0, ctypes.byref(_SetAttributes())
        )
        atom = self._x.XInternAtom(self._display, selection.encode(), 0)
        self._x.XSetSelectionOwner(self._display, atom, window, 0)  # CurrentTime
        self._sync()

    def mapped_windows(self):
        """The ids of the root's children that are mapped."""
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self._x.XQueryTree(self._display, self._root, root, parent, children, count):
            raise HarnessError("the root's windows could not be listed")
        ids = [children[i] for i in range(count.value)]
        if children:
            self._x.XFree(children)
        mapped = set()
        for window in ids:
            attributes = _Attributes()
            if self._x.XGetWindowAttributes(self._display, window, ctypes.byref(attributes)):
                if attributes.map_state == IS_VIEWABLE:
                    mapped.add(window)
        return mapped
