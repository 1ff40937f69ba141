// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Two presses as the window system hands them to Qt, at given places and times, and a guard for
// the double-click time and distance a test sets.
#pragma once

#include "platform/DoubleClick.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>
#include <QWidget>
#include <QWindow>

// Sets the double-click time and distance, and puts back what it found.
class ScopedDoubleClickSettings {
public:
    ScopedDoubleClickSettings(int interval, int distance) {
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(interval);
        SetDoubleClickDistance(distance);
    }
    ~ScopedDoubleClickSettings() {
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(m_interval);
        SetDoubleClickDistance(m_distance);
    }
    ScopedDoubleClickSettings(const ScopedDoubleClickSettings&) = delete;
    ScopedDoubleClickSettings& operator=(const ScopedDoubleClickSettings&) = delete;

private:
    const int m_interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    const int m_distance = DoubleClickDistance();
};

// Clicks the left button at first, then after gap milliseconds at second (points of the shown
// widget), through Qt's own input handling: Qt hands the widget the second press as a press or
// as its double-click, by its own distance, as it does with the X server's events.
inline void ClickTwice(QWidget* widget, QPoint first, QPoint second, int gap) {
    QWindow* window = widget->window()->windowHandle();
    const auto send = [&](QPoint at, QEvent::Type type, Qt::MouseButtons buttons, int time) {
        const QPoint local = window->mapFromGlobal(widget->mapToGlobal(at));
        qt_handleMouseEvent(window, local, window->mapToGlobal(local), buttons, Qt::LeftButton,
                            type, Qt::NoModifier, time);
    };
    // After QTest's own events, and far enough from them not to make a double-click with them.
    const int start =
        QTest::lastMouseTimestamp + 10 * QGuiApplication::styleHints()->mouseDoubleClickInterval();
    send(first, QEvent::MouseButtonPress, Qt::LeftButton, start);
    send(first, QEvent::MouseButtonRelease, Qt::NoButton, start + 1);
    send(second, QEvent::MouseButtonPress, Qt::LeftButton, start + gap);
    send(second, QEvent::MouseButtonRelease, Qt::NoButton, start + gap + 1);
    QTest::lastMouseTimestamp =
        start + gap + 10 * QGuiApplication::styleHints()->mouseDoubleClickInterval();
    QCoreApplication::processEvents();
}
