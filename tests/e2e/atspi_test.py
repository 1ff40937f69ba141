#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 霁岑
# SPDX-License-Identifier: MIT
# The real calendar through AT-SPI, read as a screen reader reads it: its tree, the names of its
# day cells, and what it announces on a day step and a month step.
"""Usage: atspi_test.py CALENDAR_PROGRAM LUNAR_MONTH_STARTS_TSV SOLAR_TERMS_TSV [unittest options]

Runs the program under its own Xvfb with a private D-Bus session bus and accessibility bus
(Debian's dbus and at-spi2-core), and reads it with pyatspi (python3-pyatspi). What a screen
reader is told on each step is printed.
"""

import contextlib
import datetime
import os
import re
import subprocess
import sys
import unittest
import warnings

from calendar_dialog import CAPTION, OPENING_DAY, TODAY
from xharness import DEFAULT_TIMEOUT, HarnessError, XServer, wait_until

PROGRAM = None
MONTH_STARTS = None
SOLAR_TERMS = None

NAVIGATION_BUTTONS = ["前一年份", "前一个月", "后一个月", "后一年份"]
CLOSING_BUTTONS = ["确定", "取消"]
# The grid's weekday headers in a Chinese locale, the week starting on Monday.
WEEKDAY_HEADERS = ["周一", "周二", "周三", "周四", "周五", "周六", "周日"]
# The events a screen reader follows when the focus moves within a widget or a name changes.
EVENT_TYPES = [
    "object:state-changed:focused",
    "object:state-changed:selected",
    "object:active-descendant-changed",
    "object:property-change:accessible-name",
    "object:children-changed",
]

# --- The names a day should have, from the lunar reference data -------------------------------

WEEKDAY_NUMERALS = "一二三四五六日"  # Monday first, as datetime.weekday() counts
LUNAR_MONTHS = ["正月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月",
                "十一月", "十二月"]
LUNAR_DAYS = (["初" + d for d in "一二三四五六七八九十"]
              + ["十" + d for d in "一二三四五六七八九"] + ["二十"]
              + ["廿" + d for d in "一二三四五六七八九"] + ["三十"])


# The calendar's lunar table ends with the Gregorian year 2100, in the middle of a lunar month.
LAST_CONVERTIBLE_DAY = datetime.date(2100, 12, 31)
# The festivals a day is named by: of the regular lunar months, and Gregorian ones from a year on.
LUNAR_FESTIVALS = {(1, 1): "春节", (1, 15): "元宵节", (5, 5): "端午节", (7, 7): "七夕节",
                   (7, 15): "中元节", (8, 15): "中秋节", (9, 9): "重阳节", (12, 8): "腊八节"}
GREGORIAN_FESTIVALS = {(1, 1): ("元旦", 1912), (5, 1): ("劳动节", 1950), (10, 1): ("国庆节", 1950)}


def read_month_starts(path):
    """(first day, lunar month) of every lunar month, in order."""
    starts = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            day, _year, month, _length = line.split("\t")
            starts.append((datetime.date.fromisoformat(day), int(month)))
    return starts


def read_solar_terms(path):
    """{date: name} of every solar term."""
    terms = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            day, name, _instant = line.rstrip("\n").split("\t")
            terms[datetime.date.fromisoformat(day)] = name
    return terms


def lunar_date(date):
    """(lunar month, lunar day) of a day, or None beyond the lunar table."""
    if date < MONTH_STARTS[0][0] or date > LAST_CONVERTIBLE_DAY:
        return None
    start, month = next((s, m) for s, m in reversed(MONTH_STARTS) if s <= date)
    return month, (date - start).days + 1


def day_names(date):
    """The festivals, then the solar term: "除夕、立春"."""
    names = []
    lunar = lunar_date(date)
    if lunar:
        if lunar in LUNAR_FESTIVALS:
            names.append(LUNAR_FESTIVALS[lunar])
        if lunar_date(date + datetime.timedelta(days=1)) == (1, 1):
            names.append("除夕")
        festival, since = GREGORIAN_FESTIVALS.get((date.month, date.day), (None, 0))
        if festival and date.year >= since:
            names.append(festival)
    if date in SOLAR_TERMS:
        names.append(SOLAR_TERMS[date])
    return "、".join(names)


