# SPDX-FileCopyrightText: 2026 霁岑
# SPDX-License-Identifier: MIT
# Xvfb harness for driving the real program: X server, program runner, windows, pixels, input.
"""Tools for tests of the real program under a private Xvfb (no window manager unless asked).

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
its environment, which whatever it starts inherits, even a daemon that leaves its process group
(such as the bus libdbus autolaunches when a session has none). A program that leaves such a
process behind fails its test, and the harness ends the process; so does anything still running
on an X server when the server ends. A server's programs have no session bus, unless the server
is made with ``session_bus=True``: then they share a private one that ends with the server.

Runs on Debian's /usr/bin/python3 with python3-xlib and python3-pil (Pillow, for the pictures);
the rest is the standard library, plus the Xvfb and xdotool programs and libX11 (for the old text
properties).
"""

import collections
import contextlib
import ctypes
import os
import secrets
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

import PIL.Image
import PIL.ImageChops
from Xlib import X, Xatom, display, error
from Xlib.protocol import event as xevent

# Long enough for a loaded machine; it only catches hangs, the times belong to the benchmark.
DEFAULT_TIMEOUT = 5.0
# How often waits look again at windows and pixels.
POLL_INTERVAL = 0.02
# A window's image counts as settled once it has not changed for this long.
DEFAULT_SETTLE = 0.3
# Time between the two clicks of a double-click: well inside any toolkit's double-click interval.
DOUBLE_CLICK_GAP_MS = 80
# How often a starting window manager is given its probe window again: one mapped while it starts
# may go unnoticed.
WINDOW_MANAGER_ASK_AGAIN = 0.05
# Between a program's polite end (SIGTERM) and the forced one (SIGKILL).
KILL_GRACE = 1.0

# The environment variables that mark what a server and a program started.
SERVER_MARK = "XHARNESS_SERVER"
PROGRAM_MARK = "XHARNESS_PROGRAM"

# Environment variables that would let the calling desktop leak into a test: they pick another
# display or platform, scale the program, reach the session's message bus, or name the desktop
# (Qt picks its platform theme by it, GNOME's with GTK's look).
_LEAKY_ENVIRONMENT = (
    "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XAUTHORITY", "XDG_SESSION_TYPE",
    "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
    "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI",
    "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_USE_PHYSICAL_DPI", "GDK_SCALE", "GDK_DPI_SCALE",
    "GDK_BACKEND", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR",
    # The desktop session, by which Qt picks its platform theme (XServer's desktop sets one).
    "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "GNOME_DESKTOP_SESSION_ID",
    "KDE_FULL_SESSION", "KDE_SESSION_VERSION",
)


class HarnessError(Exception):
    """Something the harness waited for did not happen (no window, no exit, no change)."""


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


def clean_environment(overrides=None):
    """os.environ without the desktop's display, scaling and bus settings, plus overrides.

    An override of None removes the variable.
    """
    env = {k: v for k, v in os.environ.items() if k not in _LEAKY_ENVIRONMENT}
    for key, value in (overrides or {}).items():
        if value is None:
            env.pop(key, None)
        else:
            env[key] = str(value)
    return env


# libfaketime, from Debian's faketime package.
FAKETIME_LIBRARY = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"


def fixed_date(when):
    """Environment overrides under which a program's clock starts at `when` ("2024-05-15
    10:00:00") and runs on from there, so that "today" is the same whenever a test runs. The
    monotonic clock, which drives timers, is left alone."""
    return {"LD_PRELOAD": FAKETIME_LIBRARY, "FAKETIME": "@" + when,
            "FAKETIME_DONT_FAKE_MONOTONIC": "1",
            # Files keep their times: fontconfig would find every cache out of date and write
            # it again on each start.
            "NO_FAKE_STAT": "1"}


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


