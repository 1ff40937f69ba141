#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 霁岑
# SPDX-License-Identifier: MIT
# The real calendar's start where it could hang or say what it should not: closed standard
# descriptors, termination signals it cannot take, a bus that does not answer, scale settings no
# screen can show, and no XDG_RUNTIME_DIR.
"""Usage: start_test.py JICEN_CALENDAR [unittest options, e.g. a class name]

Each test starts its own X server (no window manager) and its own program, and ends both, also
when it fails.
"""

import os
import signal
import socket
import sys
import tempfile
import threading
import unittest

from atspi_test import AccessibilityBus
from fonts_test import LATIN_FONTS
from calendar_dialog import SCREEN, SIZE, TITLE_LABEL, TODAY, WINDOW, is_title_blue
from program_test import MIN_TITLE_BLUE_PIXELS, CalendarTest, files_under
from xharness import (DEFAULT_TIMEOUT, SERVER_MARK, DesktopSession, HarnessError, XServer,
                      marked_processes, stopped)

PROGRAM = None

TERMINATION_SIGNALS = (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)
# A window at one scale is the dialog's size times it, to a pixel of rounding.
ROUNDING = 1
# How long a start may take that first waits out a bus that does not answer.
SLOW_START = 3 * DEFAULT_TIMEOUT
# The configuration the accessibility bus's daemon runs with (Debian's at-spi2-core).
ACCESSIBILITY_BUS_CONFIG = "/usr/share/defaults/at-spi2/accessibility.conf"


def through_shell(script):
    """The program started by sh, which runs the script and then the program in its place
    ("$0"): the same process, with what the script changed."""
    return ["sh", "-c", f'{script}; exec "$0"', PROGRAM]


def latin_fonts(folder):
    """A font configuration with no font for Chinese, in folder."""
    config = os.path.join(folder, "latin.conf")
    with open(config, "w", encoding="utf-8") as f:
        f.write(LATIN_FONTS.format(cache=os.path.join(folder, "cache")))
    return config


class ClosedDescriptors(unittest.TestCase):
    """Started with standard descriptors closed, the calendar shows all the same: each closed one
    is /dev/null before the program opens anything, so that no line meant for standard error
    goes into the X connection and leaves the program and the server waiting for each other."""

    CLOSED = {"2>&-": (2,), ">&- 2>&-": (1, 2), "<&- >&- 2>&-": (0, 1, 2), "<&-": (0,)}

    def test_the_calendar_shows_with_dev_null_for_each_closed_descriptor(self):
        folder = self.enterContext(tempfile.TemporaryDirectory(prefix="start-test-"))
        # What writes to standard error as the program starts: its own line when no font shows
        # Chinese, and Qt's warnings without XDG_RUNTIME_DIR, which logging rules keep on.
        writers = {"no font for Chinese": {"FONTCONFIG_FILE": latin_fonts(folder)},
                   "Qt's warnings": {"XDG_RUNTIME_DIR": None, "QT_LOGGING_RULES": "*.debug=false"}}
        # Today's clock, unfixed: the library that fixes it opens a file before the program runs.
        for writer, env in writers.items():
            for redirection, closed in self.CLOSED.items():
                with self.subTest(writer=writer, redirection=redirection), \
                        XServer(size=SCREEN) as x, \
                        x.run(through_shell(f"exec {redirection}"), env=env) as prog:
                    win = prog.window()
                    for fd in closed:
                        self.assertEqual(os.readlink(f"/proc/{prog.pid}/fd/{fd}"), "/dev/null",
                                         f"descriptor {fd}")
                    # Painted: its title in blue, digits at least, whatever the fonts.
                    title = win.wait_stable().crop(*TITLE_LABEL)
                    self.assertGreaterEqual(title.count(is_title_blue), MIN_TITLE_BLUE_PIXELS)
                    win.key("Escape")
                    self.assertEqual(prog.wait(), 0)


