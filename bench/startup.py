#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 霁岑
# SPDX-License-Identifier: MIT
# Start-up benchmark: time from start to first complete paint, and peak memory, under Xvfb.
"""Measures how fast date-picking programs show their window, and how much memory they take.

    bench/startup.py [--runs 20] --bare build/release/bench/bare_qt_dialog \\
        build/release/app/jicen-calendar [before=build/before/app/jicen-calendar]

Programs: each one given on the command line (ours; LABEL=PATH names it), ``zenity --calendar``
(the date dialog Debian's users already have; --no-zenity leaves it out) and the bare Qt dialog
(the floor of our toolkit; --bare). Runs are interleaved (A, B, C, A, B, C, ...) in one X
session, after a few warm-up runs of each that are not counted: they fill the disk and font
caches, and GTK probes the server's GL visuals once per X session (its GDK_VISUALS property on
the root window), which on a desktop has long happened before anyone opens a calendar.

Fonts: every program runs with each of two font sets (tests/e2e/fontsets.py), chosen through
FONTCONFIG_FILE, each with a font cache of its own that is filled before the first run: the base
set, the system's fonts without the desktop fonts, and the desktop set, every installed font
and the desktop fonts (fonts-noto-core, fonts-noto-cjk, fonts-dejavu-extra, fonts-liberation2)
too. The desktop set is measured when those fonts are installed, or unpacked into the folder
that --desktop-fonts or $DESKTOP_FONTS names; the script says so when they are not. Every
program runs in one locale (--lang, zh_CN.UTF-8 by default), which picks fontconfig's fonts
for Chinese. --fonts all adds a third set, the desktop set without Noto CJK: as many faces, with
Chinese drawn as in the base set, which tells what the number of faces costs from what the font
picked for Chinese costs.

Desktop session: --session gnome measures every program a second time in a GNOME session, on a
second Xvfb of its own: XDG_CURRENT_DESKTOP=GNOME, and xsettingsd serving GNOME's font
("Cantarell 11") at 96 dpi, as GNOME's settings daemon does. With Qt's GTK platform theme
installed (qt6-gtk-platformtheme), Qt would load it there. Runs stay interleaved across both
servers; the ratios then compare each program in the session with itself without one.

How "first complete paint" is measured, the same way for every program:

1. One Xvfb (1024 x 768 x 24 by default) with no window manager serves the whole session, with
   a private session bus as a desktop has one (without it, libdbus would start a bus for each
   run of a program that asks for one). This script's own X connection holds a DAMAGE object on
   the root window at the level "raw rectangles", so it hears of every drawing operation that
   reaches the screen, in any window, and it listens for windows being mapped
   (SubstructureNotify on the root).
2. t0 is taken just before the program is spawned.
3. The program's window is the first top-level window mapped whose _NET_WM_PID is the program's
   process id (under a window manager, window_managers.py: the first frame mapped with it).
4. Whenever damage inside that window arrives, the script notes the time it read the damage
   event, then reads the window's image (XGetImage). Every distinct image so read is a frame,
   stamped with the time of the damage that led to it.
5. Once no damage has arrived in the window for --settle seconds (1 s), the last frame is the
   final image. The first complete paint is the first frame equal to the final image; its time
   minus t0 is the figure. Intermediate frames (the server clearing the window at map, a partial
   paint, a relayout after fonts load) do not count, and repainting identical pixels later does
   not either. The error is about one damage round trip, well under a millisecond.
6. The window is then closed with WM_DELETE_WINDOW (killed if it does not end within 5 s); the
   peak resident memory is the program's ru_maxrss, from wait4 when it has ended.

The figures are the median and the spread (minimum, quartiles, maximum) per program, the
median time to the window's map (what comes before it is loading and set-up, what follows it
the first paint), the peak memory, and the ratios of the medians. Nothing here asserts a time;
with --runs 1 it only shows that measuring works (as the test bench.startup does).
"""

import argparse
import contextlib
import os
import select
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "e2e"))
from fontsets import FontSets, count_faces  # noqa: E402
from xharness import (  # noqa: E402
    GNOME_XSETTINGS, DesktopSession, HarnessError, Program, Window, XServer)

from Xlib import X, error  # noqa: E402
from Xlib.ext import damage  # noqa: E402

DEFAULT_RUNS = 20
DEFAULT_WARMUP = 2
# No drawing for this long means the program has finished its first paint.
DEFAULT_SETTLE = 1.0
# A program that shows nothing for this long has failed; this is no time limit on the figures.
MAP_TIMEOUT = 10.0
# Time given to a program to end after WM_DELETE_WINDOW before it is killed.
CLOSE_TIMEOUT = 5.0
# A Chinese desktop's locale: fontconfig chooses the fonts for Chinese by it.
DEFAULT_LANG = "zh_CN.UTF-8"


