# SPDX-License-Identifier: MIT
# Xvfb harness for driving the real program: X server, program runner, windows, pixels, input.
"""Tools for tests of the real program under a private Xvfb (no window manager).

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

Runs on Debian's /usr/bin/python3 with python3-xlib; the rest is the standard library, plus the
Xvfb and xdotool programs.
"""

import collections
import contextlib
import ctypes
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import zlib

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
# Between a program's polite end (SIGTERM) and the forced one (SIGKILL).
KILL_GRACE = 1.0

# Environment variables that would let the calling desktop leak into a test: they pick another
# display or platform, scale the program, or reach the session's message bus.
_LEAKY_ENVIRONMENT = (
    "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XAUTHORITY", "XDG_SESSION_TYPE",
    "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
    "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI",
    "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_USE_PHYSICAL_DPI", "GDK_SCALE", "GDK_DPI_SCALE",
    "GDK_BACKEND", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR",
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


def _die_with_parent():
    # Runs in the child before exec: the X server must not outlive a test killed outright.
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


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
    """An RGB image: width, height and bytes (3 per pixel, rows top to bottom)."""

    def __init__(self, width, height, rgb):
        if len(rgb) != width * height * 3:
            raise ValueError(f"{len(rgb)} bytes do not make a {width} x {height} RGB image")
        self.width = width
        self.height = height
        self.rgb = bytes(rgb)

    def __eq__(self, other):
        return (isinstance(other, Image) and (self.width, self.height, self.rgb)
                == (other.width, other.height, other.rgb))

    def __hash__(self):
        return hash((self.width, self.height, self.rgb))

    def __repr__(self):
        return f"<Image {self.width} x {self.height}>"

    @property
    def size(self):
        return (self.width, self.height)

    def pixel(self, x, y):
        """The (r, g, b) of one pixel."""
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise IndexError(f"pixel {x}, {y} is outside {self.width} x {self.height}")
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def crop(self, x, y, width, height):
        """The part at x, y of the given size (which must lie inside the image)."""
        if x < 0 or y < 0 or width < 0 or height < 0 or x + width > self.width \
                or y + height > self.height:
            raise ValueError(f"region {x}, {y}, {width} x {height} is outside "
                             f"{self.width} x {self.height}")
        row = self.width * 3
        out = bytearray()
        for line in range(y, y + height):
            start = line * row + x * 3
            out += self.rgb[start:start + width * 3]
        return Image(width, height, out)

    def pixels(self):
        """Every pixel as an (r, g, b) tuple, row by row."""
        data = self.rgb
        return zip(data[0::3], data[1::3], data[2::3])

    def colours(self):
        """A Counter of (r, g, b) -> number of pixels."""
        return collections.Counter(self.pixels())

    def count(self, match, tolerance=0):
        """How many pixels match.

        match is an (r, g, b) colour, with each channel allowed to differ by up to tolerance,
        or a predicate taking (r, g, b), e.g. lambda c: c[0] > 180 and c[1] < 80 and c[2] < 80.
        """
        if callable(match):
            return sum(1 for c in self.pixels() if match(c))
        r0, g0, b0 = match
        if tolerance == 0:
            return self.colours()[tuple(match)]
        return sum(1 for r, g, b in self.pixels()
                   if abs(r - r0) <= tolerance and abs(g - g0) <= tolerance
                   and abs(b - b0) <= tolerance)

    def dominant_colour(self):
        """The most frequent colour, usually the background."""
        return self.colours().most_common(1)[0][0]

    def bounding_box(self, match, tolerance=0):
        """(x, y, width, height) of the pixels that match (as in count), or None."""
        if not callable(match):
            r0, g0, b0 = match

            def match(c):
                return (abs(c[0] - r0) <= tolerance and abs(c[1] - g0) <= tolerance
                        and abs(c[2] - b0) <= tolerance)
        left = top = None
        right = bottom = -1
        for i, c in enumerate(self.pixels()):
            if match(c):
                y, x = divmod(i, self.width)
                left = x if left is None else min(left, x)
                top = y if top is None else top
                right = max(right, x)
                bottom = y
        if left is None:
            return None
        return (left, top, right - left + 1, bottom - top + 1)

    def diff_count(self, other):
        """How many pixels differ from another image of the same size."""
        if self.size != other.size:
            raise ValueError(f"cannot compare {self.size} with {other.size}")
        a, b = self.rgb, other.rgb
        if a == b:
            return 0
        return sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])

    def differs(self, other):
        """True when any pixel differs (or the sizes do)."""
        return self.size != other.size or self.rgb != other.rgb

    def save_ppm(self, path):
        with open(path, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (self.width, self.height))
            f.write(self.rgb)
        return path

    def save_png(self, path):
        def chunk(kind, data):
            body = kind + data
            return len(data).to_bytes(4, "big") + body + zlib.crc32(body).to_bytes(4, "big")

        row = self.width * 3
        raw = b"".join(b"\0" + self.rgb[y * row:(y + 1) * row] for y in range(self.height))
        header = (self.width.to_bytes(4, "big") + self.height.to_bytes(4, "big")
                  + bytes([8, 2, 0, 0, 0]))  # 8 bits per channel, RGB, no interlace
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                    + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))
        return path

    def save(self, name):
        """Saves as PNG under artifact_dir() and returns the path."""
        return self.save_png(artifact_path(name if name.endswith(".png") else name + ".png"))


