#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 霁岑
# SPDX-License-Identifier: MIT
# Forms on a real X server without a window manager: each window lands where its form put it,
# with the window type and close function its border asks for; real keys reach the form's key
# preview (Shift+Tab as Tab with Shift) and move the focus; the window manager's close message
# ends the modal loop with mrCancel. The drop-down and the modal window are framed as the date
# dialog is, a window of its own with a close box.
"""Usage: form_x11_test.py FORM_X11_PROBE [unittest options]

The probe (FormX11Probe.cpp) prints where each of its forms is meant to be ("window CAPTION X Y
WIDTH HEIGHT"), then "ready", and shows them; its modal window then prints the keys it
previews, its focus moves and its modal result. It runs on an X server of the harness's
(tests/e2e/xharness), which ends both, also when a check fails.
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from xharness import XServer, wait_until  # noqa: E402

PROBE = None
SCREEN = (1024, 768)
# No session bus: without one, libdbus would autolaunch a bus that outlives the test.
NO_BUS = {"DBUS_SESSION_BUS_ADDRESS": "disabled:"}

KEY_TAB = 0x01000001
SHIFT = 0x02000000
CTRL = 0x04000000
# Qt's key codes of Shift and Control, which the form previews as keys of their own.
MODIFIER_KEYS = ("1000020", "1000021")
MR_CANCEL = 2
MWM_FUNC_CLOSE = 0x20
MWM_HINTS_FUNCTIONS = 0x1
MWM_HINTS_DECORATIONS = 0x2
MWM_DECOR_TITLE = 0x8

# The window type each form's border asks for, first among its types.
WINDOW_TYPES = {"dropdown": "_NET_WM_WINDOW_TYPE_NORMAL",
                "centred": "_NET_WM_WINDOW_TYPE_UTILITY",
                "modal": "_NET_WM_WINDOW_TYPE_NORMAL"}
# Keys typed into the modal form, what its key preview sees and where the focus goes (None: it
# stays).
KEYS = (("Tab", (KEY_TAB, 0), "okButton"),
        ("shift+Tab", (KEY_TAB, SHIFT), "grid"),
        ("ctrl+shift+Tab", (KEY_TAB, CTRL | SHIFT), None))


class FormsOnX11(unittest.TestCase):
    def setUp(self):
        self.x = self.enterContext(XServer(size=SCREEN))
        self.probe = self.enterContext(self.x.run([PROBE], env=NO_BUS))
        lines = self.probe.wait_for_line("ready")
        self.places = {}
        for line in lines:
            if line.startswith("window "):
                _, caption, *place = line.split()
                self.places[caption] = tuple(map(int, place))
        self.windows = wait_until(self.mapped_windows, f"every form mapped ({self.places})")

    def mapped_windows(self):
        """{caption: window} once every form the probe named is mapped, else None."""
        found = {w.title: w for w in self.x.windows(pid=self.probe.pid)}
        return found if all(caption in found for caption in self.places) else None

    def test_forms_keys_and_close(self):
        for caption, place in self.places.items():
            with self.subTest(caption):
                self.assertEqual(self.windows[caption].geometry, place)
        for caption, window_type in WINDOW_TYPES.items():
            with self.subTest(caption, window_type=window_type):
                self.assertEqual(self.windows[caption].window_types[:1], [window_type])
        for caption in ("dropdown", "modal"):
            with self.subTest(caption, hints="motif"):
                hints = self.windows[caption].motif_hints
                self.assertTrue(hints, "no motif hints")
                flags, functions, decorations = hints[:3]
                # Fields the flags leave out mean "all of them".
                self.assertTrue(not flags & MWM_HINTS_FUNCTIONS or functions & MWM_FUNC_CLOSE,
                                hints)
                self.assertTrue(not flags & MWM_HINTS_DECORATIONS
                                or decorations & MWM_DECOR_TITLE, hints)

        # Keys typed into the modal form, which has the keyboard focus.
        self.probe.wait_for_line("focus grid")
        for keys, seen, focus in KEYS:
            with self.subTest(keys):
                since = len(self.probe.stdout_lines)
                self.x.key(keys)
                want = "key %x %x" % seen
                self.probe.wait_for_line(want, since)
                if focus:
                    self.probe.wait_for_line("focus " + focus, since)
                strays = [line for line in self.probe.stdout_lines[since:]
                          if line.startswith("key ") and line != want
                          and line.split()[1] not in MODIFIER_KEYS]
                self.assertEqual(strays, [], "previewed besides")

        self.windows["modal"].close()
        self.probe.wait_for_line(f"result {MR_CANCEL}")
        self.assertEqual(self.probe.wait(), 0)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    PROBE = sys.argv.pop(1)
    unittest.main()
