#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 霁岑
# SPDX-License-Identifier: MIT
# The real calendar on a desktop: under a window manager, on the taskbar, on small screens, with
# the focus after a message box and a copied date that outlives it.
"""Usage: desktop_test.py JICEN_CALENDAR [unittest options, e.g. a class name]

Each test starts its own X server, with openbox where it says so, and its own program. The
placement, the message box and the focus after it are tested under each window manager that
$DESKTOP_WINDOW_MANAGERS names (xharness.WINDOW_MANAGERS, separated by spaces), by default
openbox, fluxbox, icewm and xfwm4: small ones, which take the frame-extents request in three
different ways (openbox and xfwm4 answer it, fluxbox never does, icewm misses a pixel).
"""

import os
import signal
import sys
import time
import unittest

from calendar_dialog import (ANCHOR_LAST_ROW, ANCHOR_RIGHT, APPLICATION_TITLE, CAPTION, OK_BUTTON,
                             SCREEN, SIZE, TITLE_LABEL, TODAY, centre)
from xharness import ClipboardManager, XServer, fixed_date, wait_until

PROGRAM = None
WINDOW_MANAGERS = os.environ.get("DESKTOP_WINDOW_MANAGERS", "openbox fluxbox icewm xfwm4").split()

# The last month the calendar steps into: a step beyond it is refused with a message box.
LAST_MONTH = fixed_date("2100-12-15 10:00:00")

# openbox's frame with Debian's theme: one pixel left, right and below, a title bar of 20.
OPENBOX_FRAME = (1, 1, 20, 1)

# _MOTIF_WM_HINTS: the flags and functions the window asks for.
MWM_HINTS_FUNCTIONS = 0x1
MWM_FUNC_MOVE, MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE, MWM_FUNC_CLOSE = 0x4, 0x8, 0x10, 0x20

# openbox's close button, from the outer window's top-right corner (its Clearlooks theme).
CLOSE_BUTTON_FROM_TOP_RIGHT = (-11, 9)

# A message box stands centred over the calendar, to a pixel or two of rounding.
CENTRE_TOLERANCE = 2
# Once the title has been still this long after a change, its repaint is complete.
TITLE_SETTLE = 0.2


def right_edge(rect):
    return rect[0] + rect[2]


def is_dark(colour):
    return sum(colour) < 3 * 100


def ink_mask(image):
    """The dark pixels of an image, cropped to their bounding box: a text's shape."""
    box = image.bounding_box(is_dark)
    if box is None:
        return None
    cropped = image.crop(*box)
    return [[is_dark(cropped.pixel(x, y)) for x in range(cropped.width)]
            for y in range(cropped.height)]


# The same text in the same font on another background: antialiasing may tip a few pixels.
MASK_MISMATCH_SHARE = 0.05


def shows_mask(image, mask):
    """Whether the image's dark pixels take the mask's shape somewhere, but for a few."""
    dark = [[is_dark(image.pixel(x, y)) for x in range(image.width)]
            for y in range(image.height)]
    height, width = len(mask), len(mask[0])
    allowed = MASK_MISMATCH_SHARE * width * height
    for top in range(image.height - height + 1):
        for left in range(image.width - width + 1):
            mismatches = sum(dark[top + row][left + col] != mask[row][col]
                             for row in range(height) for col in range(width))
            if mismatches <= allowed:
                return True
    return False


class DesktopTest(unittest.TestCase):
    def start(self, size=SCREEN, env=None, window_manager=True, today=TODAY):
        """A fresh X server, with openbox unless told not, and the calendar on it."""
        x = self.enterContext(XServer(size=size, window_manager=window_manager))
        prog = self.enterContext(x.run([PROGRAM], env={**today, **(env or {})}))
        win = prog.window()
        # In its modal loop once painted; on a screen too small for it, the part on the screen.
        left, top, width, height = win.geometry
        win.wait_stable(region=(0, 0, min(width, size[0] - left), min(height, size[1] - top)))
        return x, prog, win

    def assert_ends_with_status_0(self, prog):
        self.assertEqual(prog.wait(), 0)
        self.assertEqual(prog.stderr, "")


class Frame(DesktopTest):
    CASES = {"scale 1": ((1024, 768), {}, 1), "scale 2": ((2048, 1536), {"QT_SCALE_FACTOR": 2}, 2)}

    def test_the_outer_window_drops_down_from_the_anchor(self):
        for window_manager in WINDOW_MANAGERS:
            for name, (size, env, scale) in self.CASES.items():
                with self.subTest(name, window_manager=window_manager):
                    x, prog, win = self.start(size=size, env=env, window_manager=window_manager)
                    frame = win.frame_extents
                    self.assertIsNotNone(frame)
                    self.assertGreater(frame[2], 0, "no title bar")
                    if window_manager == "openbox":
                        self.assertEqual(frame, OPENBOX_FRAME)
                    self.assertEqual(win.size, (scale * SIZE[0], scale * SIZE[1]))
                    outer = win.outer_geometry
                    self.assertEqual((right_edge(outer), outer[1]),
                                     (scale * ANCHOR_RIGHT, scale * ANCHOR_LAST_ROW))
                    win.key("Escape")
                    self.assert_ends_with_status_0(prog)

    def test_without_window_manager_the_inside_is_placed(self):
        x, prog, win = self.start(window_manager=False)
        self.assertIsNone(win.frame_extents)
        self.assertEqual(win.geometry, (ANCHOR_RIGHT - SIZE[0], ANCHOR_LAST_ROW, *SIZE))
        win.key("Escape")
        self.assert_ends_with_status_0(prog)


