"""What scripts/bench measures and how its table reads: the Google Benchmark programs it runs, how long the
whole-program measurements take, and one Row per figure.

A row's keys name measurements: PROGRAM/BENCHMARK/FIELD from a Google Benchmark program (see gbench.py),
startup/PROGRAM/map_ms and startup/PROGRAM/peak_rss, startup/huewick/idle_cpu, magnifier_cpu/off and
magnifier_cpu/on and magnifier_cpu/gpick (each also with /x_server: the X server's share meanwhile),
no_growth/PHASE/HALF/QUANTITY, picker_outside/FIELD (picker_watch's, see picker_outside.py),
wayland_picker/opening_ms and wayland_picker/portal_ms and wayland_picker/portal_read_ms,
wayland_picker/cast/opening_ms and wayland_picker/cast/portal_ms, wayland_picker/kde/opening_ms and
wayland_picker/kde/kwin_ms, wayland_picker/sway/opening_ms and wayland_picker/sway/portal_ms,
wayland_magnifier/gnome/FIELD (see run_all.py).
To add a figure, add a row;
to measure
something new, add its benchmark to a program under bench/ (or a program to GBENCH) and a row naming it.
"""

import os
import sys
from dataclasses import dataclass, field

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tests", "e2e"))
from harness import SCREEN_HEIGHT, SCREEN_WIDTH  # noqa: E402
from table import Row, at_most, at_most_times, grows_at_most  # noqa: E402

XVFB = f"Xvfb {SCREEN_WIDTH}x{SCREEN_HEIGHT}"
LARGE_SCREEN = (3840, 2160)
XVFB_LARGE = f"Xvfb {LARGE_SCREEN[0]}x{LARGE_SCREEN[1]}"
HEADLESS = "headless 1920x1080"
OFFSCREEN = "Qt offscreen"


@dataclass(frozen=True)
class GBench:
    """One run of a Google Benchmark program: `repetitions` in full mode, one in --quick (or none)."""

    program: str
    screen: str  # XVFB_LARGE runs it on a second X server of LARGE_SCREEN
    repetitions: int = 5
    in_quick: bool = True
    benchmarks: str = ""  # a --benchmark_filter, all when empty
    runs: dict = field(default_factory=dict)  # benchmark: what one repetition of it is, for the table


GBENCH = (
    GBench("scroll_change_bench", HEADLESS),
    GBench("qt_scroll_change_bench", OFFSCREEN),
    GBench("ruler_resize_bench", HEADLESS),
    GBench("qt_ruler_resize_bench", XVFB),
    GBench("picker_bench", HEADLESS),
    GBench(
        "qt_picker_bench",
        XVFB,
        9,
        benchmarks="QtPickerOpeningBesideTheBareRead|QtPointerMoveOverSnapshot",
        runs={"QtPickerOpeningBesideTheBareRead": "60 alternating"},
    ),
    GBench(
        "qt_picker_bench",
        XVFB,
        1,
        benchmarks="QtMemoryAfterOpenings",
        runs={"QtMemoryAfterOpenings": "200 openings"},
    ),
    GBench(
        "qt_picker_bench",
        XVFB_LARGE,
        5,
        benchmarks="QtPickerOpeningBesideTheBareRead",
        runs={"QtPickerOpeningBesideTheBareRead": "60 alternating"},
    ),
    GBench("qt_magnifier_tick_bench", XVFB, 9, runs={"MagnifierTickBesideBareRead": "2,000 alternating"}),
    GBench("qt_magnifier_memory_bench", XVFB, 1, in_quick=False, runs={"MagnifierMemory": "100,000 ticks"}),
)

# The whole-program measurements, full and --quick.
STARTUP = {"full": {"runs": 21, "idle_seconds": 10.0}, "quick": {"runs": 3, "idle_seconds": 3.0}}
MAGNIFIER_CPU = {
    "full": {"rounds": 3, "seconds": 10.0, "baseline_seconds": 10.0},
    "quick": {"rounds": 1, "seconds": 5.0, "baseline_seconds": 3.0},
}
# The picker timed from outside (picker_outside.py): rounds of opening, moves and closing.
PICKER_OUTSIDE = {"full": {"rounds": 11}, "quick": {"rounds": 3}}
NO_GROWTH = {"full": {"seconds": 60.0, "openings": 100}, "quick": {"seconds": 15.0, "openings": 20}}
# The picker on a headless GNOME session (wayland_picker.py), when its packages are installed.
WAYLAND_PICKER = {"full": {"runs": 21}, "quick": {"runs": 5}}
GNOME = "headless GNOME 1920x1080"
KDE = "headless KDE Plasma 1920x1080"
SWAY = "headless sway 1920x1080 + 1280x960 at scale 2"
# The magnifier on the same session (wayland_magnifier.py).
WAYLAND_MAGNIFIER = {"full": {"jumps": 20, "seconds": 30.0}, "quick": {"jumps": 5, "seconds": 5.0}}