class BusThatStopsAnswering:
    """A session bus whose daemon answers each client's first line and nothing after, as a
    daemon stopped halfway through a handshake: a client that goes on waits without end.

    waiting_client() waits for a client that has said more after the answer, and so waits now.
    """

    GUID = "0123456789abcdef0123456789abcdef"

    def __init__(self):
        self.address = None
        self._folder = None
        self._server = None
        self._clients = []
        self._waiting = threading.Event()
        self._stop = threading.Event()
        self._threads = []

    def __enter__(self):
        self._folder = tempfile.mkdtemp(prefix="start-test-bus-")
        path = os.path.join(self._folder, "bus")
        self._server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self._server.bind(path)
        self._server.listen(8)
        self._server.settimeout(0.1)
        self.address = f"unix:path={path}"
        self._spawn(self._accept)
        return self

    def __exit__(self, *failure):
        self._stop.set()
        for thread in self._threads:
            thread.join(DEFAULT_TIMEOUT)
        for client in self._clients:
            client.close()
        self._server.close()
        os.unlink(os.path.join(self._folder, "bus"))
        os.rmdir(self._folder)
        return False

    def waiting_client(self, timeout=DEFAULT_TIMEOUT):
        if not self._waiting.wait(timeout):
            raise HarnessError(f"no client waited on the bus within {timeout} s")

    def _spawn(self, target, *arguments):
        thread = threading.Thread(target=target, args=arguments, daemon=True)
        self._threads.append(thread)
        thread.start()

    def _accept(self):
        while not self._stop.is_set():
            try:
                client, _ = self._server.accept()
            except TimeoutError:
                continue
            client.settimeout(0.1)
            self._clients.append(client)
            self._spawn(self._answer_first_line, client)

    def _receive(self, client):
        """The next bytes from a client: b"" once it has gone or the bus stops."""
        while not self._stop.is_set():
            try:
                return client.recv(256)
            except TimeoutError:
                continue
            except OSError:
                return b""
        return b""

    def _answer_first_line(self, client):
        said = b""
        while b"\r\n" not in said:
            chunk = self._receive(client)
            if not chunk:
                return
            said += chunk
        client.sendall(f"OK {self.GUID}\r\n".encode())
        if len(said) > said.index(b"\r\n") + 2 or self._receive(client):
            self._waiting.set()


def ignored_signals(pid):
    """The signals a process ignores, from /proc."""
    with open(f"/proc/{pid}/status", encoding="utf-8") as f:
        mask = next(int(line.split()[1], 16) for line in f if line.startswith("SigIgn:"))
    return {s for s in signal.Signals if mask & (1 << (s - 1))}


class TerminationSignals(CalendarTest):
    def test_a_signal_ends_the_calendar_that_waits_before_its_window(self):
        """The bus answered the program's check, then stopped: Qt's accessibility support waits
        on it while the dialog is built, before the event loop runs. Each signal ends the
        program as its default action does."""
        for signum in TERMINATION_SIGNALS:
            with self.subTest(signum.name), XServer(size=SCREEN) as x, \
                    BusThatStopsAnswering() as bus, \
                    x.run([PROGRAM], env={**TODAY, "DBUS_SESSION_BUS_ADDRESS": bus.address}) \
                    as prog:
                bus.waiting_client()
                self.assertEqual(prog.windows(), [])
                os.kill(prog.pid, signum)
                self.assertEqual(prog.wait(), -signum)

    def test_a_signal_closes_the_running_calendar_through_its_loop(self):
        """As on closing the calendar: status 0 and nothing said (the clipboard's hand-over is
        in desktop_test.py)."""
        for signum in TERMINATION_SIGNALS:
            with self.subTest(signum.name), XServer(size=SCREEN) as x, \
                    x.run([PROGRAM], env=TODAY) as prog:
                prog.window().wait_stable()
                os.kill(prog.pid, signum)
                self.assertEqual(prog.wait(), 0)
                self.assertEqual(prog.stderr, "")

    def test_a_signal_ignored_from_the_start_stays_ignored(self):
        """As under nohup: the calendar goes on, and takes keys after the signal."""
        for signum in TERMINATION_SIGNALS:
            with self.subTest(signum.name), XServer(size=SCREEN) as x, \
                    x.run(through_shell(f"trap '' {signum.name[3:]}"), env=TODAY) as prog:
                win = prog.window()
                before = win.wait_stable(region=TITLE_LABEL)
                self.assertIn(signum, ignored_signals(prog.pid))
                os.kill(prog.pid, signum)
                win.key("Next")
                win.wait_for_change(before, region=TITLE_LABEL)
                win.key("Escape")
                self.assertEqual(prog.wait(), 0)