def _zpixmap_to_rgb(data, width, height, bytes_per_line, bits_per_pixel, lsb_first):
    if bits_per_pixel != 32:
        raise HarnessError(f"only 32-bit pixels are supported, not {bits_per_pixel}")
    if bytes_per_line != width * 4:
        data = b"".join(data[y * bytes_per_line:y * bytes_per_line + width * 4]
                        for y in range(height))
    rgb = bytearray(width * height * 3)
    # Pixel value 0x00RRGGBB: in memory B G R X when the server is little-endian.
    r, g, b = (2, 1, 0) if lsb_first else (1, 2, 3)
    rgb[0::3] = data[r::4]
    rgb[1::3] = data[g::4]
    rgb[2::3] = data[b::4]
    return Image(width, height, rgb)


# ---------------------------------------------------------------------------------------------
# X server


class XServer:
    """A private Xvfb with no window manager, as a context manager.

    size is (width, height); depth the colour depth; dpi the resolution Xvfb reports;
    resources X resources put on the root window before any program starts, as xrdb would,
    e.g. {"Xft.dpi": 192} to make Qt scale by 2. The pointer is parked in the bottom-right
    corner so that it hovers over nothing.
    """

    def __init__(self, size=(1024, 768), depth=24, dpi=None, resources=None, name=None):
        self.size = tuple(size)
        self.depth = depth
        self.dpi = dpi
        self.resources = dict(resources or {})
        self.name = name or os.path.splitext(os.path.basename(sys.argv[0] or "e2e"))[0]
        self.display_name = None
        self.conn = None
        self.runtime_dir = None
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
                start_new_session=True, preexec_fn=_die_with_parent)
        finally:
            os.close(write_fd)
        try:
            number = self._read_display_number(read_fd)
        finally:
            os.close(read_fd)
        self.display_name = f":{number}"
        self.runtime_dir = tempfile.mkdtemp(prefix="xharness-runtime-")
        self.conn = display.Display(self.display_name)
        self.root = self.conn.screen().root
        if self.resources:
            self.set_resources(self.resources)
        self.root.warp_pointer(width - 1, height - 1)
        self.conn.sync()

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
        if self.conn is not None:
            with contextlib.suppress(Exception):
                self.conn.close()
            self.conn = None
        if self._server is not None:
            if self._server.poll() is None:
                self._server.terminate()  # Xvfb removes its lock file and socket on SIGTERM
                try:
                    self._server.wait(DEFAULT_TIMEOUT)
                except subprocess.TimeoutExpired:
                    self._server.kill()
                    self._server.wait()
            self._server = None
        if self.runtime_dir is not None:
            shutil.rmtree(self.runtime_dir, ignore_errors=True)
            self.runtime_dir = None
        if self._server_log is not None:
            self._server_log.close()
            self._server_log = None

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
        """The environment for a program on this server: clean_environment() plus DISPLAY."""
        base = {"DISPLAY": self.display_name, "XDG_RUNTIME_DIR": self.runtime_dir}
        base.update(overrides or {})
        return clean_environment(base)

    def run(self, command, env=None, timeout=DEFAULT_TIMEOUT):
        """A Program on this server (use it as a context manager)."""
        return Program(command, env=self.env(env), server=self, timeout=timeout)

    def set_resources(self, resources):
        """Sets the root window's RESOURCE_MANAGER, as xrdb does: {"Xft.dpi": 192}."""
        text = "".join(f"{key}:\t{value}\n" for key, value in resources.items())
        self.root.change_property(self.conn.intern_atom("RESOURCE_MANAGER"), Xatom.STRING, 8,
                                  text.encode("latin-1"))
        self.conn.sync()

    # -- windows ------------------------------------------------------------------------------

    def windows(self, pid=None, title=None):
        """The mapped top-level windows, oldest first, optionally of a process or a title."""
        found = []
        for child in self.root.query_tree().children:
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
    return _zpixmap_to_rgb(reply.data, width, height, bytes_per_line, fmt.bits_per_pixel,
                           lsb_first)


# ---------------------------------------------------------------------------------------------
# Windows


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
# Programs


class Program:
    """A program in its own process group, with captured output, as a context manager.

    On the way out it is ended (SIGTERM to its group, then SIGKILL) if it still runs; when the
    block fails, its output is printed to help find out why.
    """

    def __init__(self, command, env=None, server=None, timeout=DEFAULT_TIMEOUT):
        self.command = [str(part) for part in command]
        self.env = clean_environment() if env is None else env
        self.server = server
        self.timeout = timeout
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
        if exc_type is not None:
            print(self.output_report(), file=sys.stderr)
        self._out.close()
        self._err.close()
        return False

    def start(self):
        self._out = tempfile.TemporaryFile()
        self._err = tempfile.TemporaryFile()
        self.started_at = time.monotonic()
        try:
            self._popen = subprocess.Popen(self.command, env=self.env, stdin=subprocess.DEVNULL,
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
        # Whatever it started in its group goes too.
        with contextlib.suppress(ProcessLookupError, PermissionError):
            os.killpg(self.pid, signal.SIGKILL)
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
