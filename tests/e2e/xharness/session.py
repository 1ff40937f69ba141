# SPDX-FileCopyrightText: 2026 霁岑
# SPDX-License-Identifier: MIT
# What a desktop gives its programs besides the X server: a session bus, a session, its settings.
"""SessionBus, a private D-Bus session bus, and DesktopSession, a desktop's name and XSETTINGS
served by xsettingsd."""

import contextlib
import os
import shutil
import signal
import subprocess
import tempfile
import time

from Xlib import X, error

from .common import DEFAULT_TIMEOUT, POLL_INTERVAL, HarnessError
from .processes import SERVER_MARK, die_with_parent, end_processes, marked_processes

# GNOME's own font, at 96 dpi (Xft/DPI is in 1024ths of a dot per inch).
GNOME_XSETTINGS = {"Gtk/FontName": "Cantarell 11", "Xft/DPI": 96 * 1024}


class SessionBus:
    """Debian's dbus-daemon as a session bus in a folder of its own, for an X server's
    programs (env: their environment, without the bus), in a process group of its own, which
    the services it starts stay in; stop() ends them with it."""

    def __init__(self, folder, env, mark):
        if shutil.which("dbus-daemon") is None:
            raise HarnessError("dbus-daemon is not installed (Debian package dbus)")
        self._mark = mark
        self._log = tempfile.TemporaryFile()
        read_fd, write_fd = os.pipe()
        try:
            self._daemon = subprocess.Popen(
                ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                 f"--address=unix:dir={folder}", f"--print-address={write_fd}"],
                pass_fds=[write_fd], env=env, stdin=subprocess.DEVNULL, stdout=self._log,
                stderr=self._log, start_new_session=True, preexec_fn=die_with_parent)
        finally:
            os.close(write_fd)
        with os.fdopen(read_fd, "rb") as pipe:
            self.address = pipe.readline().decode().strip()
        if not self.address:
            self.stop()
            raise HarnessError(f"dbus-daemon did not start:\n{self.log()}")

    @property
    def pid(self):
        return self._daemon.pid

    def log(self):
        """What the bus printed."""
        if self._log.closed:
            return ""
        self._log.seek(0)
        return self._log.read().decode(errors="replace")

    def stop(self):
        group = self._daemon.pid
        with contextlib.suppress(ProcessLookupError):
            os.killpg(group, signal.SIGTERM)
        try:
            self._daemon.wait(DEFAULT_TIMEOUT)
        except subprocess.TimeoutExpired:
            self._daemon.kill()
            self._daemon.wait()
        # The services it started go with it.
        end_processes([pid for pid, pgrp, _ in marked_processes(SERVER_MARK, self._mark)
                       if pgrp == group])
        self._log.close()


class DesktopSession:
    """A desktop session for the programs on an XServer: its name in XDG_CURRENT_DESKTOP
    ("GNOME", "XFCE", "ubuntu:GNOME") and the XSETTINGS it serves, by name: a str is served as
    a string, an int as an integer ({"Gtk/FontName": "Cantarell 11", "Xft/DPI": 96 * 1024})."""

    def __init__(self, name, xsettings=None):
        self.name = name
        self.xsettings = dict(xsettings or {})

    def __repr__(self):
        return f"<DesktopSession {self.name} {self.xsettings}>"

    def xsettings_file(self):
        """The settings in xsettingsd's file format."""
        lines = []
        for key, value in self.xsettings.items():
            if isinstance(value, bool) or not isinstance(value, (int, str)):
                raise ValueError(f"{key}: XSETTINGS are served as str or int, not {value!r}")
            if isinstance(value, str):
                escaped = value.replace("\\", "\\\\").replace('"', '\\"')
                lines.append(f'{key} "{escaped}"\n')
            else:
                lines.append(f"{key} {value}\n")
        return "".join(lines)

    def serve(self, server, log):
        """Runs xsettingsd on the server with the session's settings, from a file in the
        server's folder, its output to the log file; returns its process once it serves them."""
        if shutil.which("xsettingsd") is None:
            raise HarnessError("xsettingsd is not installed (Debian package xsettingsd)")
        config = os.path.join(server.runtime_dir, "xsettingsd.conf")
        with open(config, "w", encoding="utf-8") as f:
            f.write(self.xsettings_file())
        process = subprocess.Popen(
            ["xsettingsd", "--config", config, "--screen", "0"], env=server.env(),
            stdin=subprocess.DEVNULL, stdout=log, stderr=log, start_new_session=True,
            preexec_fn=die_with_parent)
        # It serves once it owns the screen's selection and has written the settings on the
        # owner's window.
        selection = server.conn.intern_atom("_XSETTINGS_S0")
        settings = server.conn.intern_atom("_XSETTINGS_SETTINGS")
        deadline = time.monotonic() + 10 * DEFAULT_TIMEOUT
        while True:
            owner = server.conn.get_selection_owner(selection)
            with contextlib.suppress(error.XError):
                if owner != X.NONE and owner.get_full_property(settings, settings) is not None:
                    return process
            if process.poll() is not None or time.monotonic() > deadline:
                process.kill()
                process.wait()
                raise HarnessError("xsettingsd did not start:\n" + server.server_log())
            time.sleep(POLL_INTERVAL)
