#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 霁岑
# SPDX-License-Identifier: MIT
# Checks of the calendar as installed: version note, desktop entry, AppStream record, install tree
# and .deb.
"""Runs one check against a configured and built tree:

    install_test.py --source-dir S --build-dir B --cmake C --cpack P --program FILE CHECK

CHECK is version_note, desktop_entry, metainfo, tree, program or deb. --program names the built
executable, whose version note (readelf -n, from binutils) is the version record the others are
checked against. The .deb check also starts the packaged program under its own Xvfb
(tests/e2e/xharness).
"""
import argparse
import json
import os
import re
import stat
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

import PIL.Image

APP_ID = 'cn.jicen.PocketCalendar'
PROGRAM_NAME = 'jicen-calendar'
PRODUCT_NAME = '霁岑袖珍万年历'
PACKAGE_NAME = 'jicen-calendar'

# Every file the install puts down apart from the program, relative to the prefix.
DATA_FILES = {
    f'share/applications/{APP_ID}.desktop',
    f'share/icons/hicolor/16x16/apps/{APP_ID}.png',
    f'share/icons/hicolor/32x32/apps/{APP_ID}.png',
    f'share/icons/hicolor/scalable/apps/{APP_ID}.svg',
    f'share/metainfo/{APP_ID}.metainfo.xml',
    'share/doc/jicen-calendar/copyright',
}
PROGRAM_FILE = f'bin/{PROGRAM_NAME}'
# The bitmap icons and their pixel sizes.
BITMAP_ICONS = {f'share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png': n for n in (16, 32)}
# The prefix the Debian package installs into.
PACKAGE_PREFIX = 'usr'

options = None


def run(command, **kwargs):
    """Runs a command and returns its standard output; a failure shows all it printed."""
    result = subprocess.run(command, capture_output=True, text=True, **kwargs)
    if result.returncode != 0:
        raise AssertionError(f'{" ".join(command)} ended with status {result.returncode}:\n'
                             f'{result.stdout}{result.stderr}')
    return result.stdout


def read_desktop_entry(path):
    entry = {}
    group = None
    with open(path, encoding='utf-8') as file:
        for line in file:
            line = line.rstrip('\n')
            if line.startswith('[') and line.endswith(']'):
                group = line[1:-1]
            elif group == 'Desktop Entry' and '=' in line and not line.startswith('#'):
                key, value = line.split('=', 1)
                entry[key] = value
    return entry


# How readelf -n shows a note of owner FDO and type 0xcafe1a7e, and the JSON it holds.
PACKAGE_NOTE = re.compile(r'^\s+FDO\s+0x[0-9a-f]+\s+FDO_PACKAGING_METADATA\s+'
                          r'Packaging Metadata: (.*)$', re.MULTILINE)


def version_note(program):
    """The version record of an executable, read from its package-metadata note as a dict."""
    result = subprocess.run(['readelf', '--notes', '--wide', program], capture_output=True)
    if result.returncode != 0:
        raise AssertionError(f'readelf --notes {program}: {result.stderr.decode(errors="replace")}')
    notes = PACKAGE_NOTE.findall(result.stdout.decode('utf-8'))
    if len(notes) != 1:
        raise AssertionError(f'{program} has {len(notes)} package-metadata notes, not one')
    return json.loads(notes[0])


def version_record():
    """The version record of the built program."""
    return version_note(options.program)


def png_size(path):
    """The size of a PNG image, which must decode whole."""
    with PIL.Image.open(path) as picture:
        if picture.format != 'PNG':
            raise AssertionError(f'{path} is not a PNG image')
        picture.load()
        return picture.size


def files_under(root):
    found = set()
    for directory, _, names in os.walk(root):
        for name in names:
            found.add(os.path.relpath(os.path.join(directory, name), root))
    return found


class InstallTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory(prefix='calendar-install-')
        self.addCleanup(self.scratch.cleanup)

    def need_program(self):
        self.assertTrue(os.path.isfile(options.program), f'{options.program} is not built')

    def assert_desktop_entry_valid(self, path):
        output = run(['desktop-file-validate', path])
        # Hints are suggestions (such as adding Office beside Calendar); warnings and errors fail.
        problems = [line for line in output.splitlines() if ': hint: ' not in line]
        self.assertEqual(problems, [], f'desktop-file-validate {path}')

    def assert_metainfo_valid(self, path):
        run(['appstreamcli', 'validate', '--no-net', '--strict', '--explain', path])

    def install(self):
        """Installs the build tree into a scratch DESTDIR under /usr; returns the prefix there."""
        destdir = os.path.join(self.scratch.name, 'root')
        run([options.cmake, '--install', options.build_dir, '--prefix', '/' + PACKAGE_PREFIX],
            env=dict(os.environ, DESTDIR=destdir))
        return destdir, os.path.join(destdir, PACKAGE_PREFIX)

    def assert_installed_data(self, root, prefix):
        """The data files at their places, all of them valid, pointing at each other."""
        self.assertEqual(files_under(prefix) - {PROGRAM_FILE}, DATA_FILES)
        for icon, size in BITMAP_ICONS.items():
            self.assertEqual(png_size(os.path.join(prefix, icon)), (size, size), icon)
        svg = ElementTree.parse(
            os.path.join(prefix, f'share/icons/hicolor/scalable/apps/{APP_ID}.svg')).getroot()
        self.assertEqual(svg.tag, '{http://www.w3.org/2000/svg}svg')
        self.assertIn('viewBox', svg.attrib)

        desktop_file = os.path.join(prefix, f'share/applications/{APP_ID}.desktop')
        self.assert_desktop_entry_valid(desktop_file)
        entry = read_desktop_entry(desktop_file)
        for icon in list(BITMAP_ICONS) + [f'share/icons/hicolor/scalable/apps/{APP_ID}.svg']:
            self.assertEqual(os.path.splitext(os.path.basename(icon))[0], entry['Icon'])
        # validate-tree also finds the desktop entry the record launches.
        run(['appstreamcli', 'validate-tree', '--no-net', '--strict', '--explain', root])

    def assert_program(self, prefix):
        program = os.path.join(prefix, PROGRAM_FILE)
        mode = os.stat(program).st_mode
        self.assertEqual(stat.S_IMODE(mode), 0o755, program)
        with open(program, 'rb') as file:
            self.assertEqual(file.read(4), b'\x7fELF', program)
        entry = read_desktop_entry(os.path.join(prefix, f'share/applications/{APP_ID}.desktop'))
        self.assertEqual(entry['Exec'].split()[0], os.path.basename(program))
        # Installing, and stripping for the package, keep the version note.
        self.assertEqual(version_note(program), version_record())

    def test_version_note(self):
        self.need_program()
        self.assertEqual(version_record(), {
            'name': PACKAGE_NAME,
            'version': '1.0.1.5',
            'productName': PRODUCT_NAME,
            'companyName': '霁岑',
            'fileVersion': '1.0.1.5',
            'productVersion': '1.0.0.0',
            'language': 'zh_CN',
            'fileDescription': '霁岑袖珍万年历：逐日标出农历日期的袖珍月历',
            'legalCopyright': '版权所有 (c) 2026 霁岑袖珍万年历作者，MIT 许可证',
            'originalFilename': PROGRAM_NAME,
        })

    def test_desktop_entry(self):
        path = os.path.join(options.source_dir, 'resources', 'desktop', f'{APP_ID}.desktop')
        self.assert_desktop_entry_valid(path)
        entry = read_desktop_entry(path)
        self.assertEqual(entry['Type'], 'Application')
        self.assertEqual(entry['Name'], PRODUCT_NAME)
        self.assertEqual(entry['Exec'], PROGRAM_NAME)
        self.assertEqual(entry['Icon'], APP_ID)
        self.assertEqual(entry['Categories'], 'Utility;Calendar;')
        self.assertEqual(entry['Terminal'], 'false')
        self.assertRegex(entry['Comment'], r'^[ -~]+$', 'the untranslated comment is English')
        self.assertRegex(entry['Comment[zh_CN]'], r'[\u4e00-\u9fff]', 'a Chinese comment')

    def test_metainfo(self):
        self.need_program()
        path = os.path.join(options.build_dir, 'resources', f'{APP_ID}.metainfo.xml')
        self.assert_metainfo_valid(path)
        component = ElementTree.parse(path).getroot()
        self.assertEqual(component.get('type'), 'desktop-application')
        self.assertEqual(component.findtext('id'), APP_ID)
        self.assertEqual(component.findtext('name'), PRODUCT_NAME)
        self.assertEqual(component.findtext('metadata_license'), 'CC0-1.0')
        self.assertEqual(component.findtext('project_license'), 'MIT')
        self.assertEqual(component.findtext('launchable[@type="desktop-id"]'), f'{APP_ID}.desktop')
        self.assertEqual(component.findtext('provides/binary'), PROGRAM_NAME)
        self.assertTrue(component.findtext('developer_name'))

        # The release is the program's own version record.
        record = version_record()
        releases = component.findall('releases/release')
        self.assertEqual([r.get('version') for r in releases], [record['fileVersion']])
        self.assertIn(record['productVersion'], ''.join(releases[0].itertext()))

    def test_tree(self):
        root, prefix = self.install()
        self.assert_installed_data(root, prefix)

    def test_program(self):
        self.need_program()
        _, prefix = self.install()
        self.assertIn(PROGRAM_FILE, files_under(prefix))
        self.assert_program(prefix)

    def test_deb(self):
        self.need_program()
        output_dir = os.path.join(self.scratch.name, 'package')
        run([options.cpack, '--config', os.path.join(options.build_dir, 'CPackConfig.cmake'),
             '-G', 'DEB', '-B', output_dir])
        packages = [name for name in os.listdir(output_dir) if name.endswith('.deb')]
        self.assertEqual(len(packages), 1, packages)
        package = os.path.join(output_dir, packages[0])

        fields = ['Package', 'Version', 'Architecture', 'Section', 'Maintainer', 'Depends',
                  'Description']
        values = {}
        for line in run(['dpkg-deb', '--field', package] + fields).splitlines():
            if ': ' in line and not line.startswith(' '):
                key, value = line.split(': ', 1)
                values[key] = value
        self.assertEqual(values['Package'], PACKAGE_NAME)
        self.assertEqual(values['Version'], version_record()['fileVersion'])
        self.assertEqual(values['Architecture'],
                         run(['dpkg', '--print-architecture']).strip())
        self.assertEqual(values['Section'], 'utils')
        self.assertRegex(values['Maintainer'], r'^\S.* <[^@ ]+@[^@ ]+>$')
        self.assertTrue(values['Description'].strip())
        depends = [d.strip() for d in values['Depends'].split(',')]
        names = [re.match(r'[a-z0-9.+-]+', d).group(0) for d in depends]
        self.assertIn('libqt6widgets6', names, 'a Qt 6 widgets library, from dpkg-shlibdeps')
        self.assertIn('fonts-noto-cjk | fonts-wqy-microhei', depends,
                      'a font with the Chinese texts')

        listed = {}
        for line in run(['dpkg-deb', '--contents', package]).splitlines():
            permissions, owner, _size, _date, _time, path = line.split(maxsplit=5)
            if not permissions.startswith('d'):
                listed[os.path.relpath(path, f'./{PACKAGE_PREFIX}')] = (permissions, owner)
        self.assertEqual(set(listed), DATA_FILES | {PROGRAM_FILE})
        self.assertEqual({owner for _, owner in listed.values()}, {'root/root'})
        self.assertEqual(listed[PROGRAM_FILE][0], '-rwxr-xr-x')

        root = os.path.join(self.scratch.name, 'unpacked')
        run(['dpkg', '-x', package, root])
        prefix = os.path.join(root, PACKAGE_PREFIX)
        self.assert_installed_data(root, prefix)
        self.assert_program(prefix)
        self.assert_starts_and_closes(os.path.join(prefix, PROGRAM_FILE))

    def assert_starts_and_closes(self, program):
        """The program maps its calendar on an X server of its own and ends on Esc."""
        sys.path.insert(0, os.path.join(options.source_dir, 'tests', 'e2e'))
        from calendar_dialog import CAPTION
        from xharness import XServer

        with XServer(name='install-deb') as x, x.run([program]) as prog:
            window = prog.window()
            self.assertEqual(window.title, CAPTION)  # of the one window the program maps
            window.wait_stable()
            window.key('Escape')
            self.assertEqual(prog.wait(), 0)


def main():
    global options
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--source-dir', required=True)
    parser.add_argument('--build-dir', required=True)
    parser.add_argument('--cmake', required=True)
    parser.add_argument('--cpack', required=True)
    parser.add_argument('--program', required=True)
    parser.add_argument('check', choices=['version_note', 'desktop_entry', 'metainfo', 'tree',
                                          'program', 'deb'])
    options = parser.parse_args()

    suite = unittest.TestSuite([InstallTest('test_' + options.check)])
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    return 0 if result.wasSuccessful() else 1


if __name__ == '__main__':
    sys.exit(main())
