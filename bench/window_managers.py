#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 霁岑
# SPDX-License-Identifier: MIT
# The calendar under each window manager of Debian 12: where its frame lands, the time to its
# first paint, and how soon its message box follows a key.
"""Measures the calendar's start and its message box under window managers, side by side.

    bench/window_managers.py [--runs 9] [--scale 2] build/release/app/jicen-calendar \\
        [--window-managers openbox,fluxbox,icewm,xfwm4,metacity,mutter,kwin_x11]

Each window manager runs on an Xvfb of its own (tests/e2e/xharness: as its Debian package
starts it, its default settings in a folder of its own, a private session bus), all at once, and
the starts are interleaved: one under each window manager in turn, after warm-up starts that
are not counted. openbox, Debian's bare default, comes first and is the yardstick.

Each start is measured as bench/startup.py measures one (time from the spawn to the first
complete paint of the program's window, by the damage it reports), with the calendar's clock
on 15 December 2100, in its last month. Once its painting has settled, the script presses Page
Down (XTEST): the calendar refuses the step with its message box, and the time from the key to
the box's first complete paint, measured the same way, is the second figure. Enter then closes
the box and WM_DELETE_WINDOW the calendar.

Also reported, from the last start: where the calendar's frame lies (its top-right corner, by
the window manager's _NET_FRAME_EXTENTS), what the frame is, and how far the box's centre lies
from the calendar's. The figures are medians and extremes; nothing here asserts a time.
"""

import argparse
import contextlib
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "e2e"))
from startup import DEFAULT_LANG, MAP_TIMEOUT, Measurer, Subject, add_run_arguments, \
    parse_run_arguments, program_window  # noqa: E402
from fontsets import FontSets  # noqa: E402
from xharness import WINDOW_MANAGERS, XServer, fixed_date  # noqa: E402


DEFAULT_RUNS = 9
DEFAULT_WARMUP = 2
# The calendar's last month: a step beyond it brings the message box.
LAST_MONTH = "2100-12-15 10:00:00"


class Start(Subject):
    """The calendar under one window manager, on its own server, and its figures."""

    def __init__(self, window_manager, server, command, env):
        super().__init__(window_manager, "base", command, env)
        self.label = window_manager
        self.server = server
        self.measurer = Measurer(server)
        self.box_ms = []
        self.frame = None
        self.outer = None
        self.box_offset = None


def centre(rect):
    left, top, width, height = rect
    return (left + width / 2, top + height / 2)


def measure_box(start, settle):
    """after_paint for Measurer.measure: the key, the box, its figures, and the box closed."""
    def after_paint(program, window):
        server, measurer = start.server, start.measurer
        pressed_at = time.monotonic()
        server.key("Next")

        def the_box(top_level):
            found = program_window(server, top_level, program.pid)
            return found if found is not None and found != window else None

        box, top_level, _, painted, _ = measurer.watch_paint(
            the_box, pressed_at + MAP_TIMEOUT, settle, program, f"{start.label}: the box")
        start.box_ms.append((painted - pressed_at) * 1000)
        start.frame = window.frame_extents
        start.outer = window.outer_geometry
        box_centre, calendar_centre = centre(box.outer_geometry), centre(start.outer)
        start.box_offset = (box_centre[0] - calendar_centre[0],
                            box_centre[1] - calendar_centre[1])
        server.key("Return")
        measurer._wait_gone(top_level)
    return after_paint


def report(starts, runs, size, scale):
    width, height = size
    print(f"The calendar under each window manager: {runs} starts each, interleaved, Xvfb "
          f"{width}x{height}, scale {scale:g}")
    print(f"{'window manager':14}  {'frame (l, r, t, b)':>18}  {'outer right, top':>16}  "
          f"{'first paint ms: median':>22} {'min':>6} {'max':>6}  {'/ first':>7}  "
          f"{'box ms: median':>14} {'max':>6}  box centre off by")
    yardstick = statistics.median(starts[0].paint_ms)
    for s in starts:
        right, top = s.outer[0] + s.outer[2], s.outer[1]
        frame = ", ".join(map(str, s.frame)) if s.frame else "none"
        paint = statistics.median(s.paint_ms)
        print(f"{s.label:14}  {frame:>18}  {f'{right}, {top}':>16}  {paint:22.1f} "
              f"{min(s.paint_ms):6.1f} {max(s.paint_ms):6.1f}  {paint / yardstick:7.2f}  "
              f"{statistics.median(s.box_ms):14.1f} {max(s.box_ms):6.1f}  "
              f"{s.box_offset[0]:+.1f}, {s.box_offset[1]:+.1f}")


def parse_arguments():
    parser = argparse.ArgumentParser(
        description=__doc__.split("\n\n")[0],
        formatter_class=argparse.RawDescriptionHelpFormatter,
        epilog="The method is described at the top of this script.")
    parser.add_argument("program", help="the calendar (build/release/app/jicen-calendar)")
    parser.add_argument("--window-managers", default=",".join(WINDOW_MANAGERS),
                        help="the window managers, the yardstick first (default: "
                             f"{','.join(WINDOW_MANAGERS)})")
    add_run_arguments(parser, DEFAULT_RUNS, DEFAULT_WARMUP, "window manager")
    parser.add_argument("--scale", type=float, default=1,
                        help="QT_SCALE_FACTOR, with the screen as many times larger (default 1)")
    parser.add_argument("--lang", default=DEFAULT_LANG,
                        help=f"the calendar's locale (default {DEFAULT_LANG})")
    parser.add_argument("--verbose", "-v", action="store_true", help="print every start")
    args = parse_run_arguments(parser)
    unknown = set(args.window_managers.split(",")) - set(WINDOW_MANAGERS)
    if unknown:
        parser.error(f"unknown window managers {sorted(unknown)}; known: "
                     f"{', '.join(WINDOW_MANAGERS)}")
    return args


def main():
    args = parse_arguments()
    size = (round(1024 * args.scale), round(768 * args.scale))
    command = [os.path.abspath(args.program)]
    with FontSets(None) as fonts, contextlib.ExitStack() as servers:
        env = {**fixed_date(LAST_MONTH), "FONTCONFIG_FILE": fonts.base, "LANG": args.lang,
               "LC_ALL": None, "LANGUAGE": None}
        if args.scale != 1:
            env["QT_SCALE_FACTOR"] = f"{args.scale:g}"
        starts = []
        for name in args.window_managers.split(","):
            server = servers.enter_context(
                XServer(size=size, window_manager=name, session_bus=True, name="window-managers"))
            starts.append(Start(name, server, command, env))
        for run in range(args.warmup + args.runs):
            counted = run >= args.warmup
            if args.verbose:
                print(f"run {run + 1}{'' if counted else ' (warm-up)'}", flush=True)
            for start in starts:
                start.measurer.measure(start, args.settle, args.verbose,
                                       measure_box(start, args.settle))
                if not counted:
                    for figures in (start.map_ms, start.paint_ms, start.rss_mib, start.statuses,
                                    start.box_ms):
                        figures.pop()
        report(starts, args.runs, size, args.scale)


if __name__ == "__main__":
    main()