GPICK = "gpick"
MINIMAL_QT = "minimal Qt 6 window"
TEXT_QT = "minimal Qt 6 window with the main window's text widgets"
PICKER = "qt_picker_bench/QtPickerOpeningBesideTheBareRead"
# Keys of figures measured on the large screen start with this.
LARGE = "large/"
TICK = "qt_magnifier_tick_bench/MagnifierTickBesideBareRead"
MAGNIFIER_MEMORY = "qt_magnifier_memory_bench/MagnifierMemory"
PICKER_MEMORY = "qt_picker_bench/QtMemoryAfterOpenings"
OUTSIDE = "picker_outside"
BARE_SHM_READ = "bare MIT-SHM GetImage of the root"


def _screen_kib(width, height):
    return width * height * 4 // 1024


# One frame of a 60 Hz screen.
FRAME_MS = 16.7


def _outside_rows(prefix, screen_kib):
    """The picker from outside on one screen: opening (the screen frozen, then the picker's swatch), first
    move, peak memory."""
    return (
        Row(
            "picker opening, click release to the frozen snapshot on screen, from outside",
            f"{prefix}{OUTSIDE}/frozen_ms",
            BARE_SHM_READ,
            f"{prefix}{OUTSIDE}/read_ms",
            at_most_times(2),
        ),
        Row(
            "picker opening, click release to the frozen snapshot on screen, in one 60 Hz frame",
            f"{prefix}{OUTSIDE}/frozen_ms",
            target=at_most(FRAME_MS, "ms"),
        ),
        Row(
            "picker opening, click release to the snapshot and the swatch on screen, from outside",
            f"{prefix}{OUTSIDE}/opening_ms",
            BARE_SHM_READ,
            f"{prefix}{OUTSIDE}/read_ms",
            at_most_times(2),
        ),
        Row(
            "first pointer move over the snapshot, to the swatch on screen",
            f"{prefix}{OUTSIDE}/first_move_ms",
            "a later move",
            f"{prefix}{OUTSIDE}/later_move_ms",
            at_most_times(2),
        ),
        Row(
            "peak RSS over picker openings and moves",
            f"{prefix}{OUTSIDE}/rss_peak_kib",
            "before the first opening",
            f"{prefix}{OUTSIDE}/rss_before_kib",
            grows_at_most(screen_kib, "KiB"),
        ),
    )


def _no_growth_rows(phase, what):
    quantities = (("rss", "lowest RSS", grows_at_most(1024, "KiB")),) + tuple(
        (name, f"fewest X {name}", grows_at_most(0, "")) for name in ("windows", "GCs", "pixmaps")
    )
    return tuple(
        Row(
            f"{what}: {label}, later half",
            f"no_growth/{phase}/later/{quantity}",
            "earlier half",
            f"no_growth/{phase}/earlier/{quantity}",
            target,
        )
        for quantity, label, target in quantities
    )