def _end_process(process, grace=DEFAULT_TIMEOUT):
    """Ends a process the harness started: politely, then by force after grace seconds."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(grace)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def _die_with_parent():
    # Runs in the child before exec: the X server must not outlive a test killed outright.
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def _new_mark():
    return f"{os.getpid()}-{secrets.token_hex(6)}"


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
def _terminate_raises():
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


# ---------------------------------------------------------------------------------------------
# Images


class Image:
    """An RGB image, a Pillow image underneath (picture), compared and counted pixel by pixel."""

    def __init__(self, picture):
        self.picture = picture if picture.mode == "RGB" else picture.convert("RGB")

    @classmethod
    def from_rgb(cls, width, height, rgb):
        """From bytes, 3 per pixel, rows top to bottom."""
        return cls(PIL.Image.frombytes("RGB", (width, height), bytes(rgb)))

    @property
    def width(self):
        return self.picture.width

    @property
    def height(self):
        return self.picture.height

    @property
    def size(self):
        return self.picture.size

    @property
    def rgb(self):
        """The pixels as bytes, 3 per pixel, rows top to bottom."""
        return self.picture.tobytes()

    def __eq__(self, other):
        return isinstance(other, Image) and self.size == other.size and self.rgb == other.rgb

    def __hash__(self):
        return hash((self.size, self.rgb))

    def __repr__(self):
        return f"<Image {self.width} x {self.height}>"

    def pixel(self, x, y):
        """The (r, g, b) of one pixel."""
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise IndexError(f"pixel {x}, {y} is outside {self.width} x {self.height}")
        return self.picture.getpixel((x, y))

    def crop(self, x, y, width, height):
        """The part at x, y of the given size (which must lie inside the image)."""
        if x < 0 or y < 0 or width < 0 or height < 0 or x + width > self.width \
                or y + height > self.height:
            raise ValueError(f"region {x}, {y}, {width} x {height} is outside "
                             f"{self.width} x {self.height}")
        return Image(self.picture.crop((x, y, x + width, y + height)))

    def pixels(self):
        """Every pixel as an (r, g, b) tuple, row by row."""
        return iter(self.picture.getdata())

    def colours(self):
        """A Counter of (r, g, b) -> number of pixels."""
        counts = self.picture.getcolors(maxcolors=max(1, self.width * self.height)) or []
        return collections.Counter({colour: n for n, colour in counts})

    def count(self, match, tolerance=0):
        """How many pixels match.

        match is an (r, g, b) colour, with each channel allowed to differ by up to tolerance,
        or a predicate taking (r, g, b), e.g. lambda c: c[0] > 180 and c[1] < 80 and c[2] < 80.
        """
        if not callable(match) and tolerance == 0:
            return self.colours()[tuple(match)]
        test = _matcher(match, tolerance)
        return sum(1 for c in self.pixels() if test(c))

    def dominant_colour(self):
        """The most frequent colour, usually the background."""
        return self.colours().most_common(1)[0][0]

    def bounding_box(self, match, tolerance=0):
        """(x, y, width, height) of the pixels that match (as in count), or None."""
        test = _matcher(match, tolerance)
        mask = PIL.Image.new("1", self.size)
        mask.putdata([1 if test(c) else 0 for c in self.pixels()])
        return _box(mask.getbbox())

    def diff_box(self, other):
        """(x, y, width, height) of the pixels that differ from another image of the same size,
        or None."""
        return _box(self._difference(other).getbbox())

    def diff_count(self, other):
        """How many pixels differ from another image of the same size."""
        return sum(1 for c in self._difference(other).getdata() if c != (0, 0, 0))

    def differs(self, other):
        """True when any pixel differs (or the sizes do)."""
        return self.size != other.size or self.rgb != other.rgb

    def _difference(self, other):
        if self.size != other.size:
            raise ValueError(f"cannot compare {self.size} with {other.size}")
        return PIL.ImageChops.difference(self.picture, other.picture)

    def save_png(self, path):
        self.picture.save(path, "PNG")
        return path

    def save(self, name):
        """Saves as PNG under artifact_dir() and returns the path."""
        return self.save_png(artifact_path(name if name.endswith(".png") else name + ".png"))


def _matcher(match, tolerance):
    """A predicate on (r, g, b): match itself, or a colour within tolerance on each channel."""
    if callable(match):
        return match
    r0, g0, b0 = match
    return lambda c: (abs(c[0] - r0) <= tolerance and abs(c[1] - g0) <= tolerance
                      and abs(c[2] - b0) <= tolerance)


def _box(bbox):
    """Pillow's (left, top, right, bottom), right and bottom excluded, as (x, y, width, height)."""
    if bbox is None:
        return None
    left, top, right, bottom = bbox
    return (left, top, right - left, bottom - top)


def _zpixmap_to_image(data, width, height, bytes_per_line, bits_per_pixel, lsb_first):
    if bits_per_pixel != 32:
        raise HarnessError(f"only 32-bit pixels are supported, not {bits_per_pixel}")
    # Pixel value 0x00RRGGBB: in memory B G R X when the server is little-endian.
    layout = "BGRX" if lsb_first else "XRGB"
    return Image(PIL.Image.frombytes("RGB", (width, height), bytes(data), "raw", layout,
                                     bytes_per_line))


# ---------------------------------------------------------------------------------------------
# Desktop sessions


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


# GNOME's own font, at 96 dpi (Xft/DPI is in 1024ths of a dot per inch).
GNOME_XSETTINGS = {"Gtk/FontName": "Cantarell 11", "Xft/DPI": 96 * 1024}


# ---------------------------------------------------------------------------------------------
# X server


