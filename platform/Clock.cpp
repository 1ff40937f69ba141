// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Today's date from Qt's local clock, replaceable by tests.
#include "Clock.h"

#include <utility>

std::optional<TDateTime> TryDateOf(QDate date) {
    if (!date.isValid()) {
        return std::nullopt;
    }
    const int year = date.year() < 0 ? date.year() + 1 : date.year();
    return TryEncodeDate(year, date.month(), date.day());
}

namespace {

TDateTime SystemToday() {
    // A day of the clock is always a date; the null date only keeps this from throwing.
    return TryDateOf(QDate::currentDate()).value_or(TDateTime());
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
