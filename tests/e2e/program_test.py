#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 霁岑
# SPDX-License-Identifier: MIT
# The real calendar under Xvfb: its window and picture, every way to close it, navigation, scale.
"""Usage: program_test.py JICEN_CALENDAR [unittest options, e.g. a class name]

Each test starts its own X server (no window manager) and its own program, drives it with real
input events and ends both, also when it fails. NoSessionBus compares the calendar with the bare
Qt dialog that $BARE_QT_DIALOG names. KeyboardLayouts sets the server's layout with setxkbmap
(Debian package x11-xkb-utils).
"""

import math
import os
import subprocess
import sys
import tempfile
import time
import unittest

from calendar_dialog import (APPLICATION_TITLE, CANCEL_BUTTON, CAPTION, CELL_PITCH, DAY_CELL,
                             GRID, GRID_ORIGIN, GRID_SIZE, INK_CONTRAST, NEXT_MONTH_BUTTON,
                             OK_BUTTON, SCREEN, TITLE_LABEL, TODAY, WINDOW, centre, is_title_blue,
                             luminance, scaled)
from xharness import (DEFAULT_TIMEOUT, ClipboardManager, Program, XServer, clean_environment,
                      fixed_date, wait_until)

PROGRAM = None
BARE_DIALOG = os.environ.get("BARE_QT_DIALOG")

# On a 2048 x 1536 screen at scale 2 the whole program, the hidden form too, is twice as large.
SCALED_SCREEN = (2048, 1536)
SCALED_WINDOW = (512, 326, 516, 358)
# At 144 dpi, scale 1.5, on the same screen.
WINDOW_AT_144_DPI = (384, 245, 387, 269)
# Rows 2 to 4 hold days 2 to 28 at most, so they are full in every month; row 0 is the header.
FULL_WEEK_ROWS = (2, 3, 4)

# A day cell reads "<day><lunar day>", two Chinese characters after the digits: its text takes
# most of the cell, where the digits alone would take less than half.
MIN_DAY_TEXT_SHARE = 0.75
# The title's ten characters in bold blue: a few hundred pixels at scale 1.
MIN_TITLE_BLUE_PIXELS = 100
# How far the centre of the title's ink may lie from the label's centre (it is centred text).
TITLE_CENTRE_TOLERANCE = 3

# A held arrow button clicks first 500 ms after the press, then every 100 ms.
REPEAT_DELAY = 0.5
# Once the title has been still this long after a change, its repaint is complete.
TITLE_SETTLE = 0.2
# After the button is let go, the title must stay still this long.
STILL_AFTER_RELEASE = 0.5


def ink_box(image):
    """Bounding box of what is drawn on the image's background (its most frequent colour)."""
    background = luminance(image.dominant_colour())
    return image.bounding_box(lambda c: abs(luminance(c) - background) > INK_CONTRAST)


class CalendarTest(unittest.TestCase):
    def start(self, size=SCREEN, env=None, resources=None):
        """A fresh X server with the calendar on it; returns (server, program, its window)."""
        x = self.enterContext(XServer(size=size, resources=resources))
        prog = self.enterContext(x.run([PROGRAM], env={**TODAY, **(env or {})}))
        return x, prog, prog.window()

    def assert_painted_calendar(self, image, scale):
        """The dialog's picture: the blue year-and-month title, centred over the grid, and the
        grid's weekday header and day cells with their lunar captions."""
        title = image.crop(*scaled(TITLE_LABEL, scale))
        blue = title.bounding_box(is_title_blue)
        self.assertIsNotNone(blue, "no blue title")
        self.assertGreaterEqual(title.count(is_title_blue), MIN_TITLE_BLUE_PIXELS * scale ** 2)
        self.assertAlmostEqual(blue[0] + blue[2] / 2, TITLE_LABEL[2] * scale / 2,
                               delta=TITLE_CENTRE_TOLERANCE * scale)

        pitch_x, pitch_y = scaled(CELL_PITCH, scale)
        origin_x, origin_y = scaled(GRID_ORIGIN, scale)

        def cell(col, row):
            # Inside the cell's lines, with the focus frame's pixel left out.
            inset = math.ceil(scale)
            return image.crop(origin_x + col * pitch_x + inset, origin_y + row * pitch_y + inset,
                              pitch_x - 2 * inset, pitch_y - 2 * inset)

        for col in range(GRID_SIZE):
            self.assertIsNotNone(ink_box(cell(col, 0)), f"no weekday name in column {col}")
        for row in FULL_WEEK_ROWS:
            for col in range(GRID_SIZE):
                day = cell(col, row)
                ink = ink_box(day)
                self.assertIsNotNone(ink, f"empty day cell {col}, {row}")
                self.assertGreaterEqual(ink[2], MIN_DAY_TEXT_SHARE * day.width,
                                        f"day cell {col}, {row} lacks its lunar caption")


