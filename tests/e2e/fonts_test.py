#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 霁岑
# SPDX-License-Identifier: MIT
# The real calendar's fonts: drawn as when Qt reads every font, narrowed only on a verified Qt
# and whatever the font files' names, the warning without a Chinese font, and no font cache
# written.
"""Usage: fonts_test.py JICEN_CALENDAR JICEN_CALENDAR_ALL_FONTS [unittest options]

JICEN_CALENDAR_ALL_FONTS is the calendar built verified on no Qt, which lets Qt read every
installed font, as on any Qt the narrowing is not verified on; $CALENDAR_NARROWS is 0 when the
calendar's own build lists no Qt either, or not the one it is built with. The comparisons run
with the tests' fonts ($FONTCONFIG_FILE), the base font set and, when its fonts are installed or
unpacked (see fontsets.py), the desktop font set; the test says when the desktop set is missing.

EveryChineseFont runs the calendar with each Chinese font package alone beside DejaVu, from the
font sets in $CALENDAR_FONT_SETS (<package>.conf, which tests/CMakeLists.txt writes).
"""

import math
import os
import re
import shutil
import sys
import tempfile
import unittest

from calendar_dialog import (CELL_PITCH, CELL_SIZE, DAY_CELL, GRID_ORIGIN, GRID_SIZE,
                             INK_CONTRAST, SCREEN, TITLE_AREA, TODAY, is_title_blue, luminance)
from fontsets import FontSets
from xharness import XServer

PROGRAM = None
ALL_FONTS_PROGRAM = None
# Whether the calendar's build narrows its fonts on the Qt that runs it ($CALENDAR_NARROWS).
NARROWS = True

# A Chinese and an Arabic desktop; Qt has the weekday names of both itself.
LOCALES = ("zh_CN.UTF-8", "ar_EG.UTF-8")
WARNING_PACKAGES = ("fonts-noto-cjk", "fonts-wqy-microhei")

# DejaVu Sans alone: every Chinese character is drawn as an empty box.
LATIN_FONTS = """<?xml version="1.0"?>
<fontconfig>
    <dir>/usr/share/fonts/truetype/dejavu</dir>
    <selectfont>
        <acceptfont><glob>*/DejaVuSans.ttf</glob><glob>*/DejaVuSans-Bold.ttf</glob></acceptfont>
        <rejectfont><glob>*</glob></rejectfont>
    </selectfont>
    <include ignore_missing="yes">/etc/fonts/conf.d</include>
    <cachedir>{cache}</cachedir>
</fontconfig>
"""


def locale(name):
    return {"LANG": name, "LC_ALL": None, "LC_CTYPE": None, "LANGUAGE": None}


def run_calendar(program, config, lang, hover=True, env=None, dpi=96):
    """The calendar's window and, hovering over a day, its hint: their images, what the program
    wrote to standard output and to standard error, and its status. At a resolution (Xft.dpi)
    above 96 on a screen twice as large."""
    env = {"FONTCONFIG_FILE": config, **locale(lang), **TODAY, **(env or {})}
    screen = SCREEN if dpi <= 96 else (2 * SCREEN[0], 2 * SCREEN[1])
    with XServer(size=screen, resources={"Xft.dpi": dpi}) as x, \
            x.run([program], env=env) as prog:
        window = prog.window()
        images = [window.wait_stable()]
        if hover:
            window.move_pointer(*(round(v * dpi / 96) for v in DAY_CELL))
            hint = prog.other_window(window)
            images.append(hint.wait_stable())
        window.key("Escape")
        status = prog.wait()
        return images, prog.stdout, prog.stderr, status


def pictures(program, config, lang, hover=True, env=None, dpi=96):
    """The images of run_calendar, what the program wrote to standard error, and its status."""
    images, _, errors, status = run_calendar(program, config, lang, hover, env, dpi)
    return images, errors, status


# fontconfig lists every font set it builds on standard output ("FontSet 8 of 32", the faces
# and the room for them), its FC_DEBUG flag for font sets.
FONT_SET_DEBUG = {"FC_DEBUG": "8"}
FONT_SET_LINE = re.compile(r"^FontSet (\d+) of \d+$", re.MULTILINE)


