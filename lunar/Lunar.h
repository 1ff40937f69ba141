// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The Chinese lunar calendar of 1900 to 2100: year records, their decoding and the conversion of
// Gregorian dates to lunar ones.
#pragma once

// The records and their years, FirstTableYear to LastTableYear; include this header for them.
#include "LunarYearTable.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

namespace Lunar {

inline constexpr int NoLeapMonth = 13;

// One lunar year decoded from its record.
struct LunarYear {
    std::array<int, 13> LunarMonthDays{}; // regular months 1..12 (index 0 unused): 29 or 30
    int LeapMonth = NoLeapMonth;          // the leap month follows this regular month; 13 = none
    int LeapMonthDays = 0;                // 0 (no leap month), 29 or 30
    int NewYearOffset = 0;                // lunar new year = day NewYearOffset + 1 of the year
};

// Decodes a record; no value unless it is nine digits with a leap month of 2..12 (or 13 = none)
// and a leap-month size that agrees with it. Only the low twelve bits of the mask count.
constexpr std::optional<LunarYear> DecodeLunarYearRecord(LunarYearRecord record) {
    if (record.size() != 9) {
        return std::nullopt;
    }
    for (char c : record) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    auto digits = [record](std::size_t from, std::size_t count) {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            value = value * 10 + (record[i] - '0');
        }
        return value;
    };
    LunarYear year;
    year.LeapMonth = digits(0, 2);
    int mask = digits(2, 4);
    for (int month = 12; month >= 1; --month) {
        year.LunarMonthDays[month] = (mask % 2 != 0) ? 30 : 29;
        mask /= 2;
    }
    const int leapSize = digits(6, 1);
    year.NewYearOffset = digits(7, 2);
    if (year.LeapMonth < 2 || year.LeapMonth > NoLeapMonth || leapSize > 2 ||
        (leapSize == 0) != (year.LeapMonth == NoLeapMonth)) {
        return std::nullopt;
    }
    year.LeapMonthDays = leapSize == 0 ? 0 : 28 + leapSize;
    return year;
}

// The decoded record of a table year; no value outside FirstTableYear..LastTableYear.
std::optional<LunarYear> LoadLunarYear(int year);

// The Gregorian leap-year rule and month lengths for the whole program, those of std::chrono,
// which counts the years -32767 to 32767.
constexpr bool IsLeapYear(int year) {
    return std::chrono::year{year}.is_leap();
}

// Days of a Gregorian month (1..12) in the given year; 0 for any other month.
constexpr int DaysInGregorianMonth(int year, int month) {
    if (month < 1 || month > 12) {
        return 0;
    }
    const std::chrono::year_month_day_last end{std::chrono::year{year} / month / std::chrono::last};
    return static_cast<int>(static_cast<unsigned>(end.day()));
}

struct LunarDate {
    int Year;
    int Month; // 1..12; -L for the leap month that follows regular month L
    int Day;   // 1..30
};

inline constexpr bool operator==(const LunarDate& a, const LunarDate& b) {
    return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day;
}

// The first and the last day with a lunar date: the lunar new year of the first table year
// (1900-01-31, lunar 1900-1-1) and the last day of the last table year's Gregorian year
// (2100-12-31, lunar 2100-12-1).
inline constexpr std::chrono::sys_days FirstLunarDay =
    std::chrono::sys_days{std::chrono::year{FirstTableYear} / 1 / 1} +
    std::chrono::days{DecodeLunarYearRecord(LunarYearTable.front())->NewYearOffset};
inline constexpr std::chrono::sys_days LastLunarDay{std::chrono::year{LastTableYear} / 12 / 31};

// The tables SolarToLunar reads, built at compile time from the year records (Lunar.cpp).
namespace MonthTables {

// A lunar month and its first day as a day number (the count of std::chrono::sys_days).
struct LunarMonthStart {
    std::int32_t FirstDay;
    std::int16_t Year;
    std::int8_t Month; // 1..12, or -L for the leap month that follows regular month L
};

// A Gregorian month: its first day as a day number, the lunar month in effect on it, and the
// days of the month on which the next two lunar months start (32: not in this month). A lunar
// month lasts 29 or 30 days, so no third one starts within 31 days.
struct GregorianMonthStart {
    std::int32_t FirstDay;
    std::int16_t LunarMonth; // index in LunarMonthStarts; 0 before the first lunar month
    std::array<std::uint8_t, 2> NextLunarMonthDays;
};

inline constexpr int LunarMonthCount = [] {
    int count = 0;
    for (LunarYearRecord record : LunarYearTable) {
        count += DecodeLunarYearRecord(record)->LeapMonth == NoLeapMonth ? 12 : 13;
    }
    return count;
}();

// Every lunar month of the table in calendar order, then the day after the last one.
extern const std::array<LunarMonthStart, LunarMonthCount + 1> LunarMonthStarts;
// Every Gregorian month of the table's years, then 1 January of the year after.
inline constexpr int GregorianMonthCount = TableYearCount * 12;
extern const std::array<GregorianMonthStart, GregorianMonthCount + 1> GregorianMonthStarts;

} // namespace MonthTables

// The lunar date of a Gregorian date from FirstLunarDay to LastLunarDay; no value for an invalid
// date or one outside that range. Inline, so that callers take the result from registers.
inline std::optional<LunarDate> SolarToLunar(int year, int month, int day) {
    using namespace MonthTables;
    // Unsigned, so that no value overflows on its way to an index.
    const unsigned yearIndex = static_cast<unsigned>(year) - FirstTableYear;
    const unsigned monthIndex = static_cast<unsigned>(month) - 1;
    if (yearIndex >= TableYearCount || monthIndex >= 12 || day < 1 || day > 31) {
        return std::nullopt;
    }
    const GregorianMonthStart* gregorian = &GregorianMonthStarts[yearIndex * 12 + monthIndex];
    const int dayNumber = gregorian->FirstDay + day - 1;
    if (dayNumber >= gregorian[1].FirstDay || dayNumber < LunarMonthStarts[0].FirstDay) {
        return std::nullopt; // past the month's end, or before the first lunar new year
    }
    const int index = gregorian->LunarMonth + (day >= gregorian->NextLunarMonthDays[0] ? 1 : 0) +
                      (day >= gregorian->NextLunarMonthDays[1] ? 1 : 0);
    const LunarMonthStart& start = LunarMonthStarts[index];
    return LunarDate{start.Year, start.Month, dayNumber - start.FirstDay + 1};
}

} // namespace Lunar