class Subject:
    """A program being measured and its results."""

    def __init__(self, program, fonts, command, env=None, session=None):
        self.program = program
        self.fonts = fonts
        self.session = session
        self.label = f"{program}, {fonts} fonts" + (f", {session} session" if session else "")
        self.command = command
        self.env = env or {}
        self.map_ms = []
        self.paint_ms = []
        self.rss_mib = []
        self.statuses = []
        self.final_image = None


class Measurer:
    """Holds the benchmark's X connection: root damage and map notifications."""

    def __init__(self, server):
        self.server = server
        self.conn = server.conn
        self.conn.damage_query_version()  # required before any other DAMAGE request
        self.root = server.root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.root.damage_create(damage.DamageReportRawRectangles)
        self.damage_event = self.conn.extension_event.DamageNotify
        self.conn.sync()

    def _events(self, timeout):
        """The events that arrive within timeout (at least one, unless none came), each with
        the time it was read."""
        if not self.conn.pending_events():
            ready, _, _ = select.select([self.conn], [], [], max(timeout, 0))
            if not ready:
                return []
        read_at = time.monotonic()
        events = []
        while self.conn.pending_events():
            events.append((read_at, self.conn.next_event()))
        return events

    def watch_paint(self, is_wanted, deadline, settle, program, label):
        """Waits for a window to be mapped whose top-level window (a child of the root: the
        window itself, or the window manager's frame around it) is_wanted(top_level) names,
        then for its painting to settle, as steps 3 to 5 above say. Returns the window, its
        top-level window, the time it was mapped, the time of its first complete paint and its
        final image."""
        window, top_level, rect = None, None, None
        frames = []  # (time, image), distinct consecutive images
        last_damage = None
        while True:
            if window is None:
                timeout = deadline - time.monotonic()
                if timeout <= 0 or not program.running:
                    raise HarnessError(f"{label}: no window mapped\n{program.output_report()}")
            else:
                timeout = last_damage + settle - time.monotonic()
                if timeout <= 0:
                    break
            damaged_at = None
            for read_at, event in self._events(min(timeout, 0.1)):
                if window is None and event.type == X.MapNotify:
                    try:
                        window = is_wanted(event.window)
                    except error.XError:
                        window = None
                    if window is not None:
                        top_level, mapped_at, last_damage = event.window, read_at, read_at
                elif window is not None and event.type == self.damage_event:
                    if rect is None or not _overlaps(event.area, rect):
                        # Placed once more by the window manager, perhaps.
                        try:
                            rect = window.geometry
                        except error.XError:
                            rect = None
                    if rect is not None and _overlaps(event.area, rect):
                        damaged_at = read_at
            if damaged_at is not None:
                last_damage = damaged_at
                try:
                    image = window.grab()
                except (error.XError, HarnessError):
                    break  # gone already
                if not frames or frames[-1][1] != image:
                    frames.append((damaged_at, image))
        if not frames:
            raise HarnessError(f"{label}: its window was never painted")
        final = frames[-1][1]
        first_complete = next(t for t, image in frames if image == final)
        return window, top_level, mapped_at, first_complete, final

    def measure(self, subject, settle, verbose, after_paint=None):
        """One start of the subject's program, measured; after_paint(program, window), if
        given, runs before the window is closed."""
        program = Program(subject.command, env=self.server.env(subject.env), server=self.server)
        with program:  # starts it
            t0 = program.started_at  # taken just before the spawn
            window, top_level, mapped_at, first_complete, final = self.watch_paint(
                lambda top: program_window(self.server, top, program.pid), t0 + MAP_TIMEOUT,
                settle, program, subject.label)
            subject.final_image = final
            if after_paint is not None:
                after_paint(program, window)
            self._close(window, program)
            self._wait_gone(top_level)
        paint_ms = (first_complete - t0) * 1000
        subject.map_ms.append((mapped_at - t0) * 1000)
        subject.paint_ms.append(paint_ms)
        subject.rss_mib.append(program.peak_rss_kib / 1024)
        subject.statuses.append(program.returncode)
        if verbose:
            print(f"  {subject.label}: mapped {subject.map_ms[-1]:7.1f} ms, painted "
                  f"{paint_ms:7.1f} ms, {program.peak_rss_kib / 1024:6.1f} MiB, status "
                  f"{program.returncode}", flush=True)

    def _close(self, window, program):
        try:
            window.close()
            program.wait(CLOSE_TIMEOUT)
        except (HarnessError, error.XError):
            program.stop()

    def _wait_gone(self, top_level):
        # Its area is repainted when it goes; that must not count for the next program.
        deadline = time.monotonic() + CLOSE_TIMEOUT
        while time.monotonic() < deadline:
            for _, event in self._events(0.1):
                if event.type in (X.UnmapNotify, X.DestroyNotify) \
                        and event.window.id == top_level.id:
                    self.conn.sync()
                    self._events(0)
                    return