def faces_read(program, config, lang):
    """The calendar's pictures, as pictures() gives them, and the number of faces of the first
    font set fontconfig builds in the program (the configuration's, as it is read) and of the
    last (the one Qt reads)."""
    images, output, errors, status = run_calendar(program, config, lang, env=FONT_SET_DEBUG)
    sets = [int(faces) for faces in FONT_SET_LINE.findall(output)]
    if not sets:
        raise AssertionError(f"fontconfig listed no font set:\n{output[:2000]}")
    return images, errors, status, (sets[0], sets[-1])


class DrawnAsWithEveryFont(unittest.TestCase):
    """Every text is drawn with the same fonts as when Qt reads every font."""

    def test_same_pictures_with_each_font_set(self):
        with FontSets() as fonts:
            sets = [("the tests' fonts", os.environ["FONTCONFIG_FILE"]), ("base", fonts.base)]
            if fonts.desktop:
                sets.append(("desktop", fonts.desktop))
            else:
                print(f"fonts_test.py: desktop set left out: {fonts.why_no_desktop}",
                      file=sys.stderr)
            for name, config in sets:
                for lang in LOCALES:
                    with self.subTest(fonts=name, locale=lang):
                        ours, _, status = pictures(PROGRAM, config, lang)
                        every, _, _ = pictures(ALL_FONTS_PROGRAM, config, lang)
                        self.assertEqual(status, 0)
                        self.assertEqual(len(ours), 2)
                        self.assertEqual(ours[0], every[0], "the dialog")
                        self.assertEqual(ours[1], every[1], "the hint")
            if fonts.desktop:
                # The desktop fonts draw Chinese differently (Noto Sans CJK), so the pictures
                # above tell fonts apart.
                base, _, _ = pictures(PROGRAM, fonts.base, LOCALES[0], hover=False)
                desktop, _, _ = pictures(PROGRAM, fonts.desktop, LOCALES[0], hover=False)
                self.assertNotEqual(base[0], desktop[0])


# A header cell's raised edge, painted over its text's place, and how far a text keeps from the
# sides of its cell where it fits.
HEADER_EDGE = 1
TEXT_MARGIN = 1


def device_interior(rect, scale):
    """The device pixels wholly inside a rectangle of the layout at a scale."""
    left, top, width, height = rect
    x0, y0 = math.ceil(left * scale), math.ceil(top * scale)
    return (x0, y0, math.floor((left + width) * scale) - x0,
            math.floor((top + height) * scale) - y0)


def cut_texts(image, scale):
    """Signs of cut texts in a picture of the dialog at a scale: ink on the last pixels of the
    area a text is drawn in, where a text that goes on past them is cut off (unless it fills the
    area), and a title not centred on the top panel by its ink. A list of what is wrong, empty
    for none."""
    faults = []
    margin = round(TEXT_MARGIN * scale)
    area = device_interior(TITLE_AREA, scale)
    above = image.crop(0, 0, image.width, area[1] + area[3] + math.ceil(scale))
    blue = above.bounding_box(is_title_blue)
    if blue is None:
        faults.append("no title")
    else:
        left, top, width, height = blue
        if left <= area[0] or top <= area[1] or left + width >= area[0] + area[2] \
                or top + height >= area[1] + area[3]:
            faults.append(f"title ink {blue} on the edge of or outside {area}")
        if abs((top + height / 2) - (area[1] + area[3] / 2)) > 1:
            faults.append(f"title ink {blue} not centred on {area}")
    for row in range(GRID_SIZE):
        for col in range(GRID_SIZE):
            edge = HEADER_EDGE if row == 0 else 0
            cell = (GRID_ORIGIN[0] + col * CELL_PITCH[0] + edge,
                    GRID_ORIGIN[1] + row * CELL_PITCH[1] + edge,
                    CELL_SIZE[0] - 2 * edge, CELL_SIZE[1] - 2 * edge)
            inside = image.crop(*device_interior(cell, scale))
            background = luminance(inside.dominant_colour())
            ink = inside.bounding_box(lambda c: abs(luminance(c) - background) > INK_CONTRAST)
            if ink is None:
                continue
            # A text as wide or high as the cell but for its margins may touch its sides.
            left, top, width, height = ink
            fills = (width >= inside.width - 2 * margin, height >= inside.height - 2 * margin)
            if (not fills[0] and (left == 0 or left + width == inside.width)) or \
                    (not fills[1] and (top == 0 or top + height == inside.height)):
                faults.append(f"cell {col}, {row}: ink {ink} on the edge of {inside.size}")
    return faults


