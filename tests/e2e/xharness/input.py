# SPDX-FileCopyrightText: 2026 霁岑
# SPDX-License-Identifier: MIT
# Real keys and pointer events, sent through the X server's XTEST extension.
"""Input: the keyboard and the pointer of an X server, driven through XTEST.

Each call returns once the server has taken its events (a round trip after them), so that what
a test looks at next comes after them; the pointer is where it was sent, also when it was
there already. Keys are found in the server's keymap as it is at the call, after a change of
layout too.
"""

import time

from Xlib import X, XK
from Xlib.ext import xtest

from .common import HarnessError

# Time between the two clicks of a double-click: well inside any toolkit's double-click interval.
DOUBLE_CLICK_GAP_MS = 80
# The modifiers key names may carry (ctrl+Next), and the keys that give them.
MODIFIER_KEYS = {"ctrl": "Control_L", "shift": "Shift_L", "alt": "Alt_L", "super": "Super_L"}


class Input:
    """XServer's input, in root coordinates, on its connection (conn)."""

    def key(self, *names, delay_ms=20):
        """Presses and releases keys, in turn, delay_ms apart, to whatever has the focus.

        Names are X keysym names with optional modifiers: Escape, Return, Next, ctrl+Next, t. A
        number (but a digit alone, which is that digit's key) is a key code: ctrl+54 is Ctrl and
        the key with code 54, whatever the layout makes of it. A keysym is typed with the first
        key that gives it in the server's keymap, with Shift where it is that key's second.
        With no window manager, a Qt window takes the focus itself when it is mapped; a GTK
        window does not (give it with Window.focus()).
        """
        keymap = self._keymap()
        for index, name in enumerate(names):
            if index:
                time.sleep(delay_ms / 1000)
            codes = _key_codes(keymap, name)
            for code in codes:
                xtest.fake_input(self.conn, X.KeyPress, code)
            for code in reversed(codes):
                xtest.fake_input(self.conn, X.KeyRelease, code)
            self.conn.sync()

    def key_down(self, name):
        """Presses a key (named as in key) and keeps it down, as a finger on it does."""
        for code in _key_codes(self._keymap(), name):
            xtest.fake_input(self.conn, X.KeyPress, code)
        self.conn.sync()

    def key_up(self, name):
        """Lets go of a key that key_down pressed."""
        for code in reversed(_key_codes(self._keymap(), name)):
            xtest.fake_input(self.conn, X.KeyRelease, code)
        self.conn.sync()

    def move_pointer(self, x, y):
        """Moves the pointer to root coordinates."""
        self._move(x, y)
        self.conn.sync()

    def click(self, x, y, button=1):
        self._move(x, y)
        xtest.fake_input(self.conn, X.ButtonPress, button)
        xtest.fake_input(self.conn, X.ButtonRelease, button)
        self.conn.sync()

    def double_click(self, x, y, button=1):
        self.click_twice((x, y), (x, y), DOUBLE_CLICK_GAP_MS, button)

    def click_twice(self, first, second, gap_ms, button=1):
        """Clicks at first, then at least gap_ms later at second (root coordinates): a
        double-click or two clicks, as the program's double-click time and distance tell."""
        self.click(*first, button=button)
        time.sleep(gap_ms / 1000)  # after the server took the first click
        self.click(*second, button=button)

    def mouse_down(self, x, y, button=1):
        self._move(x, y)
        xtest.fake_input(self.conn, X.ButtonPress, button)
        self.conn.sync()

    def mouse_up(self, button=1):
        xtest.fake_input(self.conn, X.ButtonRelease, button)
        self.conn.sync()

    def press(self, x, y, seconds, button=1):
        """Holds a mouse button down at x, y for the given time, then lets it go."""
        self.mouse_down(x, y, button)
        try:
            time.sleep(seconds)
        finally:
            self.mouse_up(button)

    def _move(self, x, y):
        xtest.fake_input(self.conn, X.MotionNotify, False, x=x, y=y)  # to x, y, not by them

    def _keymap(self):
        """(first key code, the keysyms of each key from it on) of the server's keymap now."""
        info = self.conn.display.info
        first = info.min_keycode
        return first, self.conn.get_keyboard_mapping(first, info.max_keycode - first + 1)


def _key_codes(keymap, name):
    """The key codes to hold down, in order, for a key name such as ctrl+Next."""
    *modifiers, key = name.split("+")
    if not key or any(modifier not in MODIFIER_KEYS for modifier in modifiers):
        raise HarnessError(f"{name!r} is no key name (modifiers: {', '.join(MODIFIER_KEYS)})")
    codes = [_key_code(keymap, MODIFIER_KEYS[modifier])[0] for modifier in modifiers]
    code, shifted = _key_code(keymap, key)
    shift = _key_code(keymap, MODIFIER_KEYS["shift"])[0] if shifted else None
    if shift is not None and shift not in codes:
        codes.append(shift)
    return codes + [code]


def _key_code(keymap, key):
    """(key code, whether it takes Shift) of a keysym name, or of a key code."""
    keysym = XK.string_to_keysym(key)
    if keysym == X.NoSymbol:
        if key.isdigit():
            return int(key), False
        raise HarnessError(f"no keysym is named {key!r}")
    first, keys = keymap
    for level in (0, 1):
        for offset, keysyms in enumerate(keys):
            if len(keysyms) > level and keysyms[level] == keysym:
                return first + offset, level == 1
    raise HarnessError(f"no key of the server's keymap gives {key!r}")