class XServer:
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
        self.window_manager = WINDOW_MANAGERS[window_manager] if window_manager else None
        self.session_bus = session_bus or bool(self.window_manager
                                                and self.window_manager.session_bus)
        self.session_bus_address = None
        self.desktop = desktop
        self._xsettings = None
        self.mark = _new_mark()
        # What was still running when the server ended, and was then ended.
        self.left_behind = []
        self._bus = None
        self._bus_log = None
        self.display_name = None
        self.conn = None
        self.runtime_dir = None
        self._window_manager = None
        self._server = None
        self._server_log = None
        self._stack = None
        self._failure_saved = None

    # -- lifecycle ----------------------------------------------------------------------------

    def __enter__(self):
        self._stack = contextlib.ExitStack()
        try:
            self._stack.enter_context(_terminate_raises())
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
                start_new_session=True, preexec_fn=_die_with_parent)
        finally:
            os.close(write_fd)
        try:
            number = self._read_display_number(read_fd)
        finally:
            os.close(read_fd)
        self.display_name = f":{number}"
        self.runtime_dir = tempfile.mkdtemp(prefix="xharness-runtime-")
        if self.session_bus:
            self._start_session_bus()
        self.conn = display.Display(self.display_name)
        self.root = self.conn.screen().root
        if self.resources:
            self.set_resources(self.resources)
        self.root.warp_pointer(width - 1, height - 1)
        self.conn.sync()
        if self.desktop is not None and self.desktop.xsettings:
            self._start_xsettings()
        if self.window_manager is not None:
            self._start_window_manager()

    def _start_window_manager(self):
        wm = self.window_manager
        if shutil.which(wm.command[0]) is None:
            raise HarnessError(f"{wm.name} is not installed (Debian package {wm.package})")
        # Its settings, caches and whatever it writes at its first start go to a folder of its
        # own on this server, not to the user's.
        settings = os.path.join(self.runtime_dir, wm.name)
        os.makedirs(settings)
        home = {"HOME": settings, **{f"XDG_{kind}_HOME": os.path.join(settings, kind.lower())
                                     for kind in ("CONFIG", "CACHE", "DATA")}}
        self._window_manager = subprocess.Popen(
            wm.command + wm.settings(settings), env=self.env(home), stdin=subprocess.DEVNULL,
            stdout=self._server_log, stderr=self._server_log, start_new_session=True,
            preexec_fn=_die_with_parent)
        # It is ready once it names its check window and frames a window: a probe, mapped
        # again until it is, as one mapped while the window manager starts may go unnoticed.
        probe = self.root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        deadline = time.monotonic() + 10 * DEFAULT_TIMEOUT
        mapped_at = None
        while self.window_manager_check() is None or \
                probe.query_tree().parent.id == self.root.id:
            if self._window_manager.poll() is not None or time.monotonic() > deadline:
                raise HarnessError(f"{wm.name} did not start:\n" + self.server_log())
            if mapped_at is None or time.monotonic() - mapped_at > WINDOW_MANAGER_ASK_AGAIN:
                probe.map()
                self.conn.sync()
                mapped_at = time.monotonic()
            time.sleep(POLL_INTERVAL / 4)
        probe.destroy()
        self.conn.sync()

    def _start_xsettings(self):
        if shutil.which("xsettingsd") is None:
            raise HarnessError("xsettingsd is not installed (Debian package xsettingsd)")
        config = os.path.join(self.runtime_dir, "xsettingsd.conf")
        with open(config, "w", encoding="utf-8") as f:
            f.write(self.desktop.xsettings_file())
        self._xsettings = subprocess.Popen(
            ["xsettingsd", "--config", config, "--screen", "0"], env=self.env(),
            stdin=subprocess.DEVNULL, stdout=self._server_log, stderr=self._server_log,
            start_new_session=True, preexec_fn=_die_with_parent)
        # It serves once it owns the screen's selection and has written the settings on the
        # owner's window.
        selection = self.conn.intern_atom("_XSETTINGS_S0")
        settings = self.conn.intern_atom("_XSETTINGS_SETTINGS")
        deadline = time.monotonic() + 10 * DEFAULT_TIMEOUT
        while True:
            owner = self.conn.get_selection_owner(selection)
            with contextlib.suppress(error.XError):
                if owner != X.NONE and owner.get_full_property(settings, settings) is not None:
                    break
            if self._xsettings.poll() is not None or time.monotonic() > deadline:
                raise HarnessError("xsettingsd did not start:\n" + self.server_log())
            time.sleep(POLL_INTERVAL)

    def _end_window_manager(self):
        # Its connection to the server closed, as xkill closes one, a window manager ends at once;
        # on SIGTERM fluxbox may hang in its signal handler.
        check = self.window_manager_check() if self.conn is not None else None
        if check is not None:
            self.conn.create_resource_object("window", check).kill_client()
            self.conn.sync()
            with contextlib.suppress(subprocess.TimeoutExpired):
                self._window_manager.wait(KILL_GRACE)
        _end_process(self._window_manager, KILL_GRACE)

    def window_manager_check(self):
        """The window manager's check window (_NET_SUPPORTING_WM_CHECK on the root, naming
        itself), or None."""
        atom = self.conn.intern_atom("_NET_SUPPORTING_WM_CHECK")
        prop = self.root.get_full_property(atom, Xatom.WINDOW)
        if prop is None or not len(prop.value):
            return None
        check = self.conn.create_resource_object("window", prop.value[0])
        try:
            itself = check.get_full_property(atom, Xatom.WINDOW)
        except error.XError:  # gone: left by a window manager that has ended
            return None
        return prop.value[0] if itself is not None and list(itself.value) == [prop.value[0]] \
            else None

    @property
    def window_manager_process(self):
        """The window manager's process (a subprocess.Popen), or None."""
        return self._window_manager

    def work_area(self):
        """(x, y, width, height) of the screen that the window manager leaves to windows
        (_NET_WORKAREA, without its panels), or the whole screen."""
        prop = self.root.get_full_property(self.conn.intern_atom("_NET_WORKAREA"),
                                           Xatom.CARDINAL)
        if prop is None or len(prop.value) < 4:
            return (0, 0, *self.size)
        return tuple(prop.value[:4])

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

    def _start_session_bus(self):
        if shutil.which("dbus-daemon") is None:
            raise HarnessError("dbus-daemon is not installed (Debian package dbus)")
        self._bus_log = tempfile.TemporaryFile()
        read_fd, write_fd = os.pipe()
        try:
            # In a process group of its own, which the services it starts stay in.
            self._bus = subprocess.Popen(
                ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                 f"--address=unix:dir={self.runtime_dir}", f"--print-address={write_fd}"],
                pass_fds=[write_fd], env=self.env(), stdin=subprocess.DEVNULL,
                stdout=self._bus_log, stderr=self._bus_log, start_new_session=True,
                preexec_fn=_die_with_parent)
        finally:
            os.close(write_fd)
        with os.fdopen(read_fd, "rb") as pipe:
            address = pipe.readline().decode().strip()
        if not address:
            raise HarnessError(f"dbus-daemon did not start:\n{self.bus_log()}")
        self.session_bus_address = address

    def _stop_session_bus(self):
        group = self._bus.pid
        with contextlib.suppress(ProcessLookupError):
            os.killpg(group, signal.SIGTERM)
        try:
            self._bus.wait(DEFAULT_TIMEOUT)
        except subprocess.TimeoutExpired:
            self._bus.kill()
            self._bus.wait()
        self._bus = None
        self.session_bus_address = None
        # The services it started go with it.
        end_processes([pid for pid, pgrp, _ in marked_processes(SERVER_MARK, self.mark)
                       if pgrp == group])

    @property
    def session_bus_pid(self):
        """The process id of the session bus's daemon, or None without one."""
        return self._bus.pid if self._bus is not None else None

    def bus_log(self):
        """What the session bus printed."""
        if self._bus_log is None:
            return ""
        self._bus_log.seek(0)
        return self._bus_log.read().decode(errors="replace")

    def _stop(self):
        if self._window_manager is not None:
            self._end_window_manager()
            self._window_manager = None
        if self._xsettings is not None:
            _end_process(self._xsettings)
            self._xsettings = None
        if self._bus is not None:
            self._stop_session_bus()
        if self.conn is not None:
            with contextlib.suppress(Exception):
                self.conn.close()
            self.conn = None
        if self._server is not None:
            _end_process(self._server)  # Xvfb removes its lock file and socket on SIGTERM
            self._server = None
        if self.runtime_dir is not None:
            shutil.rmtree(self.runtime_dir, ignore_errors=True)
            self.runtime_dir = None
        if self._server_log is not None:
            self._server_log.close()
            self._server_log = None
        if self._bus_log is not None:
            self._bus_log.close()
            self._bus_log = None
        left = marked_processes(SERVER_MARK, self.mark)
        self.left_behind += [command for _, _, command in left]
        end_processes([pid for pid, _, _ in left])

    def server_log(self):
        """What Xvfb printed."""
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

    # -- windows ------------------------------------------------------------------------------

    def windows(self, pid=None, title=None):
        """The mapped top-level windows, oldest first, optionally of a process or a title.

        Under a window manager these are the windows it manages (_NET_CLIENT_LIST), not its
        frames."""
        found = []
        if self._window_manager is not None:
            clients = self.root.get_full_property(self.conn.intern_atom("_NET_CLIENT_LIST"),
                                                  Xatom.WINDOW)
            tops = [self.conn.create_resource_object("window", wid)
                    for wid in (clients.value if clients is not None else [])]
        else:
            tops = self.root.query_tree().children
        for child in tops:
            win = Window(self, child)
            try:
                if child.get_attributes().map_state != X.IsViewable:
                    continue
                if pid is not None and win.pid != pid:
                    continue
                if title is not None and win.title != title:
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

    # -- pixels -------------------------------------------------------------------------------

    def grab(self, x=0, y=0, width=None, height=None):
        """The screen's image, or a region of it in root coordinates."""
        return _grab(self, self.root, x, y, width, height, self.size)

    # -- input (xdotool, real events through XTEST) -------------------------------------------

    def xdotool(self, *arguments):
        if shutil.which("xdotool") is None:
            raise HarnessError("xdotool is not installed (Debian package xdotool)")
        result = subprocess.run(["xdotool", *map(str, arguments)], env=self.env(),
                                capture_output=True, text=True, timeout=DEFAULT_TIMEOUT)
        if result.returncode != 0:
            raise HarnessError(f"xdotool {' '.join(map(str, arguments))} failed: "
                               f"{result.stderr.strip()}")
        return result.stdout

    def key(self, *names, delay_ms=20):
        """Presses and releases keys, in turn, to whatever has the keyboard focus.

        Names are X keysym names with optional modifiers: Escape, Return, Next, ctrl+Next, t.
        With no window manager, a Qt window takes the focus itself when it is mapped; a GTK
        window does not (give it with Window.focus()).
        """
        self.xdotool("key", "--delay", delay_ms, *names)

    def move_pointer(self, x, y):
        """Moves the pointer to root coordinates and waits until it is there."""
        self.xdotool("mousemove", "--sync", x, y)

    def click(self, x, y, button=1):
        self.xdotool("mousemove", "--sync", x, y, "click", button)

    def double_click(self, x, y, button=1):
        self.xdotool("mousemove", "--sync", x, y, "click", "--repeat", 2,
                     "--delay", DOUBLE_CLICK_GAP_MS, button)

    def click_twice(self, first, second, gap_ms, button=1):
        """Clicks at first, then gap_ms later at second (root coordinates): a double-click or
        two clicks, as the program's double-click time and distance tell."""
        # A move to where the pointer is already would wait for motion that never comes.
        move = ["mousemove", "--sync", *second] if tuple(second) != tuple(first) else []
        self.xdotool("mousemove", "--sync", *first, "click", button, "sleep", gap_ms / 1000,
                     *move, "click", button)

    def mouse_down(self, x, y, button=1):
        self.xdotool("mousemove", "--sync", x, y, "mousedown", button)

    def mouse_up(self, button=1):
        self.xdotool("mouseup", button)

    def press(self, x, y, seconds, button=1):
        """Holds a mouse button down at x, y for the given time, then lets it go."""
        self.mouse_down(x, y, button)
        try:
            time.sleep(seconds)
        finally:
            self.mouse_up(button)

    def activate(self, win):
        """Brings a window to the front with the focus, as a taskbar does (_NET_ACTIVE_WINDOW)."""
        self.xdotool("windowactivate", "--sync", win.id)

    def minimize(self, win):
        """Asks for a window to be minimised (WM_CHANGE_STATE), as its title bar button does."""
        self.xdotool("windowminimize", "--sync", win.id)

    def focused_window_id(self):
        """The id of the window with the keyboard focus (0 = none, 1 = PointerRoot)."""
        focus = self.conn.get_input_focus().focus
        return focus if isinstance(focus, int) else focus.id


