# SPDX-FileCopyrightText: 2026 霁岑
# SPDX-License-Identifier: MIT
# The processes a test starts: marked in their environment, found by the mark, and ended.
"""Process marks and endings: nothing a test starts outlives it.

Every process started through the harness carries a mark in its environment, which whatever it
starts inherits, even a daemon that leaves its process group (such as the bus libdbus
autolaunches when a session has none); marked_processes() finds them all.
"""

import contextlib
import ctypes
import os
import secrets
import signal
import subprocess
import threading
import time

from .common import DEFAULT_TIMEOUT, KILL_GRACE, POLL_INTERVAL, HarnessError

# The environment variables that mark what a server and a program started.
SERVER_MARK = "XHARNESS_SERVER"
PROGRAM_MARK = "XHARNESS_PROGRAM"


def new_mark():
    return f"{os.getpid()}-{secrets.token_hex(6)}"


def end_process(process, grace=DEFAULT_TIMEOUT):
    """Ends a process the harness started: politely, then by force after grace seconds."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(grace)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def die_with_parent():
    """For preexec_fn: the process gets SIGTERM when the test ends, even killed outright."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def _process_status(pid):
    """(state, process group) of a process from /proc, or None once it has gone."""
    try:
        with open(f"/proc/{pid}/stat", encoding="utf-8", errors="replace") as f:
            stat = f.read()
    except OSError:
        return None
    # pid (command) state ppid pgrp ...: the command may hold spaces and parentheses.
    fields = stat[stat.rindex(")") + 2:].split()
    return fields[0], int(fields[2])


def marked_processes(mark, value):
    """The live processes (zombies have ended) whose environment holds mark=value, as a list of
    (pid, process group, command line)."""
    entry = f"{mark}={value}".encode()
    found = []
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        pid = int(name)
        try:
            with open(f"/proc/{pid}/environ", "rb") as f:
                if entry not in f.read().split(b"\0"):
                    continue
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                command = f.read().replace(b"\0", b" ").decode(errors="replace").strip()
        except OSError:  # it has gone, or is not ours to read
            continue
        status = _process_status(pid)
        if status is not None and status[0] != "Z":
            found.append((pid, status[1], command))
    return found


def end_processes(pids):
    """Ends processes that are not our children: SIGTERM, then SIGKILL to those still there
    after KILL_GRACE; returns once all have gone (or are zombies, which have ended)."""
    def live():
        return [pid for pid in pids
                if (status := _process_status(pid)) is not None and status[0] != "Z"]

    for signum in (signal.SIGTERM, signal.SIGKILL):
        for pid in live():
            with contextlib.suppress(ProcessLookupError):
                os.kill(pid, signum)
        deadline = time.monotonic() + KILL_GRACE
        while live() and time.monotonic() < deadline:
            time.sleep(POLL_INTERVAL)
    if live():
        raise HarnessError(f"processes {live()} outlived SIGKILL")


@contextlib.contextmanager
def stopped(*pids):
    """Stops processes (SIGSTOP) for the block, as if stuck: a bus daemon then takes connections
    and answers none. They go on (SIGCONT) on the way out, so that they can end as usual."""
    for pid in pids:
        os.kill(pid, signal.SIGSTOP)
    try:
        yield
    finally:
        for pid in pids:
            with contextlib.suppress(ProcessLookupError):
                os.kill(pid, signal.SIGCONT)


@contextlib.contextmanager
def terminate_raises():
    """Turns SIGTERM (ctest's timeout, a CI cancel) into SystemExit, so that cleanup runs."""
    if threading.current_thread() is not threading.main_thread():
        yield
        return

    def on_term(signum, _frame):
        raise SystemExit(128 + signum)

    previous = signal.signal(signal.SIGTERM, on_term)
    try:
        yield
    finally:
        signal.signal(signal.SIGTERM, previous)