class Taskbar(DesktopTest):
    def test_a_window_of_its_own_that_taskbars_list(self):
        x, prog, win = self.start()
        self.assertEqual(x.windows(), [win])  # among the window manager's clients
        self.assertEqual(win.title, CAPTION)
        self.assertEqual(win.icon_name, APPLICATION_TITLE)
        # The old icon name too, for the taskbars that read only that, in the type of WM_NAME.
        self.assertEqual(win.wm_icon_name, ("COMPOUND_TEXT", APPLICATION_TITLE))
        self.assertEqual(win.wm_class, ("jicen-calendar", "jicen-calendar"))
        self.assertIsNone(win.transient_for)
        self.assertEqual(win.window_types, ["_NET_WM_WINDOW_TYPE_NORMAL"])
        self.assertNotIn("_NET_WM_STATE_SKIP_TASKBAR", win.states)
        # It asks for a close button and no minimise or maximise; the title bar stays.
        flags, functions = win.motif_hints[:2]
        self.assertTrue(flags & MWM_HINTS_FUNCTIONS)
        self.assertEqual(functions & (MWM_FUNC_MOVE | MWM_FUNC_CLOSE),
                         MWM_FUNC_MOVE | MWM_FUNC_CLOSE)
        self.assertFalse(functions & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE))
        self.assertEqual(win.frame_extents[2], OPENBOX_FRAME[2])
        win.key("Escape")
        self.assert_ends_with_status_0(prog)


class Minimise(DesktopTest):
    def test_a_minimised_calendar_comes_back_and_answers_its_keys(self):
        x, prog, win = self.start()
        # openbox offers minimising whatever the window asks; it must not lose the calendar.
        self.assertIn("_NET_WM_ACTION_MINIMIZE", win.allowed_actions)
        win.minimize()  # returns once it is no longer shown
        self.assertTrue(prog.running)
        win.activate()  # as its taskbar entry does
        wait_until(lambda: win.mapped, "restored")
        win.wait_for_focus()
        title = win.wait_stable(region=TITLE_LABEL)
        win.key("Next")
        win.wait_for_change(title, region=TITLE_LABEL)
        win.key("Escape")
        self.assert_ends_with_status_0(prog)


class CloseButton(DesktopTest):
    def test_the_title_bar_close_button_cancels_with_status_0(self):
        x, prog, win = self.start()
        left, top, width, _ = win.outer_geometry
        dx, dy = CLOSE_BUTTON_FROM_TOP_RIGHT
        x.click(left + width + dx, top + dy)
        self.assert_ends_with_status_0(prog)


class SmallScreens(DesktopTest):
    # Screen, scale, and where the outer window goes: moved the least that keeps it whole in the
    # area the window manager leaves, or with its top-left corner at the area's when it is larger,
    # as on a screen smaller than the dialog (a scale the screen cannot show is brought down to
    # one it can).
    CASES = {
        "800x600 at 1.75": ((800, 600), 1.75, None),
        # Qt's coordinates round the screen's width up to 1025 device pixels here.
        "1024x768 at 2.5": ((1024, 768), 2.5, None),
        "320x240": ((320, 240), 1, None),
        "320x240 at 2": ((320, 240), 2, None),
        "240x160": ((240, 160), 1, (0, 0)),
    }
    # openbox leaves the whole screen; fluxbox's toolbar and icewm's taskbar take its bottom.
    WINDOW_MANAGERS = (False, "openbox", "fluxbox", "icewm")

    def test_the_window_stays_on_the_screen(self):
        for window_manager in self.WINDOW_MANAGERS:
            for name, (size, scale, top_left) in self.CASES.items():
                with self.subTest(name, window_manager=window_manager):
                    env = {"QT_SCALE_FACTOR": scale} if scale != 1 else {}
                    x, prog, win = self.start(size=size, env=env, window_manager=window_manager)
                    area_left, area_top, area_width, area_height = x.work_area()
                    left, top, width, height = win.outer_geometry
                    if top_left is not None:
                        self.assertEqual((left, top), top_left)
                    elif height <= area_height:
                        # It fits: whole, and against the right edge it was pushed from.
                        self.assertGreaterEqual(left, area_left)
                        self.assertGreaterEqual(top, area_top)
                        self.assertEqual(left + width, area_left + area_width)
                        self.assertLessEqual(top + height, area_top + area_height)
                    else:
                        # Its frame is taller than the area a panel leaves (a capped scale
                        # fits the screen, not the panels): the dialog itself stays whole in
                        # the area, against the right edge. Under fluxbox the frame's top is
                        # the area's; icewm keeps frames from reaching below its taskbar, and
                        # its title bar then goes partly above the screen.
                        inside_left, inside_top, inside_width, inside_height = win.geometry
                        self.assertEqual(left + width, area_left + area_width)
                        self.assertGreaterEqual(inside_top, area_top)
                        self.assertLessEqual(inside_top + inside_height, area_top + area_height)
                        if window_manager != "icewm":
                            self.assertEqual(top, area_top)
                    win.key("Escape")
                    self.assert_ends_with_status_0(prog)