def chinese_font_set(package):
    """The font set of DejaVu and one Chinese font package."""
    folder = os.environ.get("CALENDAR_FONT_SETS")
    if not folder:
        raise unittest.SkipTest("$CALENDAR_FONT_SETS names no folder of font sets")
    return os.path.join(folder, package + ".conf")


class EveryChineseFont(unittest.TestCase):
    """With each Chinese font of Debian 12 alone, the calendar draws as when Qt reads every
    font, shows no cut text at scales 1, 1.5 and 2 in a Chinese locale and another one of those
    whose weekday names are in scripts the Chinese fonts lack, and draws Chinese alike in any
    locale (in zh-CN shapes, though in C.UTF-8 fontconfig would give Noto Sans CJK's Japanese
    ones)."""

    # Each font with one of the other locales, so that together they cover them.
    FONTS = {"fonts-noto-cjk": "bo_CN.UTF-8", "fonts-wqy-microhei": "ks_IN.UTF-8",
             "fonts-wqy-zenhei": "my_MM.UTF-8", "fonts-arphic-uming": "pa_PK.UTF-8",
             "fonts-arphic-ukai": "ur_PK.UTF-8", "fonts-droid-fallback": "dz_BT.UTF-8"}

    def check_font(self, package):
        config = chinese_font_set(package)
        ours, _, status = pictures(PROGRAM, config, LOCALES[0])
        every, _, _ = pictures(ALL_FONTS_PROGRAM, config, LOCALES[0])
        self.assertEqual(status, 0)
        self.assertEqual(ours[0], every[0], "the dialog")
        self.assertEqual(ours[1], every[1], "the hint")
        self.assertEqual(cut_texts(ours[0], 1), [])
        for lang, dpi in ((LOCALES[0], 192), (self.FONTS[package], 144)):
            with self.subTest(locale=lang, dpi=dpi):
                image = pictures(PROGRAM, config, lang, hover=False, dpi=dpi)[0][0]
                self.assertEqual(cut_texts(image, dpi / 96), [])
        # The title and the day cells, whose texts are the program's own, are the same whatever
        # the locale; the weekday names are the locale's.
        english = pictures(PROGRAM, config, "C.UTF-8", hover=False)[0][0]
        days = GRID_ORIGIN[1] + CELL_PITCH[1]
        for region in ((0, 0, ours[0].width, GRID_ORIGIN[1]),
                       (0, days, ours[0].width, ours[0].height - days)):
            self.assertEqual(english.crop(*region), ours[0].crop(*region), region)


for _package in EveryChineseFont.FONTS:
    setattr(EveryChineseFont, "test_" + _package.replace("-", "_"),
            lambda self, package=_package: self.check_font(package))


