#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 霁岑
# SPDX-License-Identifier: MIT
# The real calendar in a GTK desktop's session: Qt's GTK theme left unloaded, the desktop's
# font and double-click time and distance taken from its XSETTINGS.
"""Usage: session_test.py JICEN_CALENDAR JICEN_CALENDAR_ALL_FONTS [unittest options]

A session here is XDG_CURRENT_DESKTOP and an xsettingsd serving the desktop's settings on the
test's own X server (xharness.DesktopSession), with Qt's GTK platform theme installed
(qt6-gtk-platformtheme), as on a Debian desktop. JICEN_CALENDAR_ALL_FONTS is the calendar built
to let Qt read every installed font. WholeTexts uses the font set gnome.conf in
$CALENDAR_FONT_SETS (GNOME's Cantarell and Noto Sans CJK, which tests/CMakeLists.txt writes).
"""

import os
import shutil
import sys
import tempfile
import unittest

from calendar_dialog import (CANCEL_BUTTON, DAY_CELL, INK_CONTRAST, OK_BUTTON, SIZE,
                             TITLE_LABEL, TODAY, centre, luminance)
from fonts_test import cut_texts, device_interior
from xharness import GNOME_XSETTINGS, DesktopSession, XServer

PROGRAM = None
ALL_FONTS_PROGRAM = None

ZH_CN = {"LANG": "zh_CN.UTF-8", "LC_ALL": None, "LANGUAGE": None}
# Qt's GTK 3 platform theme (Debian package qt6-gtk-platformtheme), and GTK itself.
GTK_THEME_PLUGIN = "/usr/lib/x86_64-linux-gnu/qt6/plugins/platformthemes/libqgtk3.so"
GTK_LIBRARIES = ("libqgtk3.so", "libgtk-3.so")
# The XDG_CURRENT_DESKTOP of the GTK desktops for which Qt picks its GTK theme.
GTK_DESKTOPS = ("GNOME", "XFCE", "MATE", "X-Cinnamon", "LXDE", "Unity", "ubuntu:GNOME")

# Window coordinates at scale 1: the title, and two points inside the cell of Thursday 16 May
# 2024, 8 pixels apart: its centre, and left of it.
TITLE = centre(TITLE_LABEL)
DAY_CELL_LEFT = (DAY_CELL[0] - 8, DAY_CELL[1])
# Presses this far apart in time: a double-click when the desktop's time is 700 ms, two clicks
# when it is 400 ms (Qt's own); far enough from both that a loaded machine does not tip them.
SLOW_GAP_MS = 550
QUICK_GAP_MS = 80

# The tests' fonts with GNOME's, Cantarell (Debian package fonts-cantarell).
CANTARELL_FOLDER = "/usr/share/fonts/opentype/cantarell"

# The OK and Cancel buttons, and the frame Qt's Fusion style draws inside them.
BUTTONS = {"OK": OK_BUTTON, "Cancel": CANCEL_BUTTON}
BUTTON_FRAME = 2


def session(**xsettings):
    """GNOME's session with these XSETTINGS besides its font."""
    return DesktopSession("GNOME", {**GNOME_XSETTINGS, **xsettings})


def loaded_libraries(pid):
    with open(f"/proc/{pid}/maps", encoding="utf-8", errors="replace") as maps:
        return {os.path.basename(line.split()[-1]) for line in maps if "/" in line}


def gtk_loaded(pid):
    libraries = loaded_libraries(pid)
    return any(name.startswith(gtk) for name in libraries for gtk in GTK_LIBRARIES)


class GtkThemeLeftUnloaded(unittest.TestCase):
    """In each GTK desktop's session the calendar shows without Qt's GTK theme, and looks as it
    does without a session where the desktop names no font."""

    def setUp(self):
        self.assertTrue(os.path.exists(GTK_THEME_PLUGIN),
                        "Qt's GTK theme is not installed (qt6-gtk-platformtheme)")

    def painted(self, desktop, env=None):
        """Whether GTK was loaded once the calendar was painted, and its picture."""
        with XServer(desktop=desktop) as x, \
                x.run([PROGRAM], env={**TODAY, **ZH_CN, **(env or {})}) as prog:
            window = prog.window()
            image = window.wait_stable()
            loaded = gtk_loaded(prog.pid)
            window.key("Escape")
            self.assertEqual(prog.wait(), 0)
            return loaded, image

    def test_not_loaded_in_any_gtk_desktops_session(self):
        for name in GTK_DESKTOPS:
            with self.subTest(desktop=name):
                loaded, _ = self.painted(DesktopSession(name, GNOME_XSETTINGS))
                self.assertFalse(loaded)

    def test_loaded_when_the_user_names_it(self):
        # The check sees the theme where it is loaded.
        loaded, _ = self.painted(session(), env={"QT_QPA_PLATFORMTHEME": "gtk3"})
        self.assertTrue(loaded)

    def test_the_same_picture_as_without_a_session_when_the_desktop_names_no_font(self):
        _, bare = self.painted(None)
        _, in_session = self.painted(DesktopSession("GNOME", {"Xft/DPI": 96 * 1024}))
        self.assertEqual(in_session, bare)