def program_window(server, top_level, pid):
    """The window of the process among a top-level window and the windows inside it (under a
    window manager, the frame holds the program's window), or None."""
    pending = [top_level]
    while pending:
        xwindow = pending.pop(0)
        if Window(server, xwindow).pid == pid:
            return Window(server, xwindow)
        pending += xwindow.query_tree().children
    return None


def _overlaps(area, rect):
    x, y, w, h = rect
    return (area.x < x + w and x < area.x + area.width
            and area.y < y + h and y < area.y + area.height)


def _spread(values):
    ordered = sorted(values)
    if len(ordered) >= 4:
        q1, _, q3 = statistics.quantiles(ordered, n=4)
    else:
        q1, q3 = ordered[0], ordered[-1]
    return statistics.median(ordered), ordered[0], q1, q3, ordered[-1]


def report(subjects, server, runs):
    width, height = server.size
    print(f"Start to first complete paint and peak resident memory: {runs} runs each, "
          f"interleaved, Xvfb {width}x{height}x{server.depth}, no window manager")
    label_width = max(len(s.label) for s in subjects)
    print(f"{'':{label_width}}  {'paint ms: median':>16} {'min':>7} {'q1':>7} {'q3':>7} "
          f"{'max':>7}   {'mapped ms':>9}   {'RSS MiB: median':>15} {'min':>6} {'max':>6}   "
          f"exit statuses")
    for s in subjects:
        p = _spread(s.paint_ms)
        m = _spread(s.rss_mib)
        statuses = ", ".join(f"{code} x{s.statuses.count(code)}"
                             for code in sorted(set(s.statuses)))
        print(f"{s.label:{label_width}}  {p[0]:16.1f} {p[1]:7.1f} {p[2]:7.1f} {p[3]:7.1f} "
              f"{p[4]:7.1f}   {statistics.median(s.map_ms):9.1f}   {m[0]:15.1f} {m[1]:6.1f} "
              f"{m[4]:6.1f}   {statuses}")
    if len(subjects) > 1:
        print("Ratios of the medians (time, memory), same program or same fonts (in a session: "
              "the same program with the same fonts):")
    for i, a in enumerate(subjects):
        for b in subjects[i + 1:]:
            if a.program != b.program and a.fonts != b.fonts:
                continue
            over, under = a, b
            if a.session != b.session:
                if a.program != b.program or a.fonts != b.fonts:
                    continue
                if b.session:  # the start in the session over the bare one
                    over, under = b, a
            time_ratio = statistics.median(over.paint_ms) / statistics.median(under.paint_ms)
            memory_ratio = statistics.median(over.rss_mib) / statistics.median(under.rss_mib)
            print(f"  {over.label} / {under.label}: {time_ratio:.2f}, {memory_ratio:.2f}")


def parse_arguments():
    parser = argparse.ArgumentParser(
        description=__doc__.split("\n\n")[0],
        formatter_class=argparse.RawDescriptionHelpFormatter,
        epilog="The method is described at the top of this script.")
    parser.add_argument("programs", nargs="*",
                        help="programs to measure (e.g. ours), as PATH or LABEL=PATH")
    parser.add_argument("--bare", help="the bare Qt dialog (build/<dir>/bench/bare_qt_dialog)")
    parser.add_argument("--no-zenity", action="store_true", help="leave zenity --calendar out")
    add_run_arguments(parser, DEFAULT_RUNS, DEFAULT_WARMUP, "program")
    parser.add_argument("--screen", default="1024x768", help="Xvfb screen size (1024x768)")
    parser.add_argument("--save-images", metavar="DIR",
                        help="save each program's final image as PNG, to check what counted")
    parser.add_argument("--fonts", choices=("both", "base", "desktop", "all"), default="both",
                        help="the font sets to measure with (both: the desktop set when its "
                             "fonts are there; all: also the desktop set without Noto CJK, "
                             "installed fonts only)")
    parser.add_argument("--desktop-fonts", metavar="DIR",
                        help="the desktop fonts unpacked, not installed (see fontsets.py)")
    parser.add_argument("--lang", default=DEFAULT_LANG,
                        help=f"the programs' locale (default {DEFAULT_LANG})")
    parser.add_argument("--session", choices=("gnome",),
                        help="also measure every program in this desktop session, on a second "
                             "X server")
    parser.add_argument("--verbose", "-v", action="store_true", help="print every run")
    return parse_run_arguments(parser)


