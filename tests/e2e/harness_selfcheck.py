#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 霁岑
# SPDX-License-Identifier: MIT
# Checks the Xvfb harness itself, against the bare Qt dialog, a window of its own and processes
# that would outlive their test.
"""Usage: harness_selfcheck.py BARE_QT_DIALOG [unittest options]"""

import os
import signal
import subprocess
import sys
import time
import unittest
from unittest import mock

from Xlib import X, XK

from calendar_dialog import WINDOW
from xharness import SERVER_MARK, DesktopSession, HarnessError, XServer, marked_processes

BARE_DIALOG = None
# The bare dialog asks for the calendar's place and size (bench/BareQtDialog.cpp).
BARE_GEOMETRY = WINDOW
BARE_TITLE = "Qt 空对话框"
# Fusion's window colour, the dialog's background.
BARE_BACKGROUND = (239, 239, 239)


def is_ink(colour):
    return sum(colour) < 3 * 128


class BareDialog(unittest.TestCase):
    # Qt asks for the session bus; without one, libdbus would autolaunch a bus that stays.
    def test_mapped_where_it_asks_painted_and_closed_by_escape(self):
        with XServer(session_bus=True) as x, x.run([BARE_DIALOG]) as prog:
            win = prog.window()
            self.assertEqual(win.geometry, BARE_GEOMETRY)
            self.assertEqual(win.title, BARE_TITLE)
            self.assertEqual(win.pid, prog.pid)

            image = win.wait_stable()
            self.assertEqual(image.size, BARE_GEOMETRY[2:])
            self.assertEqual(image.dominant_colour(), BARE_BACKGROUND)
            # The label's seven characters are dark strokes near the top-left corner only.
            ink = image.bounding_box(is_ink)
            self.assertIsNotNone(ink, "no text painted")
            left, top, width, height = ink
            self.assertLess(left + width, BARE_GEOMETRY[2] // 2)
            self.assertLess(top + height, 40)
            self.assertGreater(image.count(is_ink), 100)
            # A screen grab of the window's area is the same picture.
            self.assertEqual(x.grab(*win.geometry), image)

            win.key("Escape")
            self.assertEqual(prog.wait(), 0)
            self.assertEqual(x.windows(), [])

    def test_wm_delete_window_closes_it(self):
        with XServer(session_bus=True) as x, x.run([BARE_DIALOG]) as prog:
            win = prog.window()
            win.wait_stable()
            win.close()
            self.assertEqual(prog.wait(), 0)

    def test_scaled_by_xft_dpi(self):
        with XServer(resources={"Xft.dpi": 192}, session_bus=True) as x, \
                x.run([BARE_DIALOG]) as prog:
            left, top, width, height = prog.window().geometry
            self.assertEqual((width, height), (2 * BARE_GEOMETRY[2], 2 * BARE_GEOMETRY[3]))
            self.assertEqual((left, top), (2 * BARE_GEOMETRY[0], 2 * BARE_GEOMETRY[1]))


def gone(pid):
    """Whether a process has ended (zombies have)."""
    try:
        with open(f"/proc/{pid}/stat", encoding="utf-8") as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "Z"
    except FileNotFoundError:
        return True


class NothingLeftBehind(unittest.TestCase):
    # Starts a daemon, which leaves the program's process group, and prints its pid once it
    # has left.
    ESCAPE = [sys.executable, "-c", "import subprocess; print(subprocess.Popen(['sleep', '300'], "
              "start_new_session=True).pid)"]

    def test_a_process_a_program_leaves_behind_fails_the_block_and_is_ended(self):
        with XServer() as x:
            with self.assertRaisesRegex(HarnessError, "left processes behind"):
                with x.run(self.ESCAPE) as prog:
                    self.assertEqual(prog.wait(), 0)
                    daemon = int(prog.stdout)
            self.assertEqual(prog.left_behind, ["sleep 300"])
            self.assertTrue(gone(daemon))

            # One known to leave processes behind passes; what it left is ended all the same.
            with x.run(self.ESCAPE, leaves_processes=True) as prog:
                prog.wait()
                daemon = int(prog.stdout)
            self.assertEqual(prog.left_behind, ["sleep 300"])
            self.assertTrue(gone(daemon))

    def test_what_still_runs_on_a_server_fails_its_end_and_is_ended(self):
        with self.assertRaisesRegex(HarnessError, "still running when the X server ended"):
            with XServer() as x:
                daemon = subprocess.Popen(["sleep", "300"], env=x.env(), start_new_session=True)
        self.assertEqual(daemon.wait(1), -signal.SIGTERM)
        self.assertEqual(x.left_behind, ["sleep 300"])

    def test_a_private_session_bus_ends_with_its_server(self):
        with XServer(session_bus=True) as x:
            address = x.env()["DBUS_SESSION_BUS_ADDRESS"]
            reply = subprocess.run(
                ["dbus-send", f"--bus={address}", "--print-reply", "--dest=org.freedesktop.DBus",
                 "/org/freedesktop/DBus", "org.freedesktop.DBus.GetId"],
                capture_output=True, text=True, timeout=5)
            self.assertEqual(reply.returncode, 0, reply.stderr)
            self.assertTrue([c for _, _, c in marked_processes(SERVER_MARK, x.mark)
                             if c.startswith("dbus-daemon")])
        # Ended with the server, not found still running by its last look.
        self.assertEqual(marked_processes(SERVER_MARK, x.mark), [])
        self.assertEqual(x.left_behind, [])
        # Without the option, a program finds no bus address.
        with XServer() as x:
            self.assertNotIn("DBUS_SESSION_BUS_ADDRESS", x.env())


class DesktopSessions(unittest.TestCase):
    def test_a_servers_desktop_session_serves_its_settings_and_ends_with_it(self):
        desktop = DesktopSession("XFCE", {"Gtk/FontName": 'Sans "Quoted" 10',
                                          "Net/DoubleClickTime": 700})
        with XServer(desktop=desktop) as x:
            self.assertEqual(x.env()["XDG_CURRENT_DESKTOP"], "XFCE")
            owner = x.conn.get_selection_owner(x.conn.intern_atom("_XSETTINGS_S0"))
            settings = x.conn.intern_atom("_XSETTINGS_SETTINGS")
            served = bytes(owner.get_full_property(settings, settings).value)
            # Little-endian here, as the machine is: the string's length, then the string.
            self.assertIn(b"Gtk/FontName", served)
            self.assertIn(len('Sans "Quoted" 10').to_bytes(4, "little") + b'Sans "Quoted" 10',
                          served)
            self.assertIn(b"Net/DoubleClickTime", served)
            self.assertIn((700).to_bytes(4, "little"), served)
            self.assertTrue([c for _, _, c in marked_processes(SERVER_MARK, x.mark)
                             if c.startswith("xsettingsd")])
        self.assertEqual(marked_processes(SERVER_MARK, x.mark), [])
        self.assertEqual(x.left_behind, [])
        # Without one, no session: the caller's own is not passed on either.
        with XServer() as x:
            self.assertNotIn("XDG_CURRENT_DESKTOP", x.env())
            self.assertEqual(x.conn.get_selection_owner(x.conn.intern_atom("_XSETTINGS_S0")),
                             X.NONE)


class Environment(unittest.TestCase):
    # A GNOME session's settings, run from its terminal: each would change what a test sees.
    DESKTOP = {
        "DISPLAY": "desktop:0", "WAYLAND_DISPLAY": "wayland-0", "XDG_SESSION_TYPE": "wayland",
        "XDG_CURRENT_DESKTOP": "GNOME", "QT_QPA_PLATFORMTHEME": "gtk3", "QT_SCALE_FACTOR": "2",
        "GDK_SCALE": "2", "DBUS_SESSION_BUS_ADDRESS": "unix:path=/run/user/1000/bus",
        "XDG_RUNTIME_DIR": "/run/user/1000",
    }

    def test_the_desktops_display_scale_bus_and_name_do_not_reach_the_programs(self):
        with mock.patch.dict(os.environ, self.DESKTOP), XServer() as x:
            env = x.env()
            for name, value in self.DESKTOP.items():
                with self.subTest(name):
                    self.assertNotEqual(env.get(name), value)
            self.assertEqual(env["DISPLAY"], x.display_name)


class WindowManagers(unittest.TestCase):
    # fluxbox takes the frame-extents request and never answers it: the harness knows it is
    # ready without; and it may hang on SIGTERM: it is ended at once all the same.
    def test_fluxbox_is_ready_keeps_its_settings_in_a_folder_of_its_own_and_ends(self):
        with XServer(window_manager="fluxbox") as x:
            self.assertIsNotNone(x.window_manager_check())
            process = x.window_manager_process
            with open(f"/proc/{process.pid}/environ", "rb") as f:
                env = dict(entry.split(b"=", 1) for entry in f.read().split(b"\0") if entry)
            self.assertEqual(env[b"HOME"].decode(), os.path.join(x.runtime_dir, "fluxbox"))
        self.assertIsNotNone(process.returncode)


class OwnWindow(unittest.TestCase):
    """Pixels and input at window-relative coordinates, on a window the test draws itself."""

    GEOMETRY = (100, 50, 200, 150)
    RED, BLUE = (255, 0, 0), (0, 0, 255)
    BLUE_BOX = (20, 30, 40, 10)

    def setUp(self):
        self.x = self.enterContext(XServer())
        self.conn = self.x.conn
        self.xwindow = self.x.root.create_window(
            *self.GEOMETRY, 0, X.CopyFromParent, X.InputOutput, X.CopyFromParent,
            background_pixel=0xFF0000,
            event_mask=X.ButtonPressMask | X.ButtonReleaseMask | X.KeyPressMask)
        self.xwindow.map()
        self.xwindow.fill_rectangle(self.xwindow.create_gc(foreground=0x0000FF), *self.BLUE_BOX)
        self.conn.sync()
        self.win = next(w for w in self.x.windows() if w.id == self.xwindow.id)

    def test_pixels(self):
        self.assertEqual(self.win.geometry, self.GEOMETRY)
        image = self.win.grab()
        self.assertEqual(image.pixel(0, 0), self.RED)
        self.assertEqual(image.bounding_box(self.BLUE), self.BLUE_BOX)
        self.assertEqual(image.count(self.BLUE), 40 * 10)
        self.assertEqual(image.crop(*self.BLUE_BOX).colours(), {self.BLUE: 40 * 10})
        left, top = self.GEOMETRY[:2]
        box_x, box_y = self.BLUE_BOX[:2]
        self.assertEqual(self.x.grab(left + box_x, top + box_y, 40, 10),
                         self.win.grab(*self.BLUE_BOX))
        self.assertEqual(self.x.grab().pixel(left - 1, top), (0, 0, 0))  # the bare root

    def events(self, wanted):
        deadline = time.monotonic() + 2
        found = []
        while len(found) < wanted and time.monotonic() < deadline:
            while self.conn.pending_events():
                found.append(self.conn.next_event())
            time.sleep(0.01)
        return found

    def test_clicks_and_presses(self):
        self.win.click(10, 20)
        self.win.double_click(30, 40, button=3)
        self.win.press(50, 60, 0.3)
        events = self.events(8)
        self.assertEqual([(e.type, e.detail, e.event_x, e.event_y) for e in events], [
            (X.ButtonPress, 1, 10, 20), (X.ButtonRelease, 1, 10, 20),
            (X.ButtonPress, 3, 30, 40), (X.ButtonRelease, 3, 30, 40),
            (X.ButtonPress, 3, 30, 40), (X.ButtonRelease, 3, 30, 40),
            (X.ButtonPress, 1, 50, 60), (X.ButtonRelease, 1, 50, 60)])
        held_ms = events[7].time - events[6].time
        self.assertGreaterEqual(held_ms, 300)

    def test_two_clicks_apart_in_place_and_time(self):
        self.win.click_twice((10, 20), (18, 20), 300)
        self.win.click_twice((30, 40), (30, 40), 50)
        events = self.events(8)
        self.assertEqual([(e.type, e.detail, e.event_x, e.event_y) for e in events], [
            (X.ButtonPress, 1, 10, 20), (X.ButtonRelease, 1, 10, 20),
            (X.ButtonPress, 1, 18, 20), (X.ButtonRelease, 1, 18, 20),
            (X.ButtonPress, 1, 30, 40), (X.ButtonRelease, 1, 30, 40),
            (X.ButtonPress, 1, 30, 40), (X.ButtonRelease, 1, 30, 40)])
        self.assertGreaterEqual(events[2].time - events[0].time, 300)
        self.assertGreaterEqual(events[6].time - events[4].time, 50)

    def test_a_second_move_and_a_click_at_the_same_place(self):
        # The pointer is there already, over the window: each call returns, each click comes.
        for _ in range(2):
            self.win.move_pointer(60, 70)
            pointer = self.xwindow.query_pointer()
            self.assertEqual((pointer.win_x, pointer.win_y), (60, 70))
        self.win.click(60, 70)
        self.win.click(60, 70)
        events = self.events(4)
        self.assertEqual([(e.type, e.detail, e.event_x, e.event_y) for e in events],
                         [(X.ButtonPress, 1, 60, 70), (X.ButtonRelease, 1, 60, 70)] * 2)

    def test_keys_with_modifiers_and_key_codes(self):
        self.win.focus()
        # T takes Shift; 28 is the key code of T's key on the US layout.
        self.win.key("ctrl+Next", "t", "T", "28")
        presses = [e for e in self.events(6) if e.type == X.KeyPress]
        keys = [(self.conn.keycode_to_keysym(e.detail, 0), bool(e.state & X.ControlMask),
                 bool(e.state & X.ShiftMask)) for e in presses]
        modifiers = (XK.XK_Control_L, XK.XK_Control_R, XK.XK_Shift_L, XK.XK_Shift_R)
        keys = [k for k in keys if k[0] not in modifiers]
        self.assertEqual(keys, [(XK.XK_Next, True, False), (XK.XK_t, False, False),
                                (XK.XK_t, False, True), (XK.XK_t, False, False)])
        self.assertEqual(presses[-1].detail, 28)

    def test_a_key_held_down_until_let_go(self):
        code = self.conn.keysym_to_keycode(XK.XK_Return)

        def held():
            return bool(self.conn.query_keymap()[code // 8] & (1 << code % 8))
        self.x.key_down("Return")
        try:
            self.assertTrue(held())
        finally:
            self.x.key_up("Return")
        self.assertFalse(held())

    def test_a_key_that_no_key_gives_is_refused(self):
        for name in ("ssharp", "hyper+t", "NoSuchKey"):
            with self.subTest(name), self.assertRaises(HarnessError):
                self.win.key(name)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    BARE_DIALOG = sys.argv.pop(1)
    unittest.main()
