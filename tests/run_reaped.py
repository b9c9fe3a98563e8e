"""Runs a command as the reaper of every process it starts, and fails if any of them outlives it.

  run_reaped.py COMMAND [ARGS...]

Processes that detach themselves (a daemon forking away from its parent) are handed to this process
rather than to init, so none escapes the count. Once the command has ended, what it left running is given
a few seconds to end (a server stopped just now may still be on its way out); whatever remains then is
named on standard error and killed, and the exit status is 1 even if the command passed. Otherwise the
exit status is the command's.
"""

import ctypes
import os
import signal
import subprocess
import sys
import time

PR_SET_CHILD_SUBREAPER = 36
GRACE_S = 10.0
POLL_STEP_S = 0.1


def reap_ended():
    """Collects the exit status of every ended process handed to us, so none lingers as a zombie."""
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def parents():
    """{pid: parent pid} of every running process."""
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if fields[0] != "Z":
            found[int(entry)] = int(fields[1])
    return found


def descendants():
    """The running processes below this one."""
    tree = parents()
    below = set()
    frontier = {os.getpid()}
    while frontier:
        frontier = {pid for pid, parent in tree.items() if parent in frontier} - below
        below |= frontier
    return below


def command_line(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
            return cmdline.read().replace(b"\0", b" ").decode(errors="replace").strip()
    except OSError:
        return "?"


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    if ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1) != 0:
        print("run_reaped: cannot become a subreaper; left-over processes are not checked", file=sys.stderr)
        return subprocess.run(sys.argv[1:]).returncode
    status = subprocess.run(sys.argv[1:]).returncode

    end = time.monotonic() + GRACE_S
    while True:
        reap_ended()
        left = descendants()
        if not left or time.monotonic() >= end:
            break
        time.sleep(POLL_STEP_S)
    if not left:
        return status
    print(f"run_reaped: {len(left)} processes started by '{' '.join(sys.argv[1:])}' outlived it:", file=sys.stderr)
    for pid in sorted(left):
        print(f"    {pid} {command_line(pid)}", file=sys.stderr)
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    reap_ended()
    return 1


if __name__ == "__main__":
    sys.exit(main())
