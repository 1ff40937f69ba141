# SPDX-FileCopyrightText: 2026 霁岑
# SPDX-License-Identifier: MIT
# What the tests of the real program know of the calendar's dialog: its texts, place and layout.
"""The calendar's dialog as the tests of the real program see it.

Places are at scale 1 on a 1024 x 768 screen at 96 dpi, as (left, top, width, height) in the
dialog's window coordinates unless said otherwise; scaled() takes one to another scale. The
tests open the calendar on OPENING_DAY, whatever day they run on.
"""

import datetime

from xharness import fixed_date

# The dialog's caption, and the program's name, which its message box and taskbar entry show.
CAPTION = "霁岑袖珍万年历共享版(beta2)"
APPLICATION_TITLE = "霁岑袖珍万年历"

# The program's today (the environment that fixes its clock): the steps of the tests stay well
# inside the supported years, and every day has its lunar caption.
OPENING_DAY = datetime.date(2024, 5, 15)
TODAY = fixed_date(f"{OPENING_DAY.isoformat()} 10:00:00")

SCREEN = (1024, 768)
# The drop-down, in root coordinates: its right edge lines up with the hidden anchor's (last
# column 513) and its top overlaps the anchor's last row (163).
WINDOW = (256, 163, 258, 179)
SIZE = WINDOW[2:]
ANCHOR_RIGHT = 514
ANCHOR_LAST_ROW = 163

TITLE_LABEL = (42, 4, 177, 14)
# Where the title may draw: the top panel inside its bevels, between the month buttons.
TITLE_AREA = (34, 2, 190, 18)
NEXT_MONTH_BUTTON = (224, 3, 16, 16)
OK_BUTTON = (0, 158, 130, 21)
CANCEL_BUTTON = (129, 158, 129, 21)
# The grid's first cell (inside the grid's one-pixel border), a cell's size, and the pitch from
# cell to cell (a cell and its line); row 0 holds the weekday names.
GRID_ORIGIN = (3, 25)
CELL_SIZE = (35, 17)
CELL_PITCH = (36, 18)
GRID_SIZE = 7
GRID = (*GRID_ORIGIN, GRID_SIZE * CELL_PITCH[0], GRID_SIZE * CELL_PITCH[1])
# The centre of the day cell in column 3 of row 3: Thursday 16 May 2024, Thursday 13 June 2024.
DAY_CELL = (129, 88)

# Text against its background: a luminance difference no antialiasing fringe reaches.
INK_CONTRAST = 90


def centre(rect):
    left, top, width, height = rect
    return (left + width // 2, top + height // 2)


def scaled(rect, scale):
    return tuple(round(scale * v) for v in rect)


def luminance(colour):
    r, g, b = colour
    return (299 * r + 587 * g + 114 * b) / 1000


def is_title_blue(colour):
    """Whether a pixel is of the title's bold blue."""
    r, g, b = colour
    return b >= 200 and r <= 100 and g <= 100