class DoubleClickTime(unittest.TestCase):
    """The desktop's double-click time, Net/DoubleClickTime, on the grid and on the title."""

    def test_two_clicks_on_a_day_close_the_calendar_within_the_time(self):
        for time_ms, closes in ((700, True), (400, False)):
            with self.subTest(double_click_time=time_ms), \
                    XServer(desktop=session(**{"Net/DoubleClickTime": time_ms})) as x, \
                    x.run([PROGRAM], env={**TODAY, **ZH_CN}) as prog:
                window = prog.window()
                window.wait_stable()
                window.click_twice(DAY_CELL_LEFT, DAY_CELL_LEFT, SLOW_GAP_MS)
                check_closed(self, window, prog, closes)

    def test_two_clicks_on_the_title_go_back_to_today_within_the_time(self):
        for time_ms, today in ((700, True), (400, False)):
            with self.subTest(double_click_time=time_ms), \
                    XServer(desktop=session(**{"Net/DoubleClickTime": time_ms})) as x, \
                    x.run([PROGRAM], env={**TODAY, **ZH_CN}) as prog:
                window = prog.window()
                may = window.wait_stable()
                window.key("Next")
                june = window.wait_for_change(may, settle=0.2)
                window.click_twice(TITLE, TITLE, SLOW_GAP_MS)
                # Keys come after the clicks: once Page Up has shown, the clicks have been
                # handled. From today it goes to April, from June back to May.
                window.key("Prior")
                after = window.wait_for_change(may if today else june, settle=0.2)
                self.assertEqual(after == may, not today)
                window.key("Escape")
                self.assertEqual(prog.wait(), 0)


class DoubleClickDistance(unittest.TestCase):
    """The desktop's double-click distance, Net/DoubleClickDistance, wider or narrower than
    Qt's own (5 pixels)."""

    def test_two_quick_clicks_close_the_calendar_within_the_distance(self):
        first = DAY_CELL_LEFT
        for distance, second, closes in ((10, DAY_CELL, True),
                                         (3, (first[0] + 4, first[1]), False),
                                         (5, first, True)):
            with self.subTest(double_click_distance=distance, second=second), \
                    XServer(desktop=session(**{"Net/DoubleClickDistance": distance})) as x, \
                    x.run([PROGRAM], env={**TODAY, **ZH_CN}) as prog:
                window = prog.window()
                window.wait_stable()
                window.click_twice(first, second, QUICK_GAP_MS)
                check_closed(self, window, prog, closes)


def cut_captions(image, scale):
    """The buttons whose caption's ink reaches the frame, where the frame cuts it off."""
    faults = []
    for name, (left, top, width, height) in BUTTONS.items():
        inside = image.crop(*device_interior((left + BUTTON_FRAME, top + BUTTON_FRAME,
                                              width - 2 * BUTTON_FRAME,
                                              height - 2 * BUTTON_FRAME), scale))
        background = luminance(inside.dominant_colour())
        ink = inside.bounding_box(lambda c: abs(luminance(c) - background) > INK_CONTRAST)
        if ink is None:
            faults.append(f"{name}: no caption")
            continue
        ink_left, ink_top, ink_width, ink_height = ink
        if ink_left == 0 or ink_top == 0 or ink_left + ink_width == inside.width \
                or ink_top + ink_height == inside.height:
            faults.append(f"{name}: caption ink {ink} on the frame of {inside.size}")
    return faults


def check_closed(test, window, prog, closed):
    """That the clicks closed the calendar with OK, or left it open: then a key after them
    still turns the month."""
    if closed:
        test.assertEqual(prog.wait(), 0)
        return
    before = window.grab()
    window.key("Next")
    window.wait_for_change(before)
    test.assertTrue(prog.running)
    window.key("Escape")
    test.assertEqual(prog.wait(), 0)