def _grab(server, drawable, x, y, width, height, limit):
    limit_w, limit_h = limit
    width = limit_w - x if width is None else width
    height = limit_h - y if height is None else height
    if x < 0 or y < 0 or width <= 0 or height <= 0 or x + width > limit_w \
            or y + height > limit_h:
        raise HarnessError(f"region {x}, {y}, {width} x {height} is outside "
                           f"{limit_w} x {limit_h}")
    conn = server.conn
    reply = drawable.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
    formats = {f.depth: f for f in conn.display.info.pixmap_formats}
    fmt = formats[reply.depth]
    pad = fmt.scanline_pad // 8
    bytes_per_line = (width * fmt.bits_per_pixel // 8 + pad - 1) // pad * pad
    lsb_first = conn.display.info.image_byte_order == X.LSBFirst
    return _zpixmap_to_image(reply.data, width, height, bytes_per_line, fmt.bits_per_pixel,
                             lsb_first)


# ---------------------------------------------------------------------------------------------
# Windows


class _XTextProperty(ctypes.Structure):
    _fields_ = [("value", ctypes.c_char_p), ("encoding", ctypes.c_ulong),
                ("format", ctypes.c_int), ("nitems", ctypes.c_ulong)]


def _text_property_as_xlib_reads_it(display_name, kind, data):
    """The text of an 8-bit text property (STRING, COMPOUND_TEXT, UTF8_STRING), decoded by
    libX11 (Debian package libx11-6) as the programs that read the old properties decode it;
    its lines joined by newlines."""
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.Xutf8TextPropertyToTextList.argtypes = [
        ctypes.c_void_p, ctypes.POINTER(_XTextProperty),
        ctypes.POINTER(ctypes.POINTER(ctypes.c_char_p)), ctypes.POINTER(ctypes.c_int)]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xlib.XFreeStringList.argtypes = [ctypes.POINTER(ctypes.c_char_p)]
    xdisplay = xlib.XOpenDisplay(display_name.encode())
    if not xdisplay:
        raise HarnessError(f"libX11 could not open {display_name}")
    try:
        prop = _XTextProperty(data, xlib.XInternAtom(xdisplay, kind.encode(), 0), 8, len(data))
        lines = ctypes.POINTER(ctypes.c_char_p)()
        count = ctypes.c_int()
        status = xlib.Xutf8TextPropertyToTextList(xdisplay, ctypes.byref(prop),
                                                  ctypes.byref(lines), ctypes.byref(count))
        if status < 0:
            raise HarnessError(f"libX11 cannot read {data!r} as {kind} (status {status})")
        try:
            return "\n".join(lines[i].decode("utf-8") for i in range(count.value))
        finally:
            if count.value:
                xlib.XFreeStringList(lines)
    finally:
        xlib.XCloseDisplay(xdisplay)


class Window:
    """A top-level window on an XServer; coordinates of input methods are window-relative."""

    def __init__(self, server, xwindow):
        self.server = server
        self.xwindow = xwindow
        self.id = xwindow.id

    def __repr__(self):
        return f"<Window {self.id:#x}>"

    def __eq__(self, other):
        return isinstance(other, Window) and other.id == self.id

    def __hash__(self):
        return self.id

    def _atom(self, name):
        return self.server.conn.intern_atom(name)

    def _text_property(self, name):
        prop = self.xwindow.get_full_property(self._atom(name), X.AnyPropertyType)
        if prop is None:
            return None
        value = prop.value
        if isinstance(value, str):
            value = value.encode("latin-1")
        if prop.property_type == Xatom.STRING:
            return bytes(value).decode("latin-1")
        return bytes(value).decode("utf-8", errors="replace")  # UTF8_STRING; good enough else

    @property
    def title(self):
        """_NET_WM_NAME (UTF-8), else WM_NAME."""
        name = self._text_property("_NET_WM_NAME")
        return name if name is not None else self._text_property("WM_NAME")

    @property
    def pid(self):
        prop = self.xwindow.get_full_property(self._atom("_NET_WM_PID"), Xatom.CARDINAL)
        return int(prop.value[0]) if prop is not None and len(prop.value) else None

    @property
    def wm_class(self):
        return self.xwindow.get_wm_class()

    @property
    def protocols(self):
        """Names of the WM_PROTOCOLS the window takes part in (WM_DELETE_WINDOW, …)."""
        prop = self.xwindow.get_full_property(self._atom("WM_PROTOCOLS"), Xatom.ATOM)
        if prop is None:
            return []
        return [self.server.conn.get_atom_name(atom) for atom in prop.value]

    @property
    def window_types(self):
        """Names in _NET_WM_WINDOW_TYPE, e.g. ['_NET_WM_WINDOW_TYPE_UTILITY']."""
        prop = self.xwindow.get_full_property(self._atom("_NET_WM_WINDOW_TYPE"), Xatom.ATOM)
        if prop is None:
            return []
        return [self.server.conn.get_atom_name(atom) for atom in prop.value]

    def _atoms(self, name):
        prop = self.xwindow.get_full_property(self._atom(name), Xatom.ATOM)
        if prop is None:
            return []
        return [self.server.conn.get_atom_name(atom) for atom in prop.value]

    @property
    def states(self):
        """Names in _NET_WM_STATE, e.g. ['_NET_WM_STATE_MODAL']."""
        return self._atoms("_NET_WM_STATE")

    @property
    def allowed_actions(self):
        """Names in _NET_WM_ALLOWED_ACTIONS, which a window manager sets."""
        return self._atoms("_NET_WM_ALLOWED_ACTIONS")

    @property
    def icon_name(self):
        """_NET_WM_ICON_NAME (UTF-8), what taskbars show."""
        return self._text_property("_NET_WM_ICON_NAME")

    @property
    def wm_icon_name(self):
        """WM_ICON_NAME, the old icon name: (the name of its type, its text as X11's own
        library reads it), or None."""
        prop = self.xwindow.get_full_property(self._atom("WM_ICON_NAME"), X.AnyPropertyType)
        if prop is None:
            return None
        value = prop.value
        data = value.encode("latin-1") if isinstance(value, str) else bytes(value)
        kind = self.server.conn.get_atom_name(prop.property_type)
        return kind, _text_property_as_xlib_reads_it(self.server.display_name, kind, data)

    @property
    def transient_for(self):
        """The id of the window named in WM_TRANSIENT_FOR, or None."""
        prop = self.xwindow.get_full_property(self._atom("WM_TRANSIENT_FOR"), Xatom.WINDOW)
        return prop.value[0] if prop is not None and len(prop.value) else None

    @property
    def frame_extents(self):
        """(left, right, top, bottom) of the window manager's frame (_NET_FRAME_EXTENTS), or
        None without one."""
        prop = self.xwindow.get_full_property(self._atom("_NET_FRAME_EXTENTS"), Xatom.CARDINAL)
        return tuple(prop.value) if prop is not None and len(prop.value) == 4 else None

    @property
    def outer_geometry(self):
        """(x, y, width, height) of the window with its frame, in root coordinates."""
        x, y, width, height = self.geometry
        left, right, top, bottom = self.frame_extents or (0, 0, 0, 0)
        return (x - left, y - top, width + left + right, height + top + bottom)

    @property
    def geometry(self):
        """(x, y, width, height) of the window's inside, x and y in root coordinates."""
        geo = self.xwindow.get_geometry()
        origin = self.xwindow.translate_coords(self.server.root, 0, 0)
        # translate_coords gives the root's origin in window coordinates: negate it.
        return (-origin.x, -origin.y, geo.width, geo.height)

    @property
    def size(self):
        geo = self.xwindow.get_geometry()
        return (geo.width, geo.height)

    @property
    def mapped(self):
        try:
            return self.xwindow.get_attributes().map_state == X.IsViewable
        except error.XError:
            return False

    def to_root(self, x, y):
        left, top, _, _ = self.geometry
        return (left + x, top + y)

    # -- pixels -------------------------------------------------------------------------------

    def grab(self, x=0, y=0, width=None, height=None):
        """The window's image, or a region of it; the region must be on screen."""
        left, top, win_w, win_h = self.geometry
        width = win_w - x if width is None else width
        height = win_h - y if height is None else height
        screen_w, screen_h = self.server.size
        if left + x < 0 or top + y < 0 or left + x + width > screen_w \
                or top + y + height > screen_h:
            raise HarnessError(f"window region {x}, {y}, {width} x {height} is not wholly on "
                               f"screen (window at {left}, {top})")
        return _grab(self.server, self.xwindow, x, y, width, height, (win_w, win_h))

    def wait_stable(self, settle=DEFAULT_SETTLE, timeout=DEFAULT_TIMEOUT, region=None):
        """The window's image once it has not changed for settle seconds.

        region is (x, y, width, height) to watch only part of the window.
        """
        region = region or ()
        deadline = time.monotonic() + timeout
        last = self.grab(*region)
        since = time.monotonic()
        while time.monotonic() - since < settle:
            if time.monotonic() > deadline:
                raise HarnessError(f"{self} kept changing for {timeout} s "
                                   f"(last image: {last.save('unsettled')})")
            time.sleep(POLL_INTERVAL)
            image = self.grab(*region)
            if image != last:
                last, since = image, time.monotonic()
        return last

    def wait_for_change(self, reference, region=None, timeout=DEFAULT_TIMEOUT, settle=0.0):
        """Waits until the window (or region) differs from a reference image; returns the new
        image, taken once it has settled for settle seconds (0: the first differing image)."""
        region = region or ()
        deadline = time.monotonic() + timeout
        while True:
            image = self.grab(*region)
            if image != reference:
                return self.wait_stable(settle, timeout, region) if settle else image
            if time.monotonic() > deadline:
                raise HarnessError(f"{self} did not change within {timeout} s "
                                   f"(image: {image.save('unchanged')})")
            time.sleep(POLL_INTERVAL)

    # -- input --------------------------------------------------------------------------------

    def focus(self):
        """Gives the window the keyboard focus, as a window manager would on a click."""
        self.server.conn.set_input_focus(self.xwindow, X.RevertToParent, X.CurrentTime)
        self.server.conn.sync()

    def key(self, *names, delay_ms=20):
        """Sends keys to whatever has the focus (see focus()); names as in XServer.key."""
        self.server.key(*names, delay_ms=delay_ms)

    def move_pointer(self, x, y):
        self.server.move_pointer(*self.to_root(x, y))

    def click(self, x, y, button=1):
        self.server.click(*self.to_root(x, y), button=button)

    def double_click(self, x, y, button=1):
        self.server.double_click(*self.to_root(x, y), button=button)

    def click_twice(self, first, second, gap_ms, button=1):
        self.server.click_twice(self.to_root(*first), self.to_root(*second), gap_ms,
                                button=button)

    def mouse_down(self, x, y, button=1):
        self.server.mouse_down(*self.to_root(x, y), button=button)

    def mouse_up(self, button=1):
        self.server.mouse_up(button)

    def press(self, x, y, seconds, button=1):
        self.server.press(*self.to_root(x, y), seconds, button=button)

    def close(self):
        """Asks the window to close with WM_DELETE_WINDOW, as a window manager does."""
        conn = self.server.conn
        if "WM_DELETE_WINDOW" not in self.protocols:
            raise HarnessError(f"{self} does not take WM_DELETE_WINDOW (protocols: "
                               f"{self.protocols})")
        message = xevent.ClientMessage(
            window=self.xwindow, client_type=self._atom("WM_PROTOCOLS"),
            data=(32, [self._atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        self.xwindow.send_event(message, event_mask=X.NoEventMask)
        conn.sync()


# ---------------------------------------------------------------------------------------------
# Clipboard manager


class ClipboardManager:
    """A stand-in for a desktop's clipboard manager, as a context manager on an XServer.

    It owns the CLIPBOARD_MANAGER selection. When a program that owns the clipboard ends, it
    hands its clipboard over by the freedesktop clipboard-manager protocol: it asks for the
    conversion of CLIPBOARD_MANAGER to SAVE_TARGETS and waits. The manager then fetches
    TARGETS and UTF8_STRING of the CLIPBOARD from it, keeps the text (saved_text) and replies
    with SelectionNotify, so that the copy outlives the program.
    """

    def __init__(self, server):
        self.server = server
        self.saved_text = None
        self.saved_targets = []
        self._conn = None
        self._window = None
        self._thread = None
        self._stop = threading.Event()
        self._failure = None

    def __enter__(self):
        self._conn = display.Display(self.server.display_name)
        self._atoms = {name: self._conn.intern_atom(name) for name in (
            "CLIPBOARD", "CLIPBOARD_MANAGER", "SAVE_TARGETS", "TARGETS", "UTF8_STRING",
            "XHARNESS_TARGETS", "XHARNESS_TEXT")}
        self._window = self._conn.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        self._window.set_selection_owner(self._atoms["CLIPBOARD_MANAGER"], X.CurrentTime)
        self._conn.sync()
        if self._conn.get_selection_owner(self._atoms["CLIPBOARD_MANAGER"]) != self._window:
            raise HarnessError("could not own CLIPBOARD_MANAGER")
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._thread.start()
        return self

    def __exit__(self, exc_type, exc, tb):
        self._stop.set()
        self._thread.join(DEFAULT_TIMEOUT)
        with contextlib.suppress(Exception):
            self._conn.close()
        if self._failure is not None and exc_type is None:
            raise HarnessError(f"the clipboard manager failed: {self._failure!r}")
        return False

    def wait_for_text(self, timeout=DEFAULT_TIMEOUT):
        """The text handed over, once there is one."""
        deadline = time.monotonic() + timeout
        while self.saved_text is None:
            if self._failure is not None:
                raise HarnessError(f"the clipboard manager failed: {self._failure!r}")
            if time.monotonic() > deadline:
                raise HarnessError(f"nothing handed over to the clipboard manager in {timeout} s")
            time.sleep(POLL_INTERVAL)
        return self.saved_text

    def _next_event(self, deadline):
        while not self._stop.is_set():
            if self._conn.pending_events():
                return self._conn.next_event()
            remaining = deadline - time.monotonic() if deadline is not None else POLL_INTERVAL
            if remaining <= 0:
                raise HarnessError("the clipboard's owner did not answer")
            select.select([self._conn.fileno()], [], [], min(remaining, POLL_INTERVAL))
        return None

    def _serve(self):
        try:
            while not self._stop.is_set():
                event = self._next_event(None)
                if (event is not None and event.type == X.SelectionRequest
                        and event.selection == self._atoms["CLIPBOARD_MANAGER"]
                        and event.target == self._atoms["SAVE_TARGETS"]):
                    self._save(event)
        except Exception as failure:  # reported to the test by wait_for_text and __exit__
            self._failure = failure

    def _fetch(self, target, into, when):
        """The CLIPBOARD converted to target, from its owner: (type, value), or None."""
        self._window.convert_selection(self._atoms["CLIPBOARD"], target, into, when)
        self._conn.flush()
        deadline = time.monotonic() + DEFAULT_TIMEOUT
        while True:
            event = self._next_event(deadline)
            if event is None:
                return None
            if event.type == X.SelectionNotify and event.requestor.id == self._window.id:
                break
        if event.property == X.NONE:
            return None
        prop = self._window.get_full_property(into, X.AnyPropertyType)
        self._window.delete_property(into)
        return prop

    def _save(self, request):
        targets = self._fetch(self._atoms["TARGETS"], self._atoms["XHARNESS_TARGETS"],
                              request.time)
        self.saved_targets = ([self._conn.get_atom_name(a) for a in targets.value]
                              if targets is not None else [])
        text = None
        if "UTF8_STRING" in self.saved_targets:
            prop = self._fetch(self._atoms["UTF8_STRING"], self._atoms["XHARNESS_TEXT"],
                               request.time)
            if prop is not None:
                value = prop.value
                text = (value.encode("latin-1") if isinstance(value, str)
                        else bytes(value)).decode("utf-8")
        reply = xevent.SelectionNotify(time=request.time, requestor=request.requestor,
                                       selection=request.selection, target=request.target,
                                       property=request.property)
        request.requestor.send_event(reply, event_mask=X.NoEventMask)
        self._conn.flush()
        self.saved_text = text


# ---------------------------------------------------------------------------------------------
# Programs


class Program:
    """A program in its own process group, with captured output, as a context manager.

    On the way out it is ended (SIGTERM to its group, then SIGKILL) if it still runs; when the
    block fails, its output is printed to help find out why. What it started that outlives it
    outside its group is ended too, and listed in left_behind; that fails the block, unless the
    program is known to leave processes behind (leaves_processes).
    """

    def __init__(self, command, env=None, server=None, timeout=DEFAULT_TIMEOUT,
                 leaves_processes=False):
        self.command = [str(part) for part in command]
        self.env = clean_environment() if env is None else env
        self.server = server
        self.timeout = timeout
        self.leaves_processes = leaves_processes
        self.mark = _new_mark()
        self.left_behind = []
        self.returncode = None
        self.rusage = None
        self.started_at = None
        self._popen = None
        self._out = None
        self._err = None

    def __repr__(self):
        return f"<Program {os.path.basename(self.command[0])} pid {self.pid}>"

    def __enter__(self):
        return self.start()

    def __exit__(self, exc_type, exc, tb):
        if exc_type is not None and self.server is not None:
            self.server.save_screen_for_failure(exc)  # while the program still shows
        self.stop()
        report = self.output_report()
        self._out.close()
        self._err.close()
        if exc_type is not None:
            print(report, file=sys.stderr)
        elif self.left_behind and not self.leaves_processes:
            raise HarnessError(f"{self} left processes behind: {self.left_behind}\n{report}")
        return False

    def start(self):
        self._out = tempfile.TemporaryFile()
        self._err = tempfile.TemporaryFile()
        self.started_at = time.monotonic()
        try:
            self._popen = subprocess.Popen(self.command,
                                           env={**self.env, PROGRAM_MARK: self.mark},
                                           stdin=subprocess.DEVNULL,
                                           stdout=self._out, stderr=self._err,
                                           start_new_session=True)
        except BaseException:
            self._out.close()
            self._err.close()
            raise
        return self

    @property
    def pid(self):
        return self._popen.pid if self._popen else None

    @property
    def running(self):
        return self._reap(block=False) is None

    def _reap(self, block):
        if self.returncode is not None:
            return self.returncode
        try:
            pid, status, rusage = os.wait4(self.pid, 0 if block else os.WNOHANG)
        except ChildProcessError:
            return self.returncode
        if pid == 0:
            return None
        self.returncode = os.waitstatus_to_exitcode(status)
        self._popen.returncode = self.returncode  # reaped here, so Popen must not wait
        self.rusage = rusage
        return self.returncode

    def wait(self, timeout=None):
        """Waits for the end and returns the exit status (negative: killed by that signal)."""
        timeout = self.timeout if timeout is None else timeout
        deadline = time.monotonic() + timeout
        try:
            pidfd = os.pidfd_open(self.pid)
        except (AttributeError, OSError):
            pidfd = None
        try:
            while self._reap(block=False) is None:
                remaining = deadline - time.monotonic()
                if remaining <= 0:
                    raise HarnessError(f"{self} still runs after {timeout} s\n"
                                       f"{self.output_report()}")
                if pidfd is not None:
                    select.select([pidfd], [], [], remaining)
                else:
                    time.sleep(min(POLL_INTERVAL, remaining))
        finally:
            if pidfd is not None:
                os.close(pidfd)
        return self.returncode

    def stop(self):
        """Ends the program's process group if the program still runs; returns its status."""
        if self._popen is None:
            return None
        if self.running:
            with contextlib.suppress(ProcessLookupError):
                os.killpg(self.pid, signal.SIGTERM)
            try:
                self.wait(KILL_GRACE)
            except HarnessError:
                with contextlib.suppress(ProcessLookupError):
                    os.killpg(self.pid, signal.SIGKILL)
                self._reap(block=True)
        # Whatever it started in its group goes too, and what left the group is left behind.
        with contextlib.suppress(ProcessLookupError, PermissionError):
            os.killpg(self.pid, signal.SIGKILL)
        started = marked_processes(PROGRAM_MARK, self.mark)
        self.left_behind += [command for _, group, command in started if group != self.pid]
        end_processes([pid for pid, _, _ in started])
        return self.returncode

    @property
    def peak_rss_kib(self):
        """Peak resident memory in KiB (ru_maxrss), once the program has ended."""
        return self.rusage.ru_maxrss if self.rusage else None

    def _read(self, stream):
        if stream is None or stream.closed:
            return ""
        stream.seek(0)
        return stream.read().decode("utf-8", errors="replace")

    @property
    def stdout(self):
        return self._read(self._out)

    @property
    def stderr(self):
        return self._read(self._err)

    def output_report(self):
        return (f"--- {' '.join(self.command)} (status {self.returncode})\n"
                f"--- stdout:\n{self.stdout}--- stderr:\n{self.stderr}---")

    # -- its windows --------------------------------------------------------------------------

    def windows(self):
        """Its mapped top-level windows."""
        return self.server.windows(pid=self.pid)

    def window(self, timeout=DEFAULT_TIMEOUT, title=None):
        """Waits for the program's top-level window to be mapped and returns it.

        Fails if the program maps more than one, or ends first.
        """
        first = self.server.wait_for_window(pid=self.pid, title=title, timeout=timeout,
                                            program=self)
        mapped = self.windows()
        if len(mapped) > 1:
            described = [f"{w.id:#x} {w.title!r} {w.geometry}" for w in mapped]
            raise HarnessError(f"{self} mapped {len(mapped)} windows: {described}")
        return first

    def other_window(self, known, timeout=DEFAULT_TIMEOUT):
        """Waits for a top-level window of the program besides the known one (a message box,
        a hint) and returns it."""
        deadline = time.monotonic() + timeout
        while True:
            others = [w for w in self.windows() if w != known]
            if others:
                return others[0]
            if time.monotonic() > deadline:
                raise HarnessError(f"{self} mapped no window besides {known} within {timeout} s")
            time.sleep(POLL_INTERVAL)
