"""The main window's start-up and Exit scenarios run one after the other on one start of the program, for
an installed huewick.exe. Usage: installed_main_window.py PROGRAM startup_and_exit"""

import os
import sys

E2E = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "e2e")
sys.path.insert(0, E2E)
from harness import run_scenarios  # noqa: E402
from test_main_window import exit_status, startup  # noqa: E402


def startup_and_exit(server, app):
    startup(server, app)
    exit_status(server, app)


if __name__ == "__main__":
    run_scenarios({"startup_and_exit": startup_and_exit})