class StoppedBus(CalendarTest):
    """A bus whose dbus-daemon is stopped takes connections and answers none: the calendar waits
    a moment for an answer, then starts without the session bus."""

    def check_shows_and_closes(self, x, env):
        with x.run([PROGRAM], env={**TODAY, **env}, timeout=SLOW_START) as prog:
            win = prog.window(timeout=SLOW_START)
            self.assertEqual(win.geometry, WINDOW)
            self.assert_painted_calendar(win.wait_stable(), 1)
            win.key("Escape")
            self.assertEqual(prog.wait(), 0)
            self.assertEqual(prog.stderr, "")

    def test_a_stopped_session_bus(self):
        with XServer(size=SCREEN, session_bus=True) as x, stopped(x.session_bus_pid):
            self.check_shows_and_closes(x, {})

    def test_a_stopped_accessibility_bus_with_a_screen_reader(self):
        """The session bus answers, and names the accessibility bus, whose daemon is stopped;
        Qt connects to it when a screen reader runs (here: as if one did)."""
        with XServer(size=SCREEN, session_bus=True) as x:
            bus = AccessibilityBus(x)
            daemons = [pid for pid, _, command in marked_processes(SERVER_MARK, x.mark)
                       if ACCESSIBILITY_BUS_CONFIG in command]
            self.assertEqual(len(daemons), 1, daemons)
            with stopped(*daemons):
                self.check_shows_and_closes(x, bus.program_env())