class DesktopFont(unittest.TestCase):
    """The desktop's font, Gtk/FontName, drawn as Qt's own KDE theme draws the same font named
    in kdeglobals, and as when Qt reads every font."""

    # (Gtk/FontName, the same font in kdeglobals, as Qt writes a font)
    FONTS = (("Cantarell 11", "Cantarell,11,-1,5,50,0,0,0,0,0"),
             ("DejaVu Serif Bold Italic 9", "DejaVu Serif,9,-1,5,75,1,0,0,0,0"))

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="session-test-")
        self.fonts = os.path.join(self.folder, "fonts.conf")
        with open(os.environ["FONTCONFIG_FILE"], encoding="utf-8") as f:
            config = f.read()
        self.assertTrue(os.path.isdir(CANTARELL_FOLDER), "fonts-cantarell is not installed")
        config = config.replace("<selectfont>", f"<dir>{CANTARELL_FOLDER}</dir>\n<selectfont>", 1)
        config = config.replace("<acceptfont>",
                                f"<acceptfont><glob>{CANTARELL_FOLDER}/*</glob>", 1)
        with open(self.fonts, "w", encoding="utf-8") as f:
            f.write(config)

    def tearDown(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def picture(self, program, desktop=None, env=None):
        env = {**TODAY, **ZH_CN, "FONTCONFIG_FILE": self.fonts, **(env or {})}
        with XServer(desktop=desktop) as x, x.run([program], env=env) as prog:
            window = prog.window()
            image = window.wait_stable()
            window.key("Escape")
            self.assertEqual(prog.wait(), 0)
            return image

    def kde_picture(self, font):
        with open(os.path.join(self.folder, "kdeglobals"), "w", encoding="utf-8") as f:
            f.write(f"[General]\nfont={font}\n")
        return self.picture(PROGRAM, env={"XDG_CURRENT_DESKTOP": "KDE",
                                          "KDE_SESSION_VERSION": "5",
                                          "XDG_CONFIG_HOME": self.folder})

    def test_drawn_as_qts_kde_theme_draws_it(self):
        bare = self.picture(PROGRAM)
        for gtk_name, kde_font in self.FONTS:
            with self.subTest(font=gtk_name):
                gnome = self.picture(PROGRAM, session(**{"Gtk/FontName": gtk_name}))
                self.assertEqual(gnome, self.kde_picture(kde_font))
                self.assertNotEqual(gnome, bare)

    def test_drawn_as_with_every_font(self):
        for gtk_name, _ in self.FONTS:
            with self.subTest(font=gtk_name):
                desktop = session(**{"Gtk/FontName": gtk_name})
                self.assertEqual(self.picture(PROGRAM, desktop),
                                 self.picture(ALL_FONTS_PROGRAM, desktop))


class WholeTexts(unittest.TestCase):
    """Every text whole in GNOME's session, with Noto Sans CJK for Chinese: with GNOME's font,
    and with one too large for the cells, at 96 and 192 dpi; the buttons' captions too."""

    def test_no_text_cut(self):
        folder = os.environ.get("CALENDAR_FONT_SETS")
        self.assertTrue(folder, "$CALENDAR_FONT_SETS names no folder of font sets")
        env = {**TODAY, **ZH_CN, "FONTCONFIG_FILE": os.path.join(folder, "gnome.conf")}
        for font in ("Cantarell 11", "Cantarell 14"):
            for dpi, screen in ((96, (1024, 768)), (192, (2048, 1536))):
                desktop = session(**{"Gtk/FontName": font, "Xft/DPI": dpi * 1024})
                with self.subTest(font=font, dpi=dpi), \
                        XServer(size=screen, desktop=desktop) as x, \
                        x.run([PROGRAM], env=env) as prog:
                    window = prog.window()
                    image = window.wait_stable()
                    self.assertEqual(image.size, tuple(round(v * dpi / 96) for v in SIZE))
                    self.assertEqual(cut_texts(image, dpi / 96), [])
                    self.assertEqual(cut_captions(image, dpi / 96), [])
                    window.key("Escape")
                    self.assertEqual(prog.wait(), 0)


if __name__ == "__main__":
    if len(sys.argv) < 3 or not os.environ.get("FONTCONFIG_FILE"):
        sys.exit(__doc__ + "\n$FONTCONFIG_FILE names the tests' fonts (ctest sets it).")
    PROGRAM, ALL_FONTS_PROGRAM = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:])