class DrawnWithThemeFonts(unittest.TestCase):
    """A platform theme's own fonts are drawn as when Qt reads every font."""

    def test_same_pictures_with_the_font_of_a_desktop_theme(self):
        # Qt's KDE theme gives the controls the desktop's font, which the program adds to its
        # fonts once Qt has started: one installed (DejaVu Serif), and one missing, which falls
        # back as it does with every font. With the tests' fonts, and the desktop set when its
        # fonts are there.
        with FontSets() as fonts:
            sets = [("the tests' fonts", os.environ["FONTCONFIG_FILE"])]
            if fonts.desktop:
                sets.append(("desktop", fonts.desktop))
            for name, config in sets:
                for family, seen in (("DejaVu Serif", True), ("No Such Family", False)):
                    self.check_theme_font(name, config, family, seen)

    def check_theme_font(self, name, config, family, seen):
        with tempfile.TemporaryDirectory(prefix="fonts-test-") as folder:
            with open(os.path.join(folder, "kdeglobals"), "w", encoding="utf-8") as f:
                f.write(f"[General]\nfont={family},9,-1,5,50,0,0,0,0,0\n")
            kde = {"XDG_CURRENT_DESKTOP": "KDE", "KDE_SESSION_VERSION": "5",
                   "XDG_CONFIG_HOME": folder}
            for lang in LOCALES:
                with self.subTest(fonts=name, family=family, locale=lang):
                    ours, _, status = pictures(PROGRAM, config, lang, env=kde)
                    every, _, _ = pictures(ALL_FONTS_PROGRAM, config, lang, env=kde)
                    self.assertEqual(status, 0)
                    self.assertEqual(ours[0], every[0], "the dialog")
                    self.assertEqual(ours[1], every[1], "the hint")
                    if seen:
                        plain, _, _ = pictures(PROGRAM, config, lang, hover=False)
                        self.assertNotEqual(ours[0], plain[0], "the theme's font unseen")


class NoChineseFont(unittest.TestCase):
    """Without a font for Chinese the calendar says so once, in both languages, and goes on;
    its texts fall back as they do when Qt reads every font."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="fonts-test-")
        self.latin = os.path.join(self.folder, "latin.conf")
        with open(self.latin, "w", encoding="utf-8") as f:
            f.write(LATIN_FONTS.format(cache=os.path.join(self.folder, "cache")))

    def tearDown(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def test_one_line_on_standard_error_and_the_calendar_as_before(self):
        for lang in LOCALES:
            with self.subTest(locale=lang):
                ours, errors, status = pictures(PROGRAM, self.latin, lang, hover=False)
                every, _, _ = pictures(ALL_FONTS_PROGRAM, self.latin, lang, hover=False)
                self.assertEqual(status, 0)
                lines = errors.splitlines()
                self.assertEqual(len(lines), 1, errors)
                for package in WARNING_PACKAGES:
                    self.assertIn(package, lines[0])
                self.assertRegex(lines[0], "[\u4e00-\u9fff]")  # Chinese
                self.assertIn("No font for Chinese", lines[0])
                self.assertEqual(ours[0], every[0])
                # The boxes are not the tests' Chinese font.
                chinese, _, _ = pictures(PROGRAM, os.environ["FONTCONFIG_FILE"], lang,
                                         hover=False)
                self.assertNotEqual(ours[0], chinese[0])

    def test_nothing_said_with_a_chinese_font(self):
        _, errors, status = pictures(PROGRAM, os.environ["FONTCONFIG_FILE"], LOCALES[0],
                                     hover=False)
        self.assertEqual(status, 0)
        self.assertEqual(errors, "")


class NarrowedOnAVerifiedQt(unittest.TestCase):
    """The calendar narrows its fonts on a Qt its build lists as verified, and the build that
    lists none, as on any other Qt, leaves Qt every face; both draw alike."""

    def test_faces_qt_reads_in_each_build(self):
        config = os.environ["FONTCONFIG_FILE"]
        for lang in LOCALES:
            with self.subTest(locale=lang):
                ours, errors, status, (read, kept) = faces_read(PROGRAM, config, lang)
                every, _, _, (every_read, every_kept) = faces_read(ALL_FONTS_PROGRAM, config,
                                                                   lang)
                self.assertEqual(status, 0)
                self.assertEqual(errors, "")
                self.assertEqual(read, every_read)
                self.assertEqual(every_kept, every_read, "narrowed, verified on no Qt")
                if NARROWS:
                    self.assertLess(kept, read, "not narrowed on a verified Qt")
                else:
                    self.assertEqual(kept, read, "narrowed on a Qt not verified")
                self.assertEqual(ours[0], every[0], "the dialog")
                self.assertEqual(ours[1], every[1], "the hint")


class FontFileNames(unittest.TestCase):
    """The narrowing names the faces it keeps by their files, whatever their names: one with
    XML's markup and white space as it is, and one with a control character, which XML cannot
    carry, not at all, leaving Qt every face. Nothing is said, and the calendar draws as with
    every font."""

    # The Chinese font's file name, in a font folder of the test's own, and whether the fonts
    # can be narrowed with it.
    NAMES = (("wqy&<'\"> \t.ttc", True), ("wqy\x01ctl.ttc", False))
    FONTS = ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
             "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
    CHINESE_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="fonts-test-")

    def tearDown(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def font_set(self, chinese_name):
        """A font set of DejaVu Sans and the Chinese font under the name, in a folder of its
        own."""
        fonts = tempfile.mkdtemp(dir=self.folder)
        for font in self.FONTS:
            os.symlink(font, os.path.join(fonts, os.path.basename(font)))
        os.symlink(self.CHINESE_FONT, os.path.join(fonts, chinese_name))
        config = os.path.join(fonts, "fonts.conf")
        with open(config, "w", encoding="utf-8") as f:
            f.write(f"""<?xml version="1.0"?>
