// SPDX-License-Identifier: MIT
// Today's date from Qt's local clock, replaceable by tests.
#include "Clock.h"

#include <QDate>

#include <utility>

namespace {

// Julian day number of 30 December 1899, day 0 of TDateTime.
constexpr qint64 EpochJulianDay = 2415019;

TDateTime SystemToday() {
    return TDateTime(static_cast<int>(QDate::currentDate().toJulianDay() - EpochJulianDay));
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
