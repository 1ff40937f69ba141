#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 霁岑
# SPDX-License-Identifier: MIT
# The README's picture: the real calendar at scale 2 under Xvfb, cropped to its window.
"""Usage: bench/screenshot.py [PROGRAM [PNG]]

PROGRAM defaults to build/release/app/jicen-calendar, PNG to docs/calendar.png. The calendar
opens on 15 May 2024 (its clock is set back with libfaketime), with Chinese weekday names.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

from xharness import XServer, fixed_date  # noqa: E402

DEFAULT_PROGRAM = os.path.join(ROOT, "build", "release", "app", "jicen-calendar")
DEFAULT_PICTURE = os.path.join(ROOT, "docs", "calendar.png")
# Twice the dialog's size, crisp on today's screens; the screen has room for the drop-down.
SCALE = 2
SCREEN = (2048, 1536)
# The weekday names a Chinese desktop shows (Qt carries its own locale data, so this needs no
# system locale); LC_ALL and LANGUAGE would override it.
LOCALE = {"LANG": "zh_CN.UTF-8", "LC_ALL": None, "LANGUAGE": None}
TODAY = fixed_date("2024-05-15 10:00:00")
# Long enough for the first paint to be complete and the pointer to hover over nothing.
SETTLE_SECONDS = 1.0


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_PROGRAM
    picture = sys.argv[2] if len(sys.argv) > 2 else DEFAULT_PICTURE
    if not os.path.isfile(program):
        sys.exit(f"screenshot.py: {program} is not built\n{__doc__}")
    with XServer(size=SCREEN, name="screenshot") as x, \
            x.run([program], env={"QT_SCALE_FACTOR": SCALE, **LOCALE, **TODAY}) as prog:
        window = prog.window()
        image = window.wait_stable(SETTLE_SECONDS)
        window.key("Escape")
        status = prog.wait()
    if status != 0:
        sys.exit(f"screenshot.py: the calendar ended with status {status}")
    os.makedirs(os.path.dirname(os.path.abspath(picture)), exist_ok=True)
    image.save_png(picture)
    print(f"{picture}: {image.width} x {image.height}")


if __name__ == "__main__":
    main()