class ScaleSettings(CalendarTest):
    """Scale settings that are no number are left out; one below what the screen can show gives
    scale 1, one above it the largest scale that still shows the whole dialog on the screen."""

    NO_NUMBER = {"QT_SCALE_FACTOR=nan": {"QT_SCALE_FACTOR": "nan"},
                 "QT_SCALE_FACTOR=inf": {"QT_SCALE_FACTOR": "inf"},
                 "QT_SCALE_FACTOR=abc": {"QT_SCALE_FACTOR": "abc"}}
    TOO_SMALL = {"QT_SCALE_FACTOR=0": {"QT_SCALE_FACTOR": "0"},
                 "QT_SCALE_FACTOR=-1": {"QT_SCALE_FACTOR": "-1"},
                 "QT_SCALE_FACTOR=0.3": {"QT_SCALE_FACTOR": "0.3"},
                 "QT_SCREEN_SCALE_FACTORS=0.5": {"QT_SCREEN_SCALE_FACTORS": "0.5"}}
    TOO_LARGE = {"QT_SCALE_FACTOR=1e9": {"QT_SCALE_FACTOR": "1e9"},
                 "QT_SCALE_FACTOR=100": {"QT_SCALE_FACTOR": "100"},
                 "QT_SCREEN_SCALE_FACTORS=100": {"QT_SCREEN_SCALE_FACTORS": "100"},
                 "QT_SCREEN_SCALE_FACTORS=inf": {"QT_SCREEN_SCALE_FACTORS": "inf"},
                 "QT_FONT_DPI=10000": {"QT_FONT_DPI": "10000"}}
    LARGE_RESOURCES = {"Xft.dpi 10000": {"Xft.dpi": 10000}}
    # A desktop's resolution, which Qt takes over Xft.dpi (in 1024ths of a dot per inch).
    LARGE_DESKTOP = {"XSETTINGS Xft/DPI 10000": {"Xft/DPI": 10000 * 1024}}

    def picture(self, env=None, resources=None, xsettings=None):
        """The calendar's window geometry and its picture under the settings."""
        desktop = DesktopSession("GNOME", xsettings) if xsettings else None
        with XServer(size=SCREEN, resources=resources, desktop=desktop) as x, \
                x.run([PROGRAM], env={**TODAY, **(env or {})}) as prog:
            win = prog.window()
            geometry, image = win.geometry, win.wait_stable()
            win.key("Escape")
            self.assertEqual(prog.wait(), 0)
        return geometry, image

    def test_no_number_and_too_small_give_scale_1(self):
        plain = self.picture()
        for name, env in {**self.NO_NUMBER, **self.TOO_SMALL}.items():
            with self.subTest(name):
                geometry, image = self.picture(env)
                self.assertEqual(geometry, WINDOW)
                self.assertEqual(image, plain[1])

    def test_too_large_gives_the_largest_whole_dialog_on_the_screen(self):
        cases = [(name, env, None, None) for name, env in self.TOO_LARGE.items()]
        cases += [(name, None, resources, None)
                  for name, resources in self.LARGE_RESOURCES.items()]
        cases += [(name, None, None, xsettings) for name, xsettings in self.LARGE_DESKTOP.items()]
        first = None
        for name, env, resources, xsettings in cases:
            with self.subTest(name):
                geometry, image = self.picture(env, resources, xsettings)
                left, top, width, height = geometry
                self.assertTrue(0 <= left and left + width <= SCREEN[0] and 0 <= top
                                and top + height <= SCREEN[1], f"{geometry} is off the screen")
                scale = width / SIZE[0]
                self.assertAlmostEqual(height, SIZE[1] * scale, delta=ROUNDING)
                # As large as the screen lets it be: no longer the size of scale 1.
                self.assertGreater(width, SCREEN[0] / 2)
                self.assertGreater(height, SCREEN[1] / 2)
                self.assert_painted_calendar(image, scale)
                if first is None:
                    first = (geometry, image)
                else:
                    self.assertEqual((geometry, image), first, "another scale than the first's")


class WithoutRuntimeFolder(CalendarTest):
    """Started without XDG_RUNTIME_DIR, as after su or sudo, the calendar writes only its own
    lines and makes no folder: Qt's warnings stay quiet unless a developer asks for them."""

    def run_without(self, env=None):
        """Starts and closes the calendar with a temporary folder and a home of its own; returns
        its status, what it wrote to standard error and what it left in either folder."""
        temporary = self.enterContext(tempfile.TemporaryDirectory(prefix="start-test-tmp-"))
        home = self.enterContext(tempfile.TemporaryDirectory(prefix="start-test-home-"))
        with XServer(size=SCREEN) as x, \
                x.run([PROGRAM], env={**TODAY, "XDG_RUNTIME_DIR": None, "TMPDIR": temporary,
                                      "HOME": home, **(env or {})}) as prog:
            win = prog.window()
            win.wait_stable()
            win.key("Escape")
            status = prog.wait()
            errors = prog.stderr
        return status, errors, files_under(temporary) + files_under(home)

    def test_nothing_said_and_nothing_made(self):
        self.assertEqual(self.run_without(), (0, "", []))

    def test_the_programs_own_line_is_kept(self):
        folder = self.enterContext(tempfile.TemporaryDirectory(prefix="start-test-"))
        status, errors, made = self.run_without({"FONTCONFIG_FILE": latin_fonts(folder)})
        self.assertEqual((status, made), (0, []))
        lines = errors.splitlines()
        self.assertEqual(len(lines), 1, errors)
        self.assertIn("No font for Chinese", lines[0])

    def test_logging_rules_show_qts_warnings(self):
        status, errors, made = self.run_without({"QT_LOGGING_RULES": "*.debug=false"})
        self.assertEqual((status, made), (0, []))
        self.assertIn("QStandardPaths", errors)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    PROGRAM = sys.argv.pop(1)
    unittest.main()