ROWS = (
    Row(
        "start-up to first mapped window",
        "startup/huewick/map_ms",
        GPICK,
        "startup/gpick/map_ms",
        at_most_times(0.7),
    ),
    Row(
        "start-up to first mapped window",
        "startup/huewick/map_ms",
        MINIMAL_QT,
        "startup/qt_minimal_window/map_ms",
        at_most_times(1.3),
    ),
    Row(
        "start-up to first mapped window, with a launcher's startup id",
        "startup/huewick_launched/map_ms",
        MINIMAL_QT,
        "startup/qt_minimal_window/map_ms",
        at_most_times(1.3),
    ),
    Row(
        "start-up to first mapped window",
        "startup/huewick/map_ms",
        TEXT_QT,
        "startup/qt_text_window/map_ms",
        at_most_times(1.1),
    ),
    Row(
        "peak RSS 1 s after the map",
        "startup/huewick/peak_rss",
        GPICK,
        "startup/gpick/peak_rss",
        at_most_times(0.75),
    ),
    Row(
        "peak RSS 1 s after the map",
        "startup/huewick/peak_rss",
        MINIMAL_QT,
        "startup/qt_minimal_window/peak_rss",
        at_most_times(1.15),
    ),
    Row(
        "peak RSS 1 s after the map",
        "startup/huewick/peak_rss",
        TEXT_QT,
        "startup/qt_text_window/peak_rss",
        at_most_times(1.1),
    ),
    Row("CPU idle with the window open", "startup/huewick/idle_cpu", target=at_most(0.5, "%")),
    Row(
        "picker opening, click to snapshot on screen",
        f"{PICKER}/opening_ms",
        "bare MIT-SHM GetImage of the desktop",
        f"{PICKER}/read_ms",
        at_most_times(3),
    ),
    Row(
        "picker opening, click to snapshot on screen",
        f"{LARGE}{PICKER}/opening_ms",
        "bare MIT-SHM GetImage of the desktop",
        f"{LARGE}{PICKER}/read_ms",
        at_most_times(3),
    ),
    *_outside_rows("", _screen_kib(SCREEN_WIDTH, SCREEN_HEIGHT)),
    *_outside_rows(LARGE, _screen_kib(*LARGE_SCREEN)),
    Row(
        "picker opening, click to snapshot covering the screen",
        "wayland_picker/opening_ms",
        "bare Screenshot portal call",
        "wayland_picker/portal_ms",
        grows_at_most(15, "ms"),
    ),
    Row(
        "picker opening, click to snapshot covering the screen",
        "wayland_picker/opening_ms",
        "bare portal call and Qt's read of its PNG",
        "wayland_picker/portal_read_ms",
        grows_at_most(15, "ms"),
    ),
    # The snapshot from the magnifier's running cast, beside the portal call it spares.
    Row(
        "picker opening with the magnifier on, click to snapshot covering the screen",
        "wayland_picker/cast/opening_ms",
        "bare Screenshot portal call",
        "wayland_picker/cast/portal_ms",
        at_most_times(0.5),
    ),
    # KDE's magnifier has no row: headless KWin 5.27 casts no pictures (docs/wayland.md).
    Row(
        "picker opening on KDE, click to snapshot covering the screen",
        "wayland_picker/kde/opening_ms",
        "bare KWin CaptureWorkspace to its last byte",
        "wayland_picker/kde/kwin_ms",
        grows_at_most(15, "ms"),
    ),
    # The program copies each output itself: the portal is what it would wait for without.
    Row(
        "picker opening on sway, click to snapshot covering the screen",
        "wayland_picker/sway/opening_ms",
        "bare Screenshot portal call (xdg-desktop-portal-wlr)",
        "wayland_picker/sway/portal_ms",
        grows_at_most(15, "ms"),
    ),
    Row(
        "picker opening, click to snapshot",
        "picker_bench/PickerOpening/real_time",
    ),
    # The fake screen's copy is the program's own, not a yardstick: a figure of its own, no ratio.
    Row("the fake screen's whole copy", "picker_bench/WholeScreenRead/real_time"),
    Row(
        "pointer move over the snapshot",
        "qt_picker_bench/QtPointerMoveOverSnapshot/real_time",
        target=at_most(20, "us"),
        unit="ns",
    ),
    Row(
        "pointer move over the snapshot",
        "picker_bench/PointerMoveOverSnapshot/real_time",
        target=at_most(20, "us"),
        unit="ns",
    ),
    Row(
        "RSS after 200 picker openings",
        f"{PICKER_MEMORY}/rss_after_200_KiB",
        "after 1",
        f"{PICKER_MEMORY}/rss_after_1_KiB",
    ),
    Row(
        "magnifier tick, to the picture on the window",
        f"{TICK}/tick_median_us",
        "bare xcb_get_image of 10 x 10",
        f"{TICK}/read_median_us",
        at_most_times(1.5),
    ),
    Row("CPU, magnifier on, pointer circling", "magnifier_cpu/on", target=at_most(10, "%")),
    Row(
        "CPU, magnifier on, pointer circling",
        "magnifier_cpu/on",
        "gpick, its zoom view following",
        "magnifier_cpu/gpick",
        at_most_times(0.5),
    ),
    Row(
        "X server's CPU meanwhile, magnifier on",
        "magnifier_cpu/on/x_server",
        "gpick's zoom view following",
        "magnifier_cpu/gpick/x_server",
    ),
    Row("CPU, magnifier off, pointer circling", "magnifier_cpu/off"),
    Row(
        "magnifier blocks behind the screen, GNOME cast",
        "wayland_magnifier/gnome/lag_median_ms",
        "one frame interval + 10 ms",
        "wayland_magnifier/gnome/frame_plus_tick_ms",
        at_most_times(1.0),
    ),
    Row(
        "magnifier blocks behind the screen, GNOME cast",
        "wayland_magnifier/gnome/lag_median_ms",
        "the quickest X client's answer",
        "wayland_magnifier/gnome/reaction_median_ms",
    ),
    Row(
        "CPU, magnifier on, GNOME cast, pointer circling",
        "wayland_magnifier/gnome/cpu_on",
        "the same on X11",
        "magnifier_cpu/on",
        at_most_times(2.0),
    ),
    Row(
        "peak RSS after 100,000 magnifier ticks",
        f"{MAGNIFIER_MEMORY}/hwm_100k_MiB",
        "after 1,000",
        f"{MAGNIFIER_MEMORY}/hwm_1k_MiB",
        grows_at_most(1, "MiB"),
    ),
    *_no_growth_rows("magnifier", "magnifier on"),
    *_no_growth_rows("picker", "picker openings"),
    Row(
        "scroll-bar change, every display refreshed",
        "scroll_change_bench/ScrollBarChange/real_time",
        target=at_most(10, "us"),
        unit="ns",
    ),
    Row(
        "scroll-bar change through QScrollBar",
        "qt_scroll_change_bench/QtScrollBarChange/real_time",
        unit="us",
    ),
    Row(
        "ruler resize step",
        "qt_ruler_resize_bench/QtRulerResizeStep/real_time",
        target=at_most(1, "ms"),
        unit="us",
    ),
    Row("ruler resize step", "ruler_resize_bench/RulerResizeStep/real_time", unit="us"),
)
