# SPDX-FileCopyrightText: 2026 霁岑
# SPDX-License-Identifier: MIT
# A private Xvfb for a test, with what a desktop would run beside it when asked, and its windows.
"""XServer: a private Xvfb and everything a test runs on it, ended with it."""

import contextlib
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

from Xlib import X, Xatom, display, error

from . import window_managers
from .common import DEFAULT_TIMEOUT, POLL_INTERVAL, HarnessError
from .environment import clean_environment
from .input import Input
from .pictures import grab
from .processes import (SERVER_MARK, die_with_parent, end_process, end_processes,
                        marked_processes, new_mark, terminate_raises)
from .program import Program
from .session import SessionBus
from .windows import Window


class XServer(Input):
    """A private Xvfb, with no window manager unless asked for, as a context manager.

    size is (width, height); depth the colour depth; dpi the resolution Xvfb reports;
    resources X resources put on the root window before any program starts, as xrdb would,
    e.g. {"Xft.dpi": 192} to make Qt scale by 2. With window_manager=True, openbox runs on it
    with Debian's default configuration, as on a desktop; or the one named (a key of
    WINDOW_MANAGERS), with its default settings in a folder of its own. session_bus gives the
    server's programs a private D-Bus session bus (Debian's dbus-daemon), at
    session_bus_address, as a desktop has one; a window manager that needs one has it too. The
    pointer is parked in the bottom-right corner so that it hovers over nothing.

    desktop makes the server's programs run in a desktop session: a DesktopSession, whose
    XDG_CURRENT_DESKTOP they get, and whose XSETTINGS an xsettingsd on the server serves from a
    settings file in the server's own folder, as GNOME's settings daemon serves them.

    Keys and the pointer are driven by the methods of Input (input.py).
    """

    def __init__(self, size=(1024, 768), depth=24, dpi=None, resources=None, name=None,
                 window_manager=False, session_bus=False, desktop=None):
        self.size = tuple(size)
        self.depth = depth
        self.dpi = dpi
        self.resources = dict(resources or {})
        self.name = name or os.path.splitext(os.path.basename(sys.argv[0] or "e2e"))[0]
        if window_manager is True:
            window_manager = "openbox"
        self.window_manager = (window_managers.WINDOW_MANAGERS[window_manager]
                               if window_manager else None)
        self.session_bus = session_bus or bool(self.window_manager
                                                and self.window_manager.session_bus)
        self.desktop = desktop
        self.mark = new_mark()
        # What was still running when the server ended, and was then ended.
        self.left_behind = []
        self.display_name = None
        self.conn = None
        self.root = None
        self.runtime_dir = None
        self._bus = None
        self._xsettings = None
        self._window_manager = None
        self._server = None
        self._server_log = None
        self._stack = None
        self._failure_saved = None

    # -- lifecycle ----------------------------------------------------------------------------

    def __enter__(self):
        self._stack = contextlib.ExitStack()
        try:
            self._stack.enter_context(terminate_raises())
            self._start()
        except BaseException:
            self._stop()
            self._stack.close()
            raise
        return self

    def __exit__(self, exc_type, exc, tb):
        try:
            if exc_type is not None:
                self.save_screen_for_failure(exc)
        finally:
            try:
                self._stop()
            finally:
                self._stack.close()
        if exc_type is None and self.left_behind:
            raise HarnessError(f"still running when the X server ended: {self.left_behind}")
        return False

    def _start(self):
        if shutil.which("Xvfb") is None:
            raise HarnessError("Xvfb is not installed (Debian package xvfb)")
        read_fd, write_fd = os.pipe()
        self._server_log = tempfile.TemporaryFile()
        width, height = self.size
        command = ["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
                   f"{width}x{height}x{self.depth}", "-nolisten", "tcp", "-noreset"]
        if self.dpi:
            command += ["-dpi", str(self.dpi)]
        try:
            self._server = subprocess.Popen(
                command, pass_fds=[write_fd], stdin=subprocess.DEVNULL,
                stdout=self._server_log, stderr=self._server_log,
                env={**os.environ, SERVER_MARK: self.mark},
                start_new_session=True, preexec_fn=die_with_parent)
        finally:
            os.close(write_fd)
        try:
            number = self._read_display_number(read_fd)
        finally:
            os.close(read_fd)
        self.display_name = f":{number}"
        self.runtime_dir = tempfile.mkdtemp(prefix="xharness-runtime-")
        if self.session_bus:
            self._bus = SessionBus(self.runtime_dir, self.env(), self.mark)
        self.conn = display.Display(self.display_name)
        self.root = self.conn.screen().root
        if self.resources:
            self.set_resources(self.resources)
        self.root.warp_pointer(width - 1, height - 1)
        self.conn.sync()
        if self.desktop is not None and self.desktop.xsettings:
            self._xsettings = self.desktop.serve(self, self._server_log)
        if self.window_manager is not None:
            self._window_manager = window_managers.start(self, self.window_manager,
                                                         self._server_log)

    def _read_display_number(self, fd):
        # Xvfb writes the display it chose, then a newline, once it accepts connections.
        deadline = time.monotonic() + 10 * DEFAULT_TIMEOUT
        text = b""
        while not text.endswith(b"\n"):
            remaining = deadline - time.monotonic()
            ready, _, _ = select.select([fd], [], [], max(remaining, 0))
            chunk = os.read(fd, 64) if ready else b""
            if not chunk:
                self._server.kill()
                self._server.wait()
                raise HarnessError("Xvfb did not start:\n" + self.server_log())
            text += chunk
        return int(text.decode().strip())

    def _stop(self):
        if self._window_manager is not None:
            window_managers.end(self, self._window_manager)
            self._window_manager = None
        if self._xsettings is not None:
            end_process(self._xsettings)
            self._xsettings = None
        if self._bus is not None:
            self._bus.stop()
            self._bus = None
        if self.conn is not None:
            with contextlib.suppress(Exception):
                self.conn.close()
            self.conn = None
        if self._server is not None:
            end_process(self._server)  # Xvfb removes its lock file and socket on SIGTERM
            self._server = None
        if self.runtime_dir is not None:
            shutil.rmtree(self.runtime_dir, ignore_errors=True)
            self.runtime_dir = None
        if self._server_log is not None:
            self._server_log.close()
            self._server_log = None
        left = marked_processes(SERVER_MARK, self.mark)
        self.left_behind += [command for _, _, command in left]
        end_processes([pid for pid, _, _ in left])

    def server_log(self):
        """What Xvfb, the window manager and xsettingsd printed."""
        if self._server_log is None:
            return ""
        self._server_log.seek(0)
        return self._server_log.read().decode(errors="replace")

    def save_screen_for_failure(self, failure):
        """Saves the screen once per failure (a program saves it before it is ended)."""
        if self.conn is None or failure is self._failure_saved:
            return
        self._failure_saved = failure
        try:
            path = self.grab().save(f"{self.name}-screen")
            print(f"xharness: screen at the failure saved as {path}", file=sys.stderr)
        except Exception as failure:  # the failure being reported matters more than this one
            print(f"xharness: could not save the screen: {failure}", file=sys.stderr)

    # -- what runs beside it ------------------------------------------------------------------

    @property
    def session_bus_address(self):
        """The address of the server's session bus, or None without one."""
        return self._bus.address if self._bus is not None else None

    @property
    def session_bus_pid(self):
        """The process id of the session bus's daemon, or None without one."""
        return self._bus.pid if self._bus is not None else None

    def bus_log(self):
        """What the session bus printed."""
        return self._bus.log() if self._bus is not None else ""

    @property
    def window_manager_process(self):
        """The window manager's process (a subprocess.Popen), or None."""
        return self._window_manager

    def window_manager_check(self):
        """The window manager's check window (_NET_SUPPORTING_WM_CHECK), or None."""
        return window_managers.check_window(self)

    def work_area(self):
        """(x, y, width, height) of the screen that the window manager leaves to windows
        (_NET_WORKAREA, without its panels), or the whole screen."""
        prop = self.root.get_full_property(self.conn.intern_atom("_NET_WORKAREA"),
                                           Xatom.CARDINAL)
        if prop is None or len(prop.value) < 4:
            return (0, 0, *self.size)
        return tuple(prop.value[:4])

    # -- environment and programs -------------------------------------------------------------

    def env(self, overrides=None):
        """The environment for a program on this server: clean_environment() plus DISPLAY, the
        server's mark and its session bus, if it has one."""
        base = {"DISPLAY": self.display_name, "XDG_RUNTIME_DIR": self.runtime_dir,
                SERVER_MARK: self.mark}
        if self.session_bus_address:
            base["DBUS_SESSION_BUS_ADDRESS"] = self.session_bus_address
        if self.desktop is not None:
            base["XDG_CURRENT_DESKTOP"] = self.desktop.name
        base.update(overrides or {})
        return clean_environment(base)

    def run(self, command, env=None, timeout=DEFAULT_TIMEOUT, leaves_processes=False):
        """A Program on this server (use it as a context manager)."""
        return Program(command, env=self.env(env), server=self, timeout=timeout,
                       leaves_processes=leaves_processes)

    def set_resources(self, resources):
        """Sets the root window's RESOURCE_MANAGER, as xrdb does: {"Xft.dpi": 192}."""
        text = "".join(f"{key}:\t{value}\n" for key, value in resources.items())
        self.root.change_property(self.conn.intern_atom("RESOURCE_MANAGER"), Xatom.STRING, 8,
                                  text.encode("latin-1"))
        self.conn.sync()

    # -- windows and pixels -------------------------------------------------------------------

    def windows(self, pid=None, title=None):
        """The mapped top-level windows, oldest first, optionally of a process or a title.

        Under a window manager these are the windows it manages (_NET_CLIENT_LIST), not its
        frames."""
        if self._window_manager is not None:
            clients = self.root.get_full_property(self.conn.intern_atom("_NET_CLIENT_LIST"),
                                                  Xatom.WINDOW)
            tops = [self.conn.create_resource_object("window", wid)
                    for wid in (clients.value if clients is not None else [])]
        else:
            tops = self.root.query_tree().children
        found = []
        for child in tops:
            win = Window(self, child)
            try:
                if child.get_attributes().map_state != X.IsViewable \
                        or (pid is not None and win.pid != pid) \
                        or (title is not None and win.title != title):
                    continue
            except error.XError:  # it went away while we looked
                continue
            found.append(win)
        return found

    def wait_for_window(self, pid=None, title=None, timeout=DEFAULT_TIMEOUT, program=None):
        """Waits until a top-level window of the process and/or title is mapped."""
        deadline = time.monotonic() + timeout
        while True:
            found = self.windows(pid=pid, title=title)
            if found:
                return found[0]
            if program is not None and not program.running:
                raise HarnessError(f"{program} ended (status {program.returncode}) without "
                                   f"mapping a window\n{program.output_report()}")
            if time.monotonic() > deadline:
                mapped = [f"{w.id:#x} {w.title!r} pid {w.pid}" for w in self.windows()]
                raise HarnessError(f"no window (pid {pid}, title {title!r}) mapped within "
                                   f"{timeout} s; mapped: {mapped or 'none'}")
            time.sleep(POLL_INTERVAL)

    def grab(self, x=0, y=0, width=None, height=None):
        """The screen's image, or a region of it in root coordinates."""
        return grab(self.conn, self.root, x, y, width, height, self.size)
