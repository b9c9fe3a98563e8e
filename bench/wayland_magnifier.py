"""The magnifier on a headless GNOME session (tests/wayland/session.py): how far its blocks lag behind the
screen, and the CPU it uses, its pixels coming from the ScreenCast portal through PipeWire.

Lag: the pointer jumps from one native Wayland window to another of another colour. A cast of the screen of
our own (Mutter's ScreenCast, the pointer drawn in, every frame received through GStreamer) shows the frame
in which the pointer arrived and the first in which the magnifier's blocks show the second colour; the lag
is the time between those two frames, the median of the jumps, beside one frame interval of that cast plus
10 ms (the magnifier's tick). Beside both, the quickest answer any X client can give: bench/x_reaction's
square on Xwayland, painted the colour the instant the watching cast shows the pointer's arrival, and the
time until a frame shows it. CPU: as bench/magnifier_cpu.py, the pointer circling over a native window.
Not a test: nothing here passes or fails on the numbers.

usage: python3 bench/wayland_magnifier.py [--jumps N] [--seconds S] [BUILD_DIR]
BUILD_DIR holds huewick and tests/wayland's native clients (default: build/bench).
"""

import argparse
import math
import os
import select
import subprocess
import statistics
import sys
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
for folder in ("tests/e2e", "tests/wayland", "tests/wayland_live"):
    sys.path.insert(0, os.path.join(ROOT, folder))
import session as wayland  # noqa: E402
from harness import App, HarnessError, poll  # noqa: E402
from magnifier_cpu import CIRCLE_STEPS, MOVE_STEP_S, tree_cpu_seconds  # noqa: E402
from magnifying import COLUMN_LEFT, PICTURE_WIDTH, SQUARE, WIDENED_WIDTH, toggle_glasses  # noqa: E402
import test_gnome_magnifier as gnome  # noqa: E402

FIRST, SECOND = (0x2B, 0x9A, 0x4C), (0xC8, 0x3A, 0x1E)
NATIVE_SIZE = (300, 200)
TICK_MS = 10.0
CURSOR_REACH = 4  # the drawn arrow covers pixels right of and below its tip
SETTLE_S = 0.3
CIRCLE_RADIUS = 60
REACTION_SQUARE = (40, 1000, 40)  # x_reaction's place and size: bottom left, clear of every window
EVENT_TIMEOUT_S = 15.0


