# SPDX-FileCopyrightText: 2026 霁岑
# SPDX-License-Identifier: MIT
# Font sets for programs under test: fontconfig files that pick the installed fonts, with caches
# of their own.
"""Runs programs with a chosen set of fonts, through FONTCONFIG_FILE.

The sets are made from the system's own configuration (/etc/fonts/fonts.conf and its conf.d):

- the base set: the system's fonts without the desktop fonts (DESKTOP_FONT_PACKAGES) and the
  Chinese fonts that the test packages add to test each alone (TESTED_CHINESE_FONT_PACKAGES);
- the desktop set: every installed font, and the desktop fonts too;
- the desktop set without Noto CJK (fonts-noto-cjk installed only): as many faces, with Chinese
  drawn as in the base set.

The desktop fonts are either installed (all four packages), or unpacked into a folder without
installing them, which leaves the machine's own fonts as they are::

    apt-get download fonts-noto-core fonts-noto-cjk fonts-liberation2 fonts-dejavu-extra
    for deb in *.deb; do dpkg-deb -x "$deb" DIR; done

and named by $DESKTOP_FONTS (DIR) or by the desktop_root argument. Only the packages that are
not installed need unpacking; their fontconfig rules in DIR/etc/fonts/conf.d count as if
installed.

Each set has a font cache of its own in a temporary folder, so that nothing is read from or
written to the user's or the system's font cache. Use::

    with FontSets() as fonts:
        env = {"FONTCONFIG_FILE": fonts.base}
        if fonts.desktop:
            ...
        else:
            print(fonts.why_no_desktop)
"""

import glob
import os
import shutil
import subprocess
import tempfile
import xml.etree.ElementTree as ElementTree

DESKTOP_FONT_PACKAGES = ("fonts-noto-core", "fonts-noto-cjk", "fonts-dejavu-extra",
                         "fonts-liberation2")
# A machine has one or two Chinese fonts, not all of Debian's: those the tests install besides
# fonts-wqy-microhei (and fonts-noto-cjk, a desktop font) stay out of the base set.
TESTED_CHINESE_FONT_PACKAGES = ("fonts-wqy-zenhei", "fonts-arphic-uming", "fonts-arphic-ukai",
                                "fonts-droid-fallback")
SYSTEM_CONFIG = "/etc/fonts/fonts.conf"
SYSTEM_RULES = "/etc/fonts/conf.d"
FONT_SUFFIXES = (".ttf", ".ttc", ".otf", ".otc", ".pfb", ".pcf", ".pcf.gz", ".woff", ".woff2")


def _installed(package):
    result = subprocess.run(["dpkg-query", "-W", "-f=${Status}", package],
                            capture_output=True, text=True)
    return result.returncode == 0 and "install ok installed" in result.stdout


def _package_fonts(package):
    result = subprocess.run(["dpkg-query", "-L", package], capture_output=True, text=True,
                            check=True)
    return [path for path in result.stdout.splitlines()
            if path.endswith(FONT_SUFFIXES) and os.path.isfile(path)]


def _unpacked_packages(root):
    """The packages unpacked into root, by their documentation or font folders."""
    found = set()
    for package in DESKTOP_FONT_PACKAGES:
        if os.path.isdir(os.path.join(root, "usr", "share", "doc", package)):
            found.add(package)
    return found


def _globs(paths):
    """Globs for the font files: one per folder that holds only these fonts, else one per file.
    fontconfig matches every face against every glob, and hundreds of them cost more than the
    fonts they leave out."""
    by_folder = {}
    for path in paths:
        by_folder.setdefault(os.path.dirname(path), set()).add(path)
    globs = []
    for folder, files in sorted(by_folder.items()):
        # A glob's * matches across "/" too, so a folder with subfolders is not globbed whole.
        others = [name for name in os.listdir(folder) if os.path.join(folder, name) not in files]
        globs.extend([os.path.join(folder, "*")] if not others else sorted(files))
    return globs


def count_faces(config):
    """How many faces fc-list gives under a configuration."""
    result = subprocess.run(["fc-list"], env={**os.environ, "FONTCONFIG_FILE": config},
                            capture_output=True, text=True, check=True)
    return len(result.stdout.splitlines())


