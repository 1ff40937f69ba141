// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// DoubleClick: telling a double-click by the desktop's time and distance.
#pragma once

#include <QPointF>
#include <Qt>

class QMouseEvent;

// The most the two presses of a double-click may lie apart, in device-independent pixels
// across or down: the desktop's, once set, else Qt's.
int DoubleClickDistance();
void SetDoubleClickDistance(int distance);

// Qt tells double-clicks by its platform theme's distance, which a program cannot change. A
// control that follows the desktop's distance hands every press of a button here, whether Qt
// delivers it as a press or, in place of the second press of its double-click, as a
// double-click. A press ends a double-click when it comes after a press of the same button on
// the control, within Qt's double-click interval (QStyleHints, which the desktop's time sets)
// and within DoubleClickDistance of it. Qt's double-click counts unless that press is known and
// lay too far: its own first press may have gone elsewhere. The press after a double-click
// starts anew.
class DoubleClick {
public:
    // Whether this press ends a double-click.
    bool Press(const QMouseEvent& event);

private:
    bool m_pending = false; // a press that may start a double-click
    Qt::MouseButton m_button = Qt::NoButton;
    quint64 m_time = 0;
    QPointF m_position; // global
};
