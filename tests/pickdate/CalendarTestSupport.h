// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Shared pieces of the month grid tests: a fixed today, recorded messages, date shorthands, keys
// as a keyboard layout types them.
#pragma once

#include "pickdate/TRxCalendar.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/MessageBox.h"
#include "tests/EncodeDate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

inline TDateTime Date(int year, int month, int day) {
    return EncodeDate(year, month, day);
}

inline void PrintTo(TDateTime date, std::ostream* os) {
    const TDateParts parts = DecodeDate(date);
    *os << parts.Year << '-' << parts.Month << '-' << parts.Day;
}

// Today is Wednesday 15 May 2024 (lunar 四月初八) unless a test says otherwise.
inline constexpr TDateTime FixedToday = EncodeDate(2024, 5, 15);

// The grid with its protected date elements reachable.
class ProbedCalendar : public TRxCalendar {
public:
    using TRxCalendar::GetDateElement;
    using TRxCalendar::SetDateElement;
};

// A calendar made under a fixed today, recording the date at every OnChange.
class CalendarFixture : public testing::Test {
protected:
    ScopedToday today{FixedToday};
    ScopedMessageRecorder messages;
    ProbedCalendar calendar;
    std::vector<TDateTime> notified;

    CalendarFixture() {
        QObject::connect(&calendar, &TRxCalendar::OnChange,
                         [this] { notified.push_back(calendar.CalendarDate()); });
    }

    // Sets a start date and forgets the notification it caused.
    void Start(TDateTime date) {
        calendar.SetCalendarDate(date);
        notified.clear();
    }
};

// A key as a keyboard layout makes it: Qt's key and text, and the key code of the key's place,
// the native scan code on X11 (the US layout has T at 28 and C at 54).
struct LayoutKey {
    const char* Name;
    quint32 Place;
    int Key;
    Qt::KeyboardModifiers Modifiers;
    const char* Text;
};

inline void PrintTo(const LayoutKey& key, std::ostream* os) {
    *os << key.Name;
}

// Presses and lets go of the key in the widget that has the focus.
inline void PressLayoutKey(const LayoutKey& key) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    const QString text = QString::fromUtf8(key.Text);
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key.Key, key.Modifiers, key.Place, 0, 0, text);
        QApplication::sendEvent(focused, &event);
    }
}
