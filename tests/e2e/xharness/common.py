# SPDX-FileCopyrightText: 2026 霁岑
# SPDX-License-Identifier: MIT
# What every piece of the harness shares: how long it waits, how it waits, where failures go.
"""The harness's timeouts, its one way of waiting, its error and its artifacts folder."""

import os
import tempfile
import time

# Long enough for a loaded machine; it only catches hangs, the times belong to the benchmark.
DEFAULT_TIMEOUT = 5.0
# How often waits look again at windows, pixels and processes.
POLL_INTERVAL = 0.02
# A window's image counts as settled once it has not changed for this long.
DEFAULT_SETTLE = 0.3
# Between a program's polite end (SIGTERM) and the forced one (SIGKILL).
KILL_GRACE = 1.0


class HarnessError(Exception):
    """Something the harness waited for did not happen (no window, no exit, no change)."""


def wait_until(condition, what, timeout=DEFAULT_TIMEOUT):
    """condition()'s first true value, looked for every POLL_INTERVAL; a HarnessError naming
    what did not come ("the box closed") once timeout seconds have gone by."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise HarnessError(f"timed out after {timeout} s waiting for: {what}")
        time.sleep(POLL_INTERVAL)


def artifact_dir():
    """Where failing tests leave screenshots: $E2E_ARTIFACTS, else a folder under /tmp."""
    path = os.environ.get("E2E_ARTIFACTS") or os.path.join(tempfile.gettempdir(), "jicen-e2e")
    os.makedirs(path, exist_ok=True)
    return path


def artifact_path(name):
    """A fresh file name in artifact_dir(), e.g. artifact_path("after-next.png")."""
    stem, ext = os.path.splitext(name)
    stamp = time.strftime("%H%M%S")
    return os.path.join(artifact_dir(), f"{stem}-{stamp}-{os.getpid()}{ext}")