class ScreenWatch:
    """Every frame of a cast of the whole screen, as it arrives: (arrival time, frame) for probes to read."""

    def __init__(self, session):
        import gi

        gi.require_version("Gst", "1.0")
        from gi.repository import GLib, Gst

        Gst.init(None)
        os.environ["XDG_RUNTIME_DIR"] = session.runtime_dir()  # the session's PipeWire
        m = "org.gnome.Mutter"
        bus = session.bus
        self._cast = bus.call(f"{m}.ScreenCast", "/org/gnome/Mutter/ScreenCast", f"{m}.ScreenCast", "CreateSession",
                              "a{sv}", ({},), "o")[0]
        stream = bus.call(f"{m}.ScreenCast", self._cast, f"{m}.ScreenCast.Session", "RecordMonitor", "sa{sv}",
                          ("", {"cursor-mode": GLib.Variant("u", 1)}), "o")[0]
        node = {}
        subscription = bus.connection.signal_subscribe(
            None, f"{m}.ScreenCast.Stream", "PipeWireStreamAdded", stream, None, 0,
            lambda *args: node.setdefault("id", args[-1].unpack()[0]))
        bus.call(f"{m}.ScreenCast", self._cast, f"{m}.ScreenCast.Session", "Start")
        context = GLib.MainContext.default()
        poll(lambda: (context.iteration(False), node.get("id"))[1], bool, "the watching cast's PipeWire node")
        bus.connection.signal_unsubscribe(subscription)
        self._session = session
        self._lock = threading.Lock()
        self._probe = None
        self.hits = []
        self.intervals = []
        self._last = None
        self._pipe = Gst.parse_launch(
            f"pipewiresrc path={node['id']} always-copy=true ! videoconvert ! video/x-raw,format=RGBx ! "
            "appsink name=sink emit-signals=true sync=false max-buffers=8 drop=false")
        self._pipe.get_by_name("sink").connect("new-sample", self._sample)
        self._Gst = Gst
        self._pipe.set_state(Gst.State.PLAYING)

    def close(self):
        self._pipe.set_state(self._Gst.State.NULL)
        self._session.bus.call("org.gnome.Mutter.ScreenCast", self._cast, "org.gnome.Mutter.ScreenCast.Session",
                               "Stop")

    def watch(self, probe):
        """From now on, notes the arrival of each frame for which probe(pixel) holds; pixel(x, y) -> rgb."""
        with self._lock:
            self._probe, self.hits = probe, []

    def _sample(self, sink):
        now = time.monotonic()
        sample = sink.emit("pull-sample")
        if self._last is not None:
            self.intervals.append(now - self._last)
        self._last = now
        buffer, caps = sample.get_buffer(), sample.get_caps().get_structure(0)
        width = caps.get_value("width")
        ok, mapped = buffer.map(self._Gst.MapFlags.READ)
        if ok:
            data, stride = mapped.data, len(mapped.data) // caps.get_value("height")

            def pixel(x, y):
                o = y * stride + x * 4
                return tuple(data[o:o + 3]) if 0 <= x < width else None

            with self._lock:
                if self._probe:
                    self.hits.append((now, self._probe(pixel)))
            buffer.unmap(mapped)
        return self._Gst.FlowReturn.OK

    def first(self, which, after=0.0):
        """Arrival of the first frame after `after` whose probe answer had `which` true."""
        with self._lock:
            return next((t for t, answer in self.hits if t >= after and which(answer)), None)


