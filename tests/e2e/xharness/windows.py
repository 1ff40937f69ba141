# SPDX-FileCopyrightText: 2026 霁岑
# SPDX-License-Identifier: MIT
# A top-level window on the harness's X server: its properties, its pictures and its input.
"""Window: a top-level window as a test reads it, pictures it and drives it."""

import time

from Xlib import X, Xatom, error
from Xlib.protocol import event as xevent

from .common import DEFAULT_SETTLE, DEFAULT_TIMEOUT, POLL_INTERVAL, HarnessError, wait_until
from .old_text import text_property_as_xlib_reads_it
from .pictures import grab

# WM_CHANGE_STATE's state for a minimised window.
ICONIC_STATE = 3
# _NET_ACTIVE_WINDOW's source for a taskbar or pager, which window managers obey at once.
FROM_A_PAGER = 2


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

    # -- properties ---------------------------------------------------------------------------

    def _atom(self, name):
        return self.server.conn.intern_atom(name)

    def _property(self, name, kind=X.AnyPropertyType):
        return self.xwindow.get_full_property(self._atom(name), kind)

    def _text_property(self, name):
        prop = self._property(name)
        if prop is None:
            return None
        value = prop.value
        if isinstance(value, str):
            value = value.encode("latin-1")
        if prop.property_type == Xatom.STRING:
            return bytes(value).decode("latin-1")
        return bytes(value).decode("utf-8", errors="replace")  # UTF8_STRING; good enough else

    def _atoms(self, name):
        prop = self._property(name, Xatom.ATOM)
        return [self.server.conn.get_atom_name(atom) for atom in prop.value] if prop else []

    @property
    def title(self):
        """_NET_WM_NAME (UTF-8), else WM_NAME."""
        name = self._text_property("_NET_WM_NAME")
        return name if name is not None else self._text_property("WM_NAME")

    @property
    def pid(self):
        prop = self._property("_NET_WM_PID", Xatom.CARDINAL)
        return int(prop.value[0]) if prop is not None and len(prop.value) else None

    @property
    def wm_class(self):
        return self.xwindow.get_wm_class()

    @property
    def protocols(self):
        """Names of the WM_PROTOCOLS the window takes part in (WM_DELETE_WINDOW, …)."""
        return self._atoms("WM_PROTOCOLS")

    @property
    def window_types(self):
        """Names in _NET_WM_WINDOW_TYPE, e.g. ['_NET_WM_WINDOW_TYPE_UTILITY']."""
        return self._atoms("_NET_WM_WINDOW_TYPE")

    @property
    def states(self):
        """Names in _NET_WM_STATE, e.g. ['_NET_WM_STATE_MODAL']."""
        return self._atoms("_NET_WM_STATE")

    @property
    def allowed_actions(self):
        """Names in _NET_WM_ALLOWED_ACTIONS, which a window manager sets."""
        return self._atoms("_NET_WM_ALLOWED_ACTIONS")

    @property
    def motif_hints(self):
        """_MOTIF_WM_HINTS, the functions and decorations the window asks for: [flags,
        functions, decorations, input mode, status], or None."""
        prop = self._property("_MOTIF_WM_HINTS")
        return list(prop.value) if prop is not None else None

    @property
    def icon_name(self):
        """_NET_WM_ICON_NAME (UTF-8), what taskbars show."""
        return self._text_property("_NET_WM_ICON_NAME")

    @property
    def wm_icon_name(self):
        """WM_ICON_NAME, the old icon name: (the name of its type, its text as X11's own
        library reads it), or None."""
        prop = self._property("WM_ICON_NAME")
        if prop is None:
            return None
        value = prop.value
        data = value.encode("latin-1") if isinstance(value, str) else bytes(value)
        kind = self.server.conn.get_atom_name(prop.property_type)
        return kind, text_property_as_xlib_reads_it(self.server.display_name, kind, data)

    @property
    def transient_for(self):
        """The id of the window named in WM_TRANSIENT_FOR, or None."""
        prop = self._property("WM_TRANSIENT_FOR", Xatom.WINDOW)
        return prop.value[0] if prop is not None and len(prop.value) else None

    @property
    def frame_extents(self):
        """(left, right, top, bottom) of the window manager's frame (_NET_FRAME_EXTENTS), or
        None without one."""
        prop = self._property("_NET_FRAME_EXTENTS", Xatom.CARDINAL)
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
        return grab(self.server.conn, self.xwindow, x, y, width, height, (win_w, win_h))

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

    # -- the focus and the window manager ------------------------------------------------------

    def focus(self):
        """Gives the window the keyboard focus, as a window manager would on a click."""
        self.server.conn.set_input_focus(self.xwindow, X.RevertToParent, X.CurrentTime)
        self.server.conn.sync()

    @property
    def has_focus(self):
        """Whether the keyboard focus is on the window or on a window inside it."""
        focused = self.server.conn.get_input_focus().focus
        try:
            while not isinstance(focused, int) and focused.id != self.server.root.id:
                if focused.id == self.id:
                    return True
                focused = focused.query_tree().parent
        except error.XError:  # gone while we looked
            pass
        return False

    def wait_for_focus(self, timeout=DEFAULT_TIMEOUT):
        """Waits until the window has the keyboard focus: keys sent then go to it."""
        wait_until(lambda: self.has_focus, f"{self} focused", timeout)

    def close(self):
        """Asks the window to close with WM_DELETE_WINDOW, as a window manager does."""
        if "WM_DELETE_WINDOW" not in self.protocols:
            raise HarnessError(f"{self} does not take WM_DELETE_WINDOW (protocols: "
                               f"{self.protocols})")
        message = xevent.ClientMessage(
            window=self.xwindow, client_type=self._atom("WM_PROTOCOLS"),
            data=(32, [self._atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        self.xwindow.send_event(message, event_mask=X.NoEventMask)
        self.server.conn.sync()

    def activate(self, timeout=DEFAULT_TIMEOUT):
        """Brings the window to the front with the focus, as a taskbar does: asks the window
        manager (_NET_ACTIVE_WINDOW) and waits until it names the window active."""
        self._ask_window_manager("_NET_ACTIVE_WINDOW", FROM_A_PAGER, X.CurrentTime)

        def active():
            prop = self.server.root.get_full_property(self._atom("_NET_ACTIVE_WINDOW"),
                                                      Xatom.WINDOW)
            return prop is not None and list(prop.value[:1]) == [self.id]
        wait_until(active, f"{self} active", timeout)

    def minimize(self, timeout=DEFAULT_TIMEOUT):
        """Minimises the window, as its title bar button does: asks the window manager
        (WM_CHANGE_STATE) and waits until the window is no longer shown."""
        self._ask_window_manager("WM_CHANGE_STATE", ICONIC_STATE)
        wait_until(lambda: not self.mapped, f"{self} minimised", timeout)

    def _ask_window_manager(self, message, *data):
        """A client message about the window, sent to the root as window managers take it."""
        event = xevent.ClientMessage(window=self.xwindow, client_type=self._atom(message),
                                     data=(32, [*data, *[0] * (5 - len(data))]))
        self.server.root.send_event(
            event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.server.conn.sync()

    # -- input at window coordinates (XServer's, see input.py) ---------------------------------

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
