"""The picker on headless sway (Xwayland windows floating): the snapshot comes from the Screenshot portal
(xdg-desktop-portal-wlr), so the native Wayland window beside the program is picked exactly."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import session as wayland  # noqa: E402
from picking import picks_native_colour, show_native_window  # noqa: E402

SCENARIOS = {"picks_native_colour": picks_native_colour}

if __name__ == "__main__":
    wayland.run_session_scenarios(wayland.SwaySession, SCENARIOS, show_native_window)
