# SPDX-FileCopyrightText: 2026 霁岑
# SPDX-License-Identifier: MIT
# The window managers of Debian 12 that tests run programs under, started as a desktop starts them.
"""WindowManager and WINDOW_MANAGERS: what is known of each; start() runs one on a server."""

import contextlib
import os
import shutil
import subprocess
import time

from Xlib import X, Xatom, error

from .common import DEFAULT_TIMEOUT, KILL_GRACE, POLL_INTERVAL, HarnessError
from .processes import die_with_parent, end_process

# How often a starting window manager is given its probe window again: one mapped while it starts
# may go unnoticed.
ASK_AGAIN = 0.05

# openbox as Debian configures it: the Clearlooks theme, its title bar laid out NLIMC (icon,
# title, minimise, maximise, close), and no session of its own.
OPENBOX_CONFIG = "/etc/xdg/openbox/rc.xml"
# The face of openbox's titles and menus (Debian package fonts-dejavu-core).
OPENBOX_FONT = "DejaVu Sans"


def _openbox_settings(folder):
    # Debian's settings with the frame's fonts named: "sans" is whatever face the machine
    # prefers, and the title bar's height follows it.
    config = os.path.join(folder, "openbox-rc.xml")
    with open(OPENBOX_CONFIG, encoding="utf-8") as f:
        text = f.read().replace("<name>sans</name>", f"<name>{OPENBOX_FONT}</name>")
    with open(config, "w", encoding="utf-8") as f:
        f.write(text)
    return ["--config-file", config]


class WindowManager:
    """A window manager of Debian 12 as a desktop starts it: its Debian package, its command,
    whether it needs a session bus (GTK's and KDE's read their settings over one, and would
    start one of their own), and what writes settings of the harness's own into its settings
    folder (given the folder, it returns the arguments that name them)."""

    def __init__(self, name, package, command, session_bus=False, settings=None):
        self.name = name
        self.package = package
        self.command = command
        self.session_bus = session_bus
        self.settings = settings or (lambda _folder: [])

    def __repr__(self):
        return f"<WindowManager {self.name}>"


WINDOW_MANAGERS = {wm.name: wm for wm in (
    WindowManager("openbox", "openbox", ["openbox", "--sm-disable"], settings=_openbox_settings),
    WindowManager("fluxbox", "fluxbox", ["fluxbox"]),
    WindowManager("icewm", "icewm", ["icewm"]),
    WindowManager("xfwm4", "xfwm4", ["xfwm4", "--sm-client-disable"], session_bus=True),
    WindowManager("metacity", "metacity", ["metacity", "--sm-disable"], session_bus=True),
    WindowManager("mutter", "mutter", ["mutter", "--x11", "--sm-disable"], session_bus=True),
    WindowManager("kwin_x11", "kwin-x11", ["kwin_x11"], session_bus=True),
)}


def check_window(server):
    """The window manager's check window (_NET_SUPPORTING_WM_CHECK on the root, naming
    itself), or None."""
    atom = server.conn.intern_atom("_NET_SUPPORTING_WM_CHECK")
    prop = server.root.get_full_property(atom, Xatom.WINDOW)
    if prop is None or not len(prop.value):
        return None
    check = server.conn.create_resource_object("window", prop.value[0])
    try:
        itself = check.get_full_property(atom, Xatom.WINDOW)
    except error.XError:  # gone: left by a window manager that has ended
        return None
    return prop.value[0] if itself is not None and list(itself.value) == [prop.value[0]] \
        else None


def start(server, wm, log):
    """Runs the window manager on the server, its output to the log file; returns its process
    once it is ready."""
    if shutil.which(wm.command[0]) is None:
        raise HarnessError(f"{wm.name} is not installed (Debian package {wm.package})")
    # Its settings, caches and whatever it writes at its first start go to a folder of its own
    # on this server, not to the user's.
    settings = os.path.join(server.runtime_dir, wm.name)
    os.makedirs(settings)
    home = {"HOME": settings, **{f"XDG_{kind}_HOME": os.path.join(settings, kind.lower())
                                 for kind in ("CONFIG", "CACHE", "DATA")}}
    process = subprocess.Popen(
        wm.command + wm.settings(settings), env=server.env(home), stdin=subprocess.DEVNULL,
        stdout=log, stderr=log, start_new_session=True, preexec_fn=die_with_parent)
    try:
        _wait_until_ready(server, wm, process)
    except BaseException:
        end_process(process, KILL_GRACE)
        raise
    return process


def _wait_until_ready(server, wm, process):
    # It is ready once it names its check window and frames a window: a probe, mapped again
    # until it is, as one mapped while the window manager starts may go unnoticed.
    probe = server.root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    deadline = time.monotonic() + 10 * DEFAULT_TIMEOUT
    mapped_at = None
    while check_window(server) is None or probe.query_tree().parent.id == server.root.id:
        if process.poll() is not None or time.monotonic() > deadline:
            raise HarnessError(f"{wm.name} did not start:\n" + server.server_log())
        if mapped_at is None or time.monotonic() - mapped_at > ASK_AGAIN:
            probe.map()
            server.conn.sync()
            mapped_at = time.monotonic()
        time.sleep(POLL_INTERVAL / 4)
    probe.destroy()
    server.conn.sync()


def end(server, process):
    """Ends a window manager that start() ran on the server."""
    # Its connection to the server closed, as xkill closes one, a window manager ends at once;
    # on SIGTERM fluxbox may hang in its signal handler.
    check = check_window(server) if server.conn is not None else None
    if check is not None:
        server.conn.create_resource_object("window", check).kill_client()
        server.conn.sync()
        with contextlib.suppress(subprocess.TimeoutExpired):
            process.wait(KILL_GRACE)
    end_process(process, KILL_GRACE)