<fontconfig>
    <dir>{fonts}</dir>
    <include ignore_missing="yes">/etc/fonts/conf.d</include>
    <cachedir>{fonts}/cache</cachedir>
</fontconfig>
""")
        return config

    def test_every_name_said_or_every_face_read(self):
        for name, can_narrow in self.NAMES:
            with self.subTest(name=name):
                config = self.font_set(name)
                ours, errors, status, (read, kept) = faces_read(PROGRAM, config, LOCALES[0])
                every, _, _ = pictures(ALL_FONTS_PROGRAM, config, LOCALES[0])
                self.assertEqual(status, 0)
                self.assertEqual(errors, "")
                self.assertEqual(read, 4)  # the font folder's, DejaVu's two and WenQuanYi's
                self.assertEqual(kept < read, can_narrow and NARROWS)
                self.assertEqual(ours[0], every[0], "the dialog")
                self.assertEqual(ours[1], every[1], "the hint")


class FontCache(unittest.TestCase):
    """The calendar writes nothing to the user's font cache."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="fonts-test-")
        self.cache_home = os.path.join(self.folder, "cache")
        self.cache = os.path.join(self.cache_home, "fontconfig")
        # The tests' fonts with the user's cache alone, in a folder of the test's own.
        with open(os.environ["FONTCONFIG_FILE"], encoding="utf-8") as f:
            text = f.read()
        start, end = text.index("<cachedir>"), text.index("</cachedir>") + len("</cachedir>")
        self.config = os.path.join(self.folder, "fonts.conf")
        with open(self.config, "w", encoding="utf-8") as f:
            f.write(text[:start] + '<cachedir prefix="xdg">fontconfig</cachedir>' + text[end:])
        self.env = {"FONTCONFIG_FILE": self.config, "XDG_CACHE_HOME": self.cache_home,
                    **locale(LOCALES[0])}

    def tearDown(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def snapshot(self):
        found = {}
        for root, _, files in os.walk(self.cache_home):
            for name in files:
                status = os.stat(os.path.join(root, name))
                found[os.path.join(root, name)] = (status.st_size, status.st_mtime_ns)
        return found

    def run_calendar(self):
        with XServer() as x, x.run([PROGRAM], env=self.env) as prog:
            window = prog.window()
            window.wait_stable()
            window.key("Escape")
            self.assertEqual(prog.wait(), 0)

    def test_a_filled_cache_stays_as_it_is(self):
        # fontconfig itself fills an empty cache, as for any program: that is seen here.
        self.run_calendar()
        filled = self.snapshot()
        self.assertTrue(any(path.startswith(self.cache) for path in filled), filled)

        self.run_calendar()
        self.assertEqual(self.snapshot(), filled)


if __name__ == "__main__":
    if len(sys.argv) < 3 or not os.environ.get("FONTCONFIG_FILE"):
        sys.exit(__doc__ + "\n$FONTCONFIG_FILE names the tests' fonts (ctest sets it).")
    PROGRAM, ALL_FONTS_PROGRAM = sys.argv[1], sys.argv[2]
    NARROWS = os.environ.get("CALENDAR_NARROWS", "1") == "1"
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:])