class MappedWindow(CalendarTest):
    def test_one_painted_calendar_dropped_down_from_the_hidden_form(self):
        x, prog, win = self.start()
        self.assertEqual(win.geometry, WINDOW)
        self.assertEqual(win.title, CAPTION)
        # Qt's application name, which the desktop entry's StartupWMClass matches.
        self.assertEqual(win.wm_class, ("jicen-calendar", "jicen-calendar"))
        # The hidden main form maps nothing of its own.
        self.assertEqual(x.windows(), [win])
        # A window of its own, for the taskbar (see desktop_test.py for its properties).
        self.assertEqual(win.window_types, ["_NET_WM_WINDOW_TYPE_NORMAL"])

        image = win.wait_stable()
        self.assertEqual(image, x.grab(*WINDOW))
        self.assert_painted_calendar(image, 1)


class Closing(CalendarTest):
    CASES = {
        "Esc": lambda win: win.key("Escape"),
        "Enter": lambda win: win.key("Return"),
        "确定": lambda win: win.click(*centre(OK_BUTTON)),
        "取消": lambda win: win.click(*centre(CANCEL_BUTTON)),
        "grid double-click": lambda win: win.double_click(*centre(GRID)),
        # Anywhere on the grid: the weekday header, the empty cell before 1 May 2024 (a
        # Wednesday, whichever day starts the week), the grid's border.
        "header double-click": lambda win: win.double_click(
            GRID_ORIGIN[0] + CELL_PITCH[0] // 2, GRID_ORIGIN[1] + CELL_PITCH[1] // 2),
        "empty cell double-click": lambda win: win.double_click(
            GRID_ORIGIN[0] + CELL_PITCH[0] // 2, GRID_ORIGIN[1] + 3 * CELL_PITCH[1] // 2),
        "border double-click": lambda win: win.double_click(
            GRID_ORIGIN[0] - 1, GRID_ORIGIN[1] + GRID_SIZE * CELL_PITCH[1] // 2),
        "WM_DELETE_WINDOW": lambda win: win.close(),
    }

    def test_every_close_ends_the_program_quietly_with_status_0(self):
        for name, close in self.CASES.items():
            with self.subTest(name), XServer(size=SCREEN) as x, \
                    x.run([PROGRAM], env=TODAY) as prog:
                win = prog.window()
                win.wait_for_focus()  # in its modal loop, its keys its own
                close(win)
                self.assertEqual(prog.wait(), 0)
                self.assertEqual(prog.stderr, "")


class Navigation(CalendarTest):
    def title(self, win):
        return win.grab(*TITLE_LABEL)

    def next_title(self, win, before):
        return win.wait_for_change(before, region=TITLE_LABEL, settle=TITLE_SETTLE)

    def test_keys_and_the_held_button_change_the_painted_title(self):
        _, prog, win = self.start()
        win.wait_stable()
        today = self.title(win)
        half = TITLE_LABEL[2] // 2  # the month's digits lie right of the centre, the year's left

        win.key("Next")
        next_month = self.next_title(win, today)
        changed = today.diff_box(next_month)
        self.assertGreater(changed[0] + changed[2], half, "the month did not change")

        win.key("ctrl+Next")
        next_year = self.next_title(win, next_month)
        self.assertNotEqual(next_year, today)
        changed = next_month.diff_box(next_year)
        self.assertLessEqual(changed[0] + changed[2], half, "more than the year changed")

        win.key("t")  # the grid has the focus
        self.assertEqual(self.next_title(win, next_year), today)

        # Held, the next-month button steps the month once its delay is over, then again and
        # again. Only the delay is timed, as a lower bound: a busy machine can make a step late,
        # never early; the steps after it only have to come.
        pressed_at = time.monotonic()
        win.mouse_down(*centre(NEXT_MONTH_BUTTON))
        try:
            first_repeat = win.wait_for_change(today, region=TITLE_LABEL)
            self.assertGreaterEqual(time.monotonic() - pressed_at, REPEAT_DELAY,
                                    "the first repeat came before the delay")
            # The steady steps that follow, each a change of the title while the button is held.
            second_repeat = win.wait_for_change(first_repeat, region=TITLE_LABEL)
            win.wait_for_change(second_repeat, region=TITLE_LABEL)
        finally:
            win.mouse_up()
        # Let go, the repeat stops: the title comes to rest.
        win.wait_stable(STILL_AFTER_RELEASE, region=TITLE_LABEL)

        win.key("Escape")
        self.assertEqual(prog.wait(), 0)


class YearSteps(CalendarTest):
    # Opened on a year beyond either end of the supported years, a year step further away is
    # refused with the message box and leaves the date as it was; the year step back towards
    # them is taken. From 29 February the date stays the 29th: its next day is in March.
    CASES = {
        "from 2150": ("2150-06-15", "ctrl+Next", "ctrl+Prior", "2149-06-15"),
        "from 1890": ("1890-06-15", "ctrl+Prior", "ctrl+Next", "1891-06-15"),
        "from 29 February 2152": ("2152-02-29", "ctrl+Next", "Right", "2152-03-01"),
        "from 29 February 1896": ("1896-02-29", "ctrl+Prior", "Right", "1896-03-01"),
    }

    def title_on(self, day):
        """The title as the calendar paints it when opened on that day."""
        with XServer(size=SCREEN) as x, x.run([PROGRAM], env=fixed_date(day + " 10:00:00")) as prog:
            win = prog.window()
            title = win.wait_stable(region=TITLE_LABEL)
            win.key("Escape")
            self.assertEqual(prog.wait(), 0)
            return title

    def test_a_refused_step_leaves_the_date_for_the_next_step(self):
        for name, (today, away, then_key, then) in self.CASES.items():
            with self.subTest(name):
                expected = self.title_on(then)
                with XServer(size=SCREEN) as x, \
                        x.run([PROGRAM], env=fixed_date(today + " 10:00:00")) as prog:
                    win = prog.window()
                    before = win.wait_stable(region=TITLE_LABEL)
                    win.key(away)
                    box = x.wait_for_window(pid=prog.pid, title=APPLICATION_TITLE)
                    box.key("Return")
                    wait_until(lambda: not box.mapped, "the box closed")
                    win.wait_for_focus()  # the keys are the calendar's again
                    win.key(then_key)
                    after = win.wait_for_change(before, region=TITLE_LABEL, settle=0.2)
                    self.assertEqual(after, expected)
                    self.assertEqual(prog.windows(), [win])  # no message box this time
                    win.key("Escape")
                    self.assertEqual(prog.wait(), 0)


class ClockBeforeYearOne(CalendarTest):
    """A clock before year 1, whose years Qt counts without a year 0 (1 BC is its -1): the
    calendar opens on the clock's day, as the same day reached by a day step from the next or
    the day before shows it."""

    CASES = {
        "the leap day of year 0": ("0000-02-28", "Right", "0000-02-29"),
        "the day after it": ("0000-02-29", "Right", "0000-03-01"),
        "the last day of year 0": ("0001-01-01", "Left", "0000-12-31"),
    }

    def opened_on(self, day, key=None):
        """The calendar's picture when opened on the day, after the key if one is given."""
        with XServer(size=SCREEN) as x, \
                x.run([PROGRAM], env=fixed_date(day + " 10:00:00")) as prog:
            win = prog.window()
            image = win.wait_stable()
            if key:
                win.key(key)
                image = win.wait_for_change(image, settle=TITLE_SETTLE)
            win.key("Escape")
            self.assertEqual(prog.wait(), 0)
            return image

    def test_opens_on_the_clocks_day(self):
        for name, (start, key, day) in self.CASES.items():
            with self.subTest(name):
                self.assertEqual(self.opened_on(day), self.opened_on(start, key))


def set_keyboard_layout(x, layout):
    """Gives the server's keyboard the layouts, e.g. "ru" or "ru,us", as setxkbmap does."""
    subprocess.run(["setxkbmap", "-layout", layout], env=x.env(), check=True,
                   capture_output=True, timeout=DEFAULT_TIMEOUT)


class KeyboardLayouts(CalendarTest):
    """T and Ctrl+C under layouts with Latin letters and without, also with a Latin layout as
    the second group: pressed by the key codes of their places on the US layout, as a keyboard
    sends them, whatever letter the layout puts there."""

    LAYOUTS = ("us", "de", "fr", "ru", "gr", "il", "ara", "th", "ru,us")
    # The X key codes of T and C on the US layout, and on each of these.
    T_PLACE = "28"
    C_PLACE = "54"
    # 15 June 2024 as Ctrl+C copies it.
    COPY = "2024-06-15 农历甲辰年五月初十"

    def test_page_down_ctrl_c_and_t_under_each_layout(self):
        for layout in self.LAYOUTS:
            with self.subTest(layout), XServer(size=SCREEN) as x, \
                    ClipboardManager(x) as manager:
                set_keyboard_layout(x, layout)
                with x.run([PROGRAM], env=TODAY) as prog:
                    win = prog.window()
                    today = win.wait_stable(region=TITLE_LABEL)
                    win.key("Next")
                    june = win.wait_for_change(today, region=TITLE_LABEL, settle=TITLE_SETTLE)
                    win.key("ctrl+" + self.C_PLACE, self.T_PLACE)
                    with self.subTest(layout, key="T"):
                        self.assertEqual(win.wait_for_change(june, region=TITLE_LABEL,
                                                             settle=TITLE_SETTLE), today)
                    win.key("Escape")
                    self.assertEqual(prog.wait(), 0)
                # The copy outlives the program in the clipboard manager.
                with self.subTest(layout, key="Ctrl+C"):
                    self.assertEqual(manager.wait_for_text(), self.COPY)


class Hint(CalendarTest):
    def hint_over_day_cell(self, day, key=None):
        """The image of the hint over DAY_CELL in the calendar opened on the day, after the key
        if one is given."""
        with XServer(size=SCREEN) as x, \
                x.run([PROGRAM], env=fixed_date(day + " 10:00:00")) as prog:
            win = prog.window()
            win.wait_stable()
            win.move_pointer(*DAY_CELL)
            hint = prog.other_window(win)
            image = hint.wait_stable()
            if key:
                win.key(key)
                image = hint.wait_for_change(image, settle=TITLE_SETTLE)
            win.key("Escape")
            self.assertEqual(prog.wait(), 0)
            return image

    def test_a_hint_follows_the_cell_to_the_new_month(self):
        # 16 May 2024 (四月初九), then Page Down: the cell is 13 June (五月初八).
        self.assertEqual(self.hint_over_day_cell("2024-05-16", "Next"),
                         self.hint_over_day_cell("2024-06-13"))


class Highlight(CalendarTest):
    def test_the_current_day_stays_highlighted_with_the_focus_on_ok(self):
        _, prog, win = self.start()
        focused = win.wait_stable(region=GRID)
        highlight = focused.crop(*self.current_cell(focused)).dominant_colour()
        win.key("Tab")  # the next month, and the focus on 确定
        unfocused = win.wait_for_change(focused, region=GRID, settle=0.2)
        cell = self.current_cell(unfocused)
        self.assertEqual(unfocused.crop(*cell).dominant_colour(), highlight)
        win.key("Escape")
        self.assertEqual(prog.wait(), 0)

    def current_cell(self, grid):
        """The one cell of the grid whose background is neither white nor the header's."""
        cells = []
        for row in range(1, GRID_SIZE):
            for col in range(GRID_SIZE):
                rect = (col * CELL_PITCH[0] + 1, row * CELL_PITCH[1] + 1, CELL_PITCH[0] - 2,
                        CELL_PITCH[1] - 2)
                colour = grid.crop(*rect).dominant_colour()
                if colour != (255, 255, 255):
                    cells.append(rect)
        self.assertEqual(len(cells), 1, f"cells not white: {cells}")
        return cells[0]


class Scaled(CalendarTest):
    CASES = {
        "QT_SCALE_FACTOR=2": dict(env={"QT_SCALE_FACTOR": 2}),
        "Xft.dpi 192": dict(resources={"Xft.dpi": 192}),
    }

    def test_scale_2_doubles_the_window_and_its_place(self):
        for name, setting in self.CASES.items():
            with self.subTest(name), \
                    XServer(size=SCALED_SCREEN, resources=setting.get("resources")) as x, \
                    x.run([PROGRAM], env={**TODAY, **setting.get("env", {})}) as prog:
                win = prog.window()
                self.assertEqual(win.geometry, SCALED_WINDOW)
                self.assert_painted_calendar(win.wait_stable(), 2)
                win.key("Escape")
                self.assertEqual(prog.wait(), 0)


class ScalingSwitchedOff(CalendarTest):
    """QT_ENABLE_HIGHDPI_SCALING=0 leaves the calendar scaled: at any resolution its texts keep
    fitting their places, as with Qt's own default."""

    CASES = {144: (WINDOW_AT_144_DPI, 1.5), 192: (SCALED_WINDOW, 2)}

    def picture(self, dpi, env):
        """The calendar's window geometry and picture at a resolution (Xft.dpi)."""
        with XServer(size=SCALED_SCREEN, resources={"Xft.dpi": dpi}) as x, \
                x.run([PROGRAM], env={**TODAY, **env}) as prog:
            win = prog.window()
            geometry, image = win.geometry, win.wait_stable()
            win.key("Escape")
            self.assertEqual(prog.wait(), 0)
        return geometry, image

    def test_the_window_and_its_texts_scale_as_with_qts_default(self):
        for dpi, (window, scale) in self.CASES.items():
            with self.subTest(f"Xft.dpi {dpi}"):
                geometry, image = self.picture(dpi, {"QT_ENABLE_HIGHDPI_SCALING": 0})
                self.assertEqual(geometry, window)
                self.assert_painted_calendar(image, scale)
                self.assertEqual(self.picture(dpi, {})[1], image)


def files_under(root):
    """Every file and folder below root, relative to it."""
    found = []
    for folder, folders, files in os.walk(root):
        found += [os.path.relpath(os.path.join(folder, name), root) for name in folders + files]
    return sorted(found)


class NoSessionBus(CalendarTest):
    """No session bus address and no user bus ($XDG_RUNTIME_DIR/bus), as the harness starts
    programs: where libdbus would autolaunch a bus, the calendar starts none."""

    def close_without_bus(self, command):
        """Runs a program on a server of its own, with a home of its own, and closes it with
        Esc; returns the program and what is then under its home."""
        home = self.enterContext(tempfile.TemporaryDirectory(prefix="calendar-home-"))
        with XServer(size=SCREEN) as x, \
                x.run(command, env={**TODAY, "HOME": home}, leaves_processes=True) as prog:
            win = prog.window()
            win.wait_stable()
            win.key("Escape")
            self.assertEqual(prog.wait(), 0)
        return prog, files_under(home)

    def test_nothing_left_running_and_nothing_written(self):
        self.assertTrue(BARE_DIALOG, "BARE_QT_DIALOG names no bare Qt dialog")
        # The control: in this session Qt's libdbus does autolaunch a bus (with dbus-x11's
        # dbus-launch), which outlives the program and has written under ~/.dbus.
        bare, written = self.close_without_bus([BARE_DIALOG])
        self.assertTrue([c for c in bare.left_behind if "dbus-daemon" in c], bare.left_behind)
        self.assertIn(".dbus", written)

        calendar, written = self.close_without_bus([PROGRAM])
        self.assertEqual(calendar.left_behind, [])
        self.assertEqual(written, [])


def free_display_number():
    """A display number no X server listens on."""
    number = 4000
    while os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
        number += 1
    return number


class NoDisplay(unittest.TestCase):
    def test_one_clear_line_and_status_1(self):
        x = self.enterContext(XServer())  # with one screen, screen 0
        cases = {"DISPLAY unset": None, "nothing on DISPLAY": f":{free_display_number()}",
                 "no screen 1": f"{x.display_name}.1", "screen -1": f"{x.display_name}.-1"}
        for name, display_name in cases.items():
            env = clean_environment({"DISPLAY": display_name})
            with self.subTest(name), Program([PROGRAM], env=env) as prog:
                self.assertEqual(prog.wait(DEFAULT_TIMEOUT), 1)  # not killed by an abort
                self.assertEqual(prog.stdout, "")
                lines = prog.stderr.splitlines()
                self.assertEqual(len(lines), 1, prog.stderr)
                self.assertRegex(lines[0], r"[\u4e00-\u9fff]{4}", "no Chinese")
                self.assertRegex(lines[0], r"(?i)\bdisplay\b", "no English")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    PROGRAM = sys.argv.pop(1)
    unittest.main()
