// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Today's date from Qt's local clock, replaceable by tests.
#include "Clock.h"

#include <QDate>

#include <utility>

namespace {

TDateTime SystemToday() {
    const QDate today = QDate::currentDate();
    // A day of the clock is always a date; the null date only keeps this from throwing.
    return TryEncodeDate(today.year(), today.month(), today.day()).value_or(TDateTime());
}

std::function<TDateTime()>& TodaySource() {
    static std::function<TDateTime()> source = SystemToday;
    return source;
}

} // namespace

TDateTime Today() {
    return TodaySource()();
}

ScopedToday::ScopedToday(TDateTime today)
    : ScopedToday(std::function<TDateTime()>([today] { return today; })) {}

ScopedToday::ScopedToday(std::function<TDateTime()> source)
    : m_previous(std::exchange(TodaySource(), std::move(source))) {}

ScopedToday::~ScopedToday() {
    TodaySource() = std::move(m_previous);
}