class MessageBox(DesktopTest):
    # A box of its own for each refusal: twice without a window manager and under openbox, so
    # that the second stands where the first did and the keys come back again; once under the
    # other window managers.
    REFUSALS = {False: 2, "openbox": 2}

    def test_keys_work_after_the_box_and_it_stands_over_the_calendar(self):
        for window_manager in [False, *WINDOW_MANAGERS]:
            with self.subTest(window_manager=window_manager):
                x, prog, win = self.start(window_manager=window_manager, today=LAST_MONTH)
                ok_caption = ink_mask(win.grab(*OK_BUTTON))
                title = win.grab(*TITLE_LABEL)  # December 2100, which the refusals leave
                for refusal in range(1, self.REFUSALS.get(window_manager, 1) + 1):
                    win.key("Next")
                    box = prog.other_window(win)  # the out-of-range box
                    self.assertEqual(box.title, APPLICATION_TITLE)
                    self.assertEqual(box.transient_for, win.id)
                    box_centre, win_centre = centre(box.outer_geometry), centre(win.outer_geometry)
                    self.assertLessEqual(abs(box_centre[0] - win_centre[0]), CENTRE_TOLERANCE)
                    self.assertLessEqual(abs(box_centre[1] - win_centre[1]), CENTRE_TOLERANCE)
                    # Its button reads 确定, as the calendar's OK button does, in the same font.
                    image = box.wait_stable()
                    _, _, width, height = box.geometry
                    buttons = image.crop(width // 2, height // 2, width - width // 2, height // 2)
                    self.assertTrue(shows_mask(buttons, ok_caption),
                                    f"no 确定 (refusal {refusal}): {buttons.save('box-buttons')}")
                    box.key("Return")
                    wait_until(lambda: not box.mapped, "the box closed")
                    # The calendar has the keyboard again, the pointer far from it: a month
                    # back, and forth again.
                    win.wait_for_focus()
                    win.key("Prior")
                    back = win.wait_for_change(title, region=TITLE_LABEL, settle=TITLE_SETTLE)
                    self.assertNotEqual(back, title, f"no step back (refusal {refusal})")
                    win.key("Next")
                    self.assertEqual(win.wait_for_change(back, region=TITLE_LABEL,
                                                         settle=TITLE_SETTLE), title)
                win.key("Escape")
                self.assert_ends_with_status_0(prog)


class HeldKey(DesktopTest):
    # Long enough for the key's auto-repeat (after 660 ms, then 25 a second) to reach the window.
    HELD_SECONDS = 1.5

    def test_a_key_held_from_before_the_start_does_not_close_the_calendar(self):
        for key in ("Return", "Escape"):
            for window_manager in (False, True):
                with self.subTest(key, window_manager=window_manager), \
                        XServer(window_manager=window_manager) as x:
                    x.key_down(key)  # as in the terminal the program is started from
                    try:
                        with x.run([PROGRAM], env=TODAY) as prog:
                            win = prog.window()
                            time.sleep(self.HELD_SECONDS)
                            self.assertTrue(prog.running, f"{key} held closed it")
                            title = win.wait_stable(region=TITLE_LABEL)
                            x.key_up(key)
                            # Once a key after the release has turned the month, the release
                            # has been handled.
                            win.key("Next")
                            win.wait_for_change(title, region=TITLE_LABEL)
                            self.assertTrue(prog.running, f"letting go of {key} closed it")
                            win.key(key)  # a press of its own closes it
                            self.assert_ends_with_status_0(prog)
                    finally:
                        x.key_up(key)


class Clipboard(DesktopTest):
    COPY = "2024-05-15 农历甲辰年四月初八"
    CLOSES = {
        "Enter": lambda prog, win: win.key("Return"),
        "Esc": lambda prog, win: win.key("Escape"),
        "WM_DELETE_WINDOW": lambda prog, win: win.close(),
        "SIGTERM": lambda prog, win: os.kill(prog.pid, signal.SIGTERM),
    }

    def test_the_copied_date_is_handed_to_the_clipboard_manager_on_every_way_out(self):
        for name, close in self.CLOSES.items():
            with self.subTest(name), XServer(window_manager=True) as x, \
                    ClipboardManager(x) as manager, x.run([PROGRAM], env=TODAY) as prog:
                win = prog.window()
                win.wait_for_focus()
                win.key("ctrl+c")
                manager.wait_for_owner()  # the calendar's copy, to hand over as it ends
                close(prog, win)
                self.assertEqual(manager.wait_for_text(), self.COPY)
                self.assertIn("UTF8_STRING", manager.saved_targets)
                self.assertEqual(prog.wait(), 0)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    PROGRAM = sys.argv.pop(1)
    unittest.main()
