// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The date dialog as a drop-down: made for the screen, placed under (or above) an anchor control
// and run modally.
#pragma once

#include "TSelectDateDlg.h"
#include "platform/DateTime.h"
#include "platform/WindowFrame.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

class QWidget;

// A new date dialog, with the given caption unless that is empty. The caller owns it.
std::unique_ptr<TSelectDateDlg> CreateDateDialog(const QString& caption);

// Where a dialog of the given outer size drops down from an anchor (both in screen coordinates)
// on a screen: overlapping the anchor's last row, right edges aligned; above the anchor when
// there is no room below, unless there is none above either; and with left edges aligned when
// the right-aligned dialog would leave the screen on the left. In device pixels, a row of the
// anchor is overlap pixels high.
QPoint PopupPosition(const QRect& anchor, QSize dialog, const QRect& screen, int overlap = 1);

// Where a window goes so that all of it lies in the screen's available area: where it is if it
// fits, else moved the least that makes it fit; larger than the area, with its top-left corner
// (and the title bar there) in the area's.
QPoint KeepOnScreen(const QRect& window, const QRect& available);

// Where the dialog's whole window goes by both rules above, and the corner of it by which the
// rules put it there, which the window manager is to keep in place whatever size it gives the
// frame: the top-right one as it drops down; a bottom corner when it opens above the anchor or
// is pushed up from the area's bottom, a left one when its left edge is the anchor's or is pushed
// right from the area's left edge; the top-left corner along an axis it is larger than the area.
FramePlace DropDownPlace(const QRect& anchor, QSize dialog, const QRect& screen,
                         const QRect& available, int overlap = 1);

// Drops the dialog down from the anchor on the given date (the null date: today) and runs it. The
// dialog's whole window, its frame included, is placed by the rules above and kept on the screen.
// True when the user confirmed a date, which is then in date; false, with date unchanged, when
// the dialog was cancelled.
bool PopupDate(TDateTime& date, QWidget& anchor);
