// SPDX-License-Identifier: MIT
// The date dialog as a drop-down: made for the screen, placed under (or above) an anchor control
// and run modally.
#pragma once

#include "TSelectDateDlg.h"
#include "platform/DateTime.h"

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
// the right-aligned dialog would leave the screen on the left.
QPoint PopupPosition(const QRect& anchor, QSize dialog, const QRect& screen);

// Drops the dialog down from the anchor on the given date (the null date: today) and runs it.
// True when the user confirmed a date, which is then in date; false, with date unchanged, when
// the dialog was cancelled.
bool PopupDate(TDateTime& date, QWidget& anchor);
