"""The picker on headless sway (Xwayland windows floating): the snapshot comes from the Screenshot portal
(xdg-desktop-portal-wlr), so the native Wayland window beside the program is picked exactly, from the main
window or by `--pick`, which prints it."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import session as wayland  # noqa: E402
from picking import (pick_prints_native_rgb, picks_native_colour, right_click_prints_nothing,  # noqa: E402
                     show_native_window)

SCENARIOS = {
    "picks_native_colour": picks_native_colour,
    "pick_prints_native_rgb": pick_prints_native_rgb,
    "right_click_prints_nothing": right_click_prints_nothing,
}

if __name__ == "__main__":
    wayland.run_session_scenarios(wayland.SwaySession, SCENARIOS, show_native_window)