class Reaction:
    """bench/x_reaction on the session's Xwayland: a square painted a colour on request."""

    def __init__(self, session, build_dir):
        x, y, size = REACTION_SQUARE
        self.centre = (x + size // 2, y + size // 2)
        self._process = subprocess.Popen([os.path.join(build_dir, "bench", "x_reaction"), str(x), str(y), str(size)],
                                         env=session.service_env(), stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        ready, _, _ = select.select([self._process.stdout], [], [], EVENT_TIMEOUT_S)
        if not ready or self._process.stdout.readline().strip() != b"ready":
            self.close()
            raise HarnessError("x_reaction's square did not show")

    def paint(self, rgb):
        self._process.stdin.write(b"%02X%02X%02X\n" % rgb)
        self._process.stdin.flush()

    def close(self):
        self._process.stdin.close()
        try:
            self._process.wait(timeout=EVENT_TIMEOUT_S)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()


def cpu_share(app, seconds):
    """Per cent of one core that the program and what it started used over the next `seconds`."""
    before, start = tree_cpu_seconds(app.process.pid), time.monotonic()
    time.sleep(seconds)
    return 100 * (tree_cpu_seconds(app.process.pid) - before) / (time.monotonic() - start)


def inside(area, margin=20):
    return area.x + area.width // 2, area.y + area.height // 2 if area.height > 2 * margin else area.y + margin


def measure_lag(session, app, watch, reaction, first_point, second_point, jumps):
    """The magnifier's lags and x_reaction's, in ms, over the jumps to the second window."""
    main = app.geometry()
    block = (main.x + COLUMN_LEFT + int(0.5 * PICTURE_WIDTH / SQUARE), main.y + 1 + int(0.5 * (main.height - 2) / SQUARE))
    lags, reactions = [], []
    for _ in range(jumps):
        for point, colour in ((first_point, FIRST), (second_point, SECOND)):
            px, py = point
            answered = []

            def probe(pixel, px=px, py=py, colour=colour, answered=answered):
                arrived = any(pixel(px + d, py + d) not in (FIRST, SECOND) for d in range(1, CURSOR_REACH))
                if arrived and not answered:
                    reaction.paint(colour)
                    answered.append(True)
                return arrived, pixel(*block), pixel(*reaction.centre)

            watch.watch(probe)
            moved = time.monotonic()
            session.mouse_move(px, py, over_x=False)
            seen = poll(lambda: (watch.first(lambda a: a[0], moved),
                                 watch.first(lambda a, c=colour: a[1] == c, moved),
                                 watch.first(lambda a, c=colour: a[2] == c, moved)),
                        lambda found: None not in found, "the pointer, the blocks and the square in the watching cast")
            if colour == SECOND:
                lags.append(1000 * (seen[1] - seen[0]))
                reactions.append(1000 * (seen[2] - seen[0]))
            time.sleep(SETTLE_S)
    return lags, reactions


def circle(session, centre, seconds, stop):
    step = 0
    end = time.monotonic() + seconds
    while time.monotonic() < end and not stop.is_set():
        angle = 2 * math.pi * (step % CIRCLE_STEPS) / CIRCLE_STEPS
        session.mouse_move(round(centre[0] + CIRCLE_RADIUS * math.cos(angle)),
                           round(centre[1] + CIRCLE_RADIUS * math.sin(angle)), over_x=False)
        step += 1
        time.sleep(MOVE_STEP_S)


def measure(build_dir, jumps, seconds):
    """{'lag_median_ms', 'lag_max_ms', 'frame_plus_tick_ms', 'reaction_median_ms', 'frame_ms', 'cpu_on'} on
    headless GNOME."""
    with wayland.GnomeSession(os.path.join(build_dir, "tests", "wayland")) as session:
        first = session.show_solid(FIRST, *NATIVE_SIZE)
        second = session.show_solid(SECOND, *NATIVE_SIZE)
        with App(session, [os.path.join(build_dir, "huewick")]) as app:
            toggle_glasses(session, app, WIDENED_WIDTH)
            gnome.share(session)
            first, second = (wayland.find_area(session.screenshot(), c) for c in (FIRST, SECOND))
            points = [inside(a) for a in (first, second)]
            reaction = Reaction(session, build_dir)
            watch = ScreenWatch(session)
            try:
                lags, reactions = measure_lag(session, app, watch, reaction, *points, jumps)
                frame_ms = 1000 * statistics.median(watch.intervals)
            finally:
                watch.close()
                reaction.close()
            stop = threading.Event()
            mover = threading.Thread(target=circle, args=(session, points[1], seconds + 5, stop))
            mover.start()
            try:
                share = cpu_share(app, seconds)
            finally:
                stop.set()
                mover.join()
            if app.process.poll() is not None:
                raise HarnessError(f"huewick ended during the measurement:\n{app.output()}")
    return {"lag_median_ms": statistics.median(lags), "lag_max_ms": max(lags),
            "frame_plus_tick_ms": frame_ms + TICK_MS, "reaction_median_ms": statistics.median(reactions),
            "frame_ms": frame_ms, "cpu_on": share}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir", nargs="?", default=os.path.join(ROOT, "build", "bench"))
    parser.add_argument("--jumps", type=int, default=20)
    parser.add_argument("--seconds", type=float, default=20.0)
    args = parser.parse_args()
    found = measure(args.build_dir, args.jumps, args.seconds)
    print(f"headless gnome-shell, ScreenCast portal, {args.jumps} jumps, {args.seconds:g} s of circling")
    print(f"blocks behind the screen: median {found['lag_median_ms']:.1f} ms, max {found['lag_max_ms']:.1f} ms "
          f"(target: at most one frame + 10 ms = {found['frame_plus_tick_ms']:.1f} ms)")
    print(f"the quickest X client's answer: median {found['reaction_median_ms']:.1f} ms; one frame interval "
          f"{found['frame_ms']:.1f} ms")
    print(f"CPU, magnifier on, pointer circling: {found['cpu_on']:.2f} % of one core")


if __name__ == "__main__":
    main()