class FontSets:
    """Writes the base and the desktop font configuration into a temporary folder.

    base is the path of the base set's fonts.conf; desktop that of the desktop set, or None
    when the desktop fonts are neither installed nor unpacked (why_no_desktop says which are
    missing); desktop_without_cjk that of the desktop set without Noto CJK, or None.
    """

    def __init__(self, desktop_root=None):
        self.desktop_root = desktop_root or os.environ.get("DESKTOP_FONTS") or None
        self.folder = None
        self.base = None
        self.desktop = None
        self.desktop_without_cjk = None
        self.why_no_desktop = None

    def __enter__(self):
        self.folder = tempfile.mkdtemp(prefix="fontsets-")
        try:
            self._write()
        except BaseException:
            shutil.rmtree(self.folder, ignore_errors=True)
            raise
        return self

    def __exit__(self, *_):
        shutil.rmtree(self.folder, ignore_errors=True)
        return False

    def _write(self):
        installed = {p for p in DESKTOP_FONT_PACKAGES if _installed(p)}
        unpacked = set()
        if self.desktop_root:
            if not os.path.isdir(self.desktop_root):
                raise FileNotFoundError(f"no folder {self.desktop_root} of desktop fonts")
            unpacked = _unpacked_packages(self.desktop_root) - installed
        fonts_of = {p: _package_fonts(p) for p in sorted(installed)}
        tested = [f for p in TESTED_CHINESE_FONT_PACKAGES if _installed(p)
                  for f in _package_fonts(p)]

        self.base = self._config(
            "base", rejected=_globs([f for fonts in fonts_of.values() for f in fonts] + tested))
        missing = [p for p in DESKTOP_FONT_PACKAGES if p not in installed | unpacked]
        if missing:
            self.why_no_desktop = ("the desktop fonts are not installed (missing: "
                                   + " ".join(missing) + "; see tests/e2e/fontsets.py)")
            return
        extra_dirs, extra_rules = [], []
        if unpacked:
            extra_dirs = [os.path.join(self.desktop_root, "usr", "share", "fonts")]
            extra_rules = sorted(glob.glob(os.path.join(self.desktop_root, "etc", "fonts",
                                                        "conf.d", "*.conf")))
        self.desktop = self._config("desktop", extra_dirs=extra_dirs, extra_rules=extra_rules)
        if "fonts-noto-cjk" in installed:
            # As many faces but for Noto CJK's, so that Chinese is drawn as in the base set: what
            # the number of faces costs, apart from the cost of the font picked for Chinese.
            self.desktop_without_cjk = self._config(
                "desktop-without-cjk", rejected=_globs(fonts_of["fonts-noto-cjk"]))

    def _rules(self, name, extra_rules):
        """A conf.d of the system's rules and those of unpacked packages, in fontconfig's
        order (by file name)."""
        if not extra_rules:
            return SYSTEM_RULES
        folder = os.path.join(self.folder, name + ".conf.d")
        os.makedirs(folder)
        for rule in glob.glob(os.path.join(SYSTEM_RULES, "*.conf")) + extra_rules:
            target = os.path.realpath(rule)
            if not os.path.exists(target) and self.desktop_root:
                # A package's link into its own conf.avail, under the unpacked root.
                target = os.path.join(self.desktop_root, os.readlink(rule).lstrip("/"))
            link = os.path.join(folder, os.path.basename(rule))
            if not os.path.exists(link):
                os.symlink(target, link)
        return folder

    def _config(self, name, rejected=(), extra_dirs=(), extra_rules=()):
        """The system's fonts.conf with a cache of its own, more font folders, more rules, and
        some font files left out."""
        tree = ElementTree.parse(SYSTEM_CONFIG)
        root = tree.getroot()
        for element in list(root):
            if element.tag == "cachedir":
                root.remove(element)
            elif element.tag == "include" and (element.text or "").strip() == "conf.d":
                element.text = self._rules(name, extra_rules)
        position = 0
        for folder in extra_dirs:
            dir_element = ElementTree.Element("dir")
            dir_element.text = folder
            root.insert(position, dir_element)
            position += 1
        if rejected:
            select = ElementTree.SubElement(root, "selectfont")
            reject = ElementTree.SubElement(select, "rejectfont")
            for path in rejected:
                ElementTree.SubElement(reject, "glob").text = path
        ElementTree.SubElement(root, "cachedir").text = os.path.join(self.folder, name + ".cache")
        path = os.path.join(self.folder, name + ".fonts.conf")
        tree.write(path, encoding="utf-8", xml_declaration=True)
        return path