def add_run_arguments(parser, runs, warmup, per):
    """The options of how a benchmark runs: how many runs per what it measures, how many
    warm-up runs before them, and how long a paint takes to settle."""
    parser.add_argument("--runs", type=int, default=runs,
                        help=f"counted runs per {per} (default {runs})")
    parser.add_argument("--warmup", type=int, default=warmup,
                        help=f"uncounted runs per {per} first (default {warmup})")
    parser.add_argument("--settle", type=float, default=DEFAULT_SETTLE,
                        help=f"seconds without drawing that end a paint (default "
                             f"{DEFAULT_SETTLE})")


def parse_run_arguments(parser):
    args = parser.parse_args()
    if args.runs < 1 or args.warmup < 0:
        parser.error("--runs must be at least 1 and --warmup not negative")
    return args


def programs(args):
    """(label, command) of every program to measure."""
    found = []
    for argument in args.programs:
        label, _, path = argument.rpartition("=")
        found.append((label or os.path.basename(path), [os.path.abspath(path)]))
    if not args.no_zenity:
        found.append(("zenity --calendar", ["zenity", "--calendar"]))
    if args.bare:
        found.append(("bare Qt dialog", [os.path.abspath(args.bare)]))
    return found


def font_sets(fonts, wanted):
    """(name, fontconfig file) of the font sets to measure with, each one's cache filled."""
    sets = []
    if wanted in ("both", "base", "all"):
        sets.append(("base", fonts.base))
    if wanted in ("both", "desktop", "all"):
        if fonts.desktop:
            sets.append(("desktop", fonts.desktop))
        else:
            print(f"Desktop font set not measured: {fonts.why_no_desktop}")
    if wanted == "all":
        if fonts.desktop_without_cjk:
            sets.append(("desktop without CJK", fonts.desktop_without_cjk))
        else:
            why = fonts.why_no_desktop or "fonts-noto-cjk is not installed, only unpacked"
            print(f"Desktop set without Noto CJK not measured: {why}")
    for name, config in sets:
        print(f"{name} font set: {count_faces(config)} faces (fc-list)")
    return sets


def main():
    args = parse_arguments()
    measured = programs(args)
    if not measured:
        sys.exit("startup.py: nothing to measure (see --help)")
    size = tuple(int(n) for n in args.screen.split("x"))

    with contextlib.ExitStack() as stack:
        fonts = stack.enter_context(FontSets(args.desktop_fonts))
        server = stack.enter_context(XServer(size=size, name="startup", session_bus=True))
        servers = [(None, server)]
        if args.session == "gnome":
            servers.append(("GNOME", stack.enter_context(XServer(
                size=size, name="startup-gnome", session_bus=True,
                desktop=DesktopSession("GNOME", GNOME_XSETTINGS)))))
        print(f"Locale: LANG={args.lang}")
        sets = font_sets(fonts, args.fonts)
        subjects = []  # (subject, its server's measurer)
        for session, on in servers:
            measurer = Measurer(on)
            subjects += [(Subject(label, name, command,
                                  {"FONTCONFIG_FILE": config, "LANG": args.lang, "LC_ALL": None,
                                   "LANGUAGE": None}, session), measurer)
                         for name, config in sets for label, command in measured]
        for run in range(args.warmup + args.runs):
            counted = run >= args.warmup
            if args.verbose:
                print(f"run {run + 1}{'' if counted else ' (warm-up)'}", flush=True)
            for subject, measurer in subjects:
                measurer.measure(subject, args.settle, args.verbose)
                if not counted:
                    subject.map_ms.pop()
                    subject.paint_ms.pop()
                    subject.rss_mib.pop()
                    subject.statuses.pop()
        subjects = [subject for subject, _ in subjects]
        report(subjects, server, args.runs)
        if args.save_images:
            os.makedirs(args.save_images, exist_ok=True)
            for subject in subjects:
                name = "".join(c if c.isalnum() else "-" for c in subject.label) + ".png"
                path = subject.final_image.save_png(os.path.join(args.save_images, name))
                print(f"final image of {subject.label}: {path}")


if __name__ == "__main__":
    main()
