// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// TDateTime, a day count from 30 December 1899, and the civil-date helpers around it.
#pragma once

#include <chrono>
#include <optional>

// A date as a count of days, 30 December 1899 being day 0 and the null date. It holds whole
// days: nothing in this program needs the time of day.
class TDateTime {
public:
    constexpr TDateTime() = default;
    constexpr explicit TDateTime(int dayCount)
        : m_dayCount(dayCount) {}

    constexpr int DayCount() const { return m_dayCount; }
    constexpr bool IsNull() const { return m_dayCount == 0; }

    constexpr TDateTime operator+(int days) const { return TDateTime(m_dayCount + days); }
    constexpr TDateTime operator-(int days) const { return TDateTime(m_dayCount - days); }
    constexpr int operator-(TDateTime other) const { return m_dayCount - other.m_dayCount; }
    friend constexpr auto operator<=>(TDateTime, TDateTime) = default;

private:
    int m_dayCount = 0;
};

inline constexpr std::chrono::sys_days DateTimeEpoch =
    std::chrono::year{1899} / std::chrono::December / 30;

// The years a TDateTime is encoded for: those of the proleptic Gregorian calendar of
// std::chrono, far more than any clock or calendar page needs.
inline constexpr int FirstEncodableYear = static_cast<int>(std::chrono::year::min());
inline constexpr int LastEncodableYear = static_cast<int>(std::chrono::year::max());

struct TDateParts {
    int Year;
    int Month; // 1..12
    int Day;   // 1..31
    friend constexpr bool operator==(const TDateParts&, const TDateParts&) = default;
};

// The date of year, month and day; no value if there is no such date.
constexpr std::optional<TDateTime> TryEncodeDate(int year, int month, int day) {
    if (year < FirstEncodableYear || year > LastEncodableYear || month < 1 || month > 12 ||
        day < 1 || day > 31) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{year},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok()) {
        return std::nullopt;
    }
    return TDateTime((std::chrono::sys_days{date} - DateTimeEpoch).count());
}

constexpr TDateParts DecodeDate(TDateTime date) {
    const std::chrono::year_month_day ymd{DateTimeEpoch + std::chrono::days{date.DayCount()}};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

// Weekday of a date, 0 = Sunday to 6 = Saturday.
constexpr int DayOfWeek(TDateTime date) {
    return static_cast<int>(
        std::chrono::weekday{DateTimeEpoch + std::chrono::days{date.DayCount()}}.c_encoding());
}