def spoken_date(date):
    """The name the calendar gives a day: "2024年5月15日 星期三 农历四月初八", with the day's
    festivals and solar term after it: "2019年2月4日 星期一 农历十二月三十 除夕、立春"."""
    name = f"{date.year}年{date.month}月{date.day}日 星期{WEEKDAY_NUMERALS[date.weekday()]}"
    lunar = lunar_date(date)
    if lunar:
        month, day = lunar
        month_name = ("闰" if month < 0 else "") + LUNAR_MONTHS[abs(month) - 1]
        name += f" 农历{month_name}{LUNAR_DAYS[day - 1]}"
    names = day_names(date)
    return f"{name} {names}" if names else name


SPOKEN_DATE = re.compile(r"^(\d+)年(\d+)月(\d+)日 星期[一二三四五六日]( 农历\S+)?( \S+)?$")


def date_of(name):
    match = SPOKEN_DATE.match(name)
    if not match:
        raise AssertionError(f"{name!r} is not a spoken date")
    return datetime.date(*map(int, match.groups()[:3]))


# --- A private accessibility bus ----------------------------------------------------------------


class AccessibilityBus:
    """The AT-SPI bus on an X server's private session bus (XServer(session_bus=True)).

    The session bus starts the AT-SPI bus launcher, the accessibility bus's daemon and the
    registry; they end with the session bus, when the server ends.
    """

    def __init__(self, server):
        if not server.session_bus_address:
            raise HarnessError("the accessibility bus needs the server's session bus")
        self.server = server
        self.address = server.session_bus_address
        # Asking for the accessibility bus starts the launcher, and it; a program asks the
        # session bus whether the launcher runs before it looks for the bus.
        reply = subprocess.run(
            ["dbus-send", f"--bus={self.address}", "--print-reply=literal",
             "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
            env=server.env(), capture_output=True, text=True, timeout=DEFAULT_TIMEOUT)
        self.a11y_address = reply.stdout.strip()
        if reply.returncode != 0 or not self.a11y_address:
            raise HarnessError(f"no accessibility bus: {reply.stderr}\n{server.bus_log()}")

    def program_env(self):
        """What a program needs to show its tree on this bus."""
        return {
            "DBUS_SESSION_BUS_ADDRESS": self.address,
            # Qt shows its tree without a screen reader's say-so.
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            # Qt 6.4 takes this variable for the bus, and then never publishes its tree: it
            # must find the bus through the session bus.
            "AT_SPI_BUS_ADDRESS": None,
            # A Chinese desktop: the weekday headers come from the locale.
            "LANG": "zh_CN.UTF-8", "LC_ALL": None, "LC_TIME": None, "LANGUAGE": None,
            **TODAY,
        }


# --- The screen reader's side --------------------------------------------------------------------


class ScreenReader:
    """Reads the tree and follows the events, as a screen reader does, with pyatspi."""

    def __init__(self, pyatspi):
        self.pyatspi = pyatspi
        from gi.repository import GLib
        self.context = GLib.MainContext.default()
        self.events = []
        pyatspi.Registry.registerEventListener(self._on_event, *EVENT_TYPES)

    def close(self):
        self.pyatspi.Registry.deregisterEventListener(self._on_event, *EVENT_TYPES)

    def _on_event(self, event):
        # What the event is about, read at once: a cell of a month left behind is gone soon.
        try:
            role, name = event.source.getRoleName(), event.source.name
        except Exception:
            role, name = None, None
        self.events.append((event.type, event.detail1, role, name))

    def pump(self):
        while self.context.iteration(False):
            pass

    def wait_for(self, condition, what, timeout=DEFAULT_TIMEOUT):
        def pumped():
            self.pump()
            return condition()
        try:
            return wait_until(pumped, what, timeout)
        except HarnessError as failure:
            raise AssertionError(f"{failure}; events: {self.events}") from None

    def application(self, pid):
        def find():
            desktop = self.pyatspi.Registry.getDesktop(0)
            return next((app for app in desktop if app and app.get_process_id() == pid), None)
        return self.wait_for(find, f"application of pid {pid} on the accessibility bus")


def find_all(root, role):
    found = []
    pending = [root]
    while pending:
        node = pending.pop()
        if node is None:
            continue
        if node.getRoleName() == role:
            found.append(node)
        if node.getRoleName() != "table":  # the cells are read through the table
            pending.extend(node)
    return found


def focused_in(events):
    """Names of the table cells that took the focus, in order."""
    return [name for kind, detail, role, name in events
            if kind == "object:state-changed:focused" and detail == 1 and role == "table cell"]


class ReferenceNames(unittest.TestCase):
    def test_agree_with_the_calendars_examples(self):
        for date, name in [((2024, 5, 15), "2024年5月15日 星期三 农历四月初八"),
                           ((2020, 5, 23), "2020年5月23日 星期六 农历闰四月初一"),
                           ((2020, 1, 24), "2020年1月24日 星期五 农历十二月三十 除夕"),
                           ((2019, 2, 4), "2019年2月4日 星期一 农历十二月三十 除夕、立春"),
                           ((2024, 5, 1), "2024年5月1日 星期三 农历三月廿三 劳动节"),
                           ((2024, 5, 5), "2024年5月5日 星期日 农历三月廿七 立夏"),
                           ((2024, 5, 20), "2024年5月20日 星期一 农历四月十三 小满"),
                           ((2034, 1, 1), "2034年1月1日 星期日 农历闰十一月十一 元旦"),
                           ((1900, 1, 6), "1900年1月6日 星期六 小寒"),
                           ((2100, 12, 31), "2100年12月31日 星期五 农历十二月初一"),
                           ((2101, 1, 1), "2101年1月1日 星期六")]:
            self.assertEqual(spoken_date(datetime.date(*date)), name)


class CalendarThroughAtSpi(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        stack = contextlib.ExitStack()
        cls.addClassCleanup(stack.close)
        cls.x = stack.enter_context(XServer(session_bus=True))
        cls.bus = AccessibilityBus(cls.x)
        # pyatspi's own use of older GObject APIs is none of this test's business.
        warnings.filterwarnings("ignore", category=ImportWarning)
        warnings.filterwarnings("ignore", category=DeprecationWarning, module="pyatspi")
        # libatspi finds its bus once per process, when pyatspi is first imported.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = cls.bus.address
        os.environ["AT_SPI_BUS_ADDRESS"] = cls.bus.a11y_address
        os.environ["DISPLAY"] = cls.x.display_name
        import pyatspi
        cls.pyatspi = pyatspi
        # Listening before the program starts: Qt only sends the events someone listens to.
        cls.reader = ScreenReader(pyatspi)
        stack.callback(cls.reader.close)

    def setUp(self):
        since = len(self.reader.events)
        self.prog = self.enterContext(self.x.run([PROGRAM], env=self.bus.program_env()))
        self.window = self.prog.window()
        self.app = self.reader.application(self.prog.pid)
        self.reader.wait_for(lambda: self.find_table(), "table in the tree")
        self.addCleanup(self.close_program)
        # Not checked: Qt may join the bus only after its window took the focus.
        self.start_events = self.reader.events[since:]

    def close_program(self):
        if self.prog.running:
            self.window.key("Escape")
            self.assertEqual(self.prog.wait(), 0)

    def find_table(self):
        tables = find_all(self.app, "table")
        return tables[0] if len(tables) == 1 else None

    def focused_cell(self, table):
        focused = [cell for cell in table
                   if cell.getState().contains(self.pyatspi.STATE_FOCUSED)]
        self.assertEqual(len(focused), 1, [c.name for c in focused])
        return focused[0]

    def test_reads_the_dialog_its_buttons_and_a_table_of_named_days(self):
        dialogs = find_all(self.app, "dialog")
        self.assertEqual([d.name for d in dialogs], [CAPTION])
        buttons = [b.name for b in find_all(dialogs[0], "push button")]
        self.assertCountEqual(buttons, NAVIGATION_BUTTONS + CLOSING_BUTTONS)
        today = OPENING_DAY
        self.assertEqual([label.name for label in find_all(dialogs[0], "label")],
                         [f"{today.year:04d}年{today.month:02d}月"])

        table = self.find_table()
        grid = table.queryTable()
        self.assertEqual(grid.nColumns, 7)
        self.assertEqual([grid.getColumnHeader(c).name for c in range(7)], WEEKDAY_HEADERS)
        first = today.replace(day=1)
        days = ((first.replace(day=28) + datetime.timedelta(days=4)).replace(day=1) - first).days
        weeks = (first.weekday() + days + 6) // 7
        self.assertEqual(grid.nRows, 1 + weeks)

        # The seven headers, then one cell per day of the month, named by its whole date;
        # the grid's empty cells are not there.
        children = list(table)
        self.assertEqual([c.getRoleName() for c in children],
                         ["table column header"] * 7 + ["table cell"] * days)
        self.assertEqual([c.name for c in children[:7]], WEEKDAY_HEADERS)
        names = [c.name for c in children[7:]]
        self.assertEqual(names, [spoken_date(first.replace(day=d)) for d in range(1, days + 1)])
        for day in range(1, days + 1):
            slot = first.weekday() + day - 1
            self.assertEqual(grid.getAccessibleAt(1 + slot // 7, slot % 7).name,
                             names[day - 1])
        if first.weekday() > 0:
            self.assertIsNone(grid.getAccessibleAt(1, 0))

        # Today is the focused and selected cell.
        cell = self.focused_cell(table)
        self.assertEqual(cell.name, spoken_date(today))
        self.assertTrue(cell.getState().contains(self.pyatspi.STATE_SELECTED))
        self.assertEqual(cell.description, "今天")
        self.announced("At the start", self.start_events)
        print(f"    then the focused day reads {cell.name!r}, described {cell.description!r}")

    def press(self, key, expected=()):
        """Presses a key; returns the events it has caused once a day cell has taken the focus
        and each of the expected events has come."""
        since = len(self.reader.events)
        self.window.key(key)

        def come():
            events = self.reader.events[since:]
            return focused_in(events) and all(event in events for event in expected)
        self.reader.wait_for(come, f"events after {key}")
        return self.reader.events[since:]

    def go_to(self, target):
        """Steps with the keys a user would press until the focused day is the target."""
        table = self.find_table()
        current = date_of(self.focused_cell(table).name)
        for _ in range(100):
            if current == target:
                return
            months = (target.year - current.year) * 12 + target.month - current.month
            if abs(months) >= 12:
                key = "ctrl+Next" if months > 0 else "ctrl+Prior"
            elif months:
                key = "Next" if months > 0 else "Prior"
            else:
                key = "Right" if target > current else "Left"
            current = date_of(focused_in(self.press(key))[-1])
        self.fail(f"could not reach {target}")

    def announced(self, key, events):
        """The step's events as a screen reader gets them, printed for the record."""
        print(f"\n{key}:")
        for kind, detail, role, name in events:
            print(f"    {kind} ({detail}) {role} {name!r}")
        return events

    def check_step(self, key, expected_day, title=None):
        # The new day takes the focus and is selected; a month step renames the title too.
        name = spoken_date(expected_day)
        expected = [("object:state-changed:focused", 1, "table cell", name),
                    ("object:state-changed:selected", 1, "table cell", name)]
        if title is not None:
            expected.append(("object:property-change:accessible-name", 0, "label", title))
        events = self.announced(key, self.press(key, expected))
        # The last focus a screen reader hears is the new day; nothing names an empty cell.
        self.assertEqual(focused_in(events)[-1], name)
        for kind, detail, role, cell_name in events:
            if role == "table cell":
                self.assertTrue(cell_name is None or cell_name, events)
        # The tree agrees with what was announced.
        self.assertEqual(self.focused_cell(self.find_table()).name, name)
        return events

    def test_a_day_step_and_a_month_step_announce_the_new_date(self):
        self.go_to(datetime.date(2024, 5, 14))
        self.check_step("Right", datetime.date(2024, 5, 15))
        self.check_step("Next", datetime.date(2024, 6, 15), title="2024年06月")
        self.check_step("ctrl+Prior", datetime.date(2023, 6, 15), title="2023年06月")
        # Into January 2034, in 2033's leap eleventh month, on a festival.
        self.go_to(datetime.date(2033, 12, 31))
        self.check_step("Right", datetime.date(2034, 1, 1), title="2034年01月")


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    PROGRAM = sys.argv.pop(1)
    MONTH_STARTS = read_month_starts(sys.argv.pop(1))
    SOLAR_TERMS = read_solar_terms(sys.argv.pop(1))
    unittest.main()
