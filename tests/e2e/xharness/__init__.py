# SPDX-FileCopyrightText: 2026 霁岑
# SPDX-License-Identifier: MIT
# Xvfb harness for driving real programs: X server, programs, windows, pictures, input, desktop.
"""Tools for tests of real programs under a private Xvfb (no window manager unless asked).

Typical use::

    from xharness import XServer

    with XServer() as x, x.run([program]) as prog:
        win = prog.window()                 # its one mapped top-level window
        assert win.geometry == (256, 163, 258, 179)
        before = win.wait_stable()          # its image once painting has settled
        win.key("Next")
        after = win.wait_for_change(before)
        win.close()                         # WM_DELETE_WINDOW, as a window manager sends it
        assert prog.wait() == 0

Everything is torn down on the way out, also when a check fails or the test is interrupted;
when it fails inside ``with XServer()``, a screenshot is saved (see ``artifact_dir``) and the
program's captured output is printed.

Nothing a test starts is left behind: every process started through the harness carries a mark in
its environment (processes.py). A program that leaves such a process behind fails its test, and
the harness ends the process; so does anything still running on an X server when the server
ends. A server's programs have no session bus, unless the server is made with
``session_bus=True``: then they share a private one that ends with the server.

The pieces: common (timeouts, waits, errors), environment, processes, program (Program),
server (XServer), input (keys and the pointer, through XTEST), windows (Window), pictures
(Image), old_text (old text properties as libX11 reads them), clipboard (ClipboardManager),
window_managers and session (the session bus and a desktop's XSETTINGS).

Runs on Debian's /usr/bin/python3 with python3-xlib and python3-pil (Pillow, for the pictures);
the rest is the standard library, plus the Xvfb program and libX11 (for the old text
properties).
"""

from .clipboard import ClipboardManager
from .common import DEFAULT_TIMEOUT, POLL_INTERVAL, HarnessError, wait_until
from .environment import clean_environment, fixed_date
from .processes import SERVER_MARK, end_processes, marked_processes, stopped
from .program import Program
from .server import XServer
from .session import GNOME_XSETTINGS, DesktopSession
from .window_managers import WINDOW_MANAGERS
from .windows import Window

__all__ = ["ClipboardManager", "DEFAULT_TIMEOUT", "POLL_INTERVAL", "HarnessError", "wait_until",
           "clean_environment", "fixed_date", "SERVER_MARK", "end_processes", "marked_processes",
           "stopped", "Program", "XServer", "GNOME_XSETTINGS", "DesktopSession", "WINDOW_MANAGERS",
           "Window"]
