// SPDX-License-Identifier: MIT
// Gregorian-to-lunar conversion over the first days of all lunar months of the table.
#include "Lunar.h"

#include <algorithm>
#include <cstdint>

namespace Lunar {
namespace {

constexpr std::array<LunarYear, TableYearCount> DecodeTable() {
    std::array<LunarYear, TableYearCount> table{};
    for (int i = 0; i < TableYearCount; ++i) {
        const auto year = DecodeLunarYearRecord(LunarYearTable[i]);
        if (!year) {
            throw "malformed lunar year record"; // stops compilation
        }
        table[i] = *year;
    }
    return table;
}

constexpr auto DecodedTable = DecodeTable();

constexpr int DayNumber(std::chrono::sys_days day) {
    return static_cast<int>(day.time_since_epoch().count());
}

// One lunar month and the day it starts on, as a day number (std::chrono::sys_days's count).
struct LunarMonthStart {
    std::int32_t FirstDay;
    std::int16_t Year;
    std::int8_t Month; // 1..12, or -L for the leap month that follows regular month L
};

constexpr int MonthCount = [] {
    int count = 0;
    for (const LunarYear& year : DecodedTable) {
        count += year.LeapMonth == NoLeapMonth ? 12 : 13;
    }
    return count;
}();

// Every month of the table in calendar order, and after them the day the last one ends. The
// months of each year must end on the next year's new-year day, or compilation stops.
constexpr std::array<LunarMonthStart, MonthCount + 1> MonthStarts = [] {
    std::array<LunarMonthStart, MonthCount + 1> starts{};
    int index = 0;
    int next = 0;
    for (int y = FirstTableYear; y <= LastTableYear; ++y) {
        const LunarYear& year = DecodedTable[y - FirstTableYear];
        const int newYear = DayNumber(std::chrono::sys_days{std::chrono::year{y} / 1 / 1} +
                                      std::chrono::days{year.NewYearOffset});
        if (y > FirstTableYear && newYear != next) {
            throw "the months of a lunar year do not reach the next new year";
        }
        next = newYear;
        const auto add = [&](int month, int length) {
            starts[index++] = {next, static_cast<std::int16_t>(y), static_cast<std::int8_t>(month)};
            next += length;
        };
        for (int month = 1; month <= 12; ++month) {
            add(month, year.LunarMonthDays[month]);
            if (month == year.LeapMonth) {
                add(-month, year.LeapMonthDays);
            }
        }
    }
    starts[index] = {next, static_cast<std::int16_t>(LastTableYear + 1), 1};
    return starts;
}();

// Lunar months last 29.530589 days on average, and each starts within about a day of that mean:
// counting from the first month start, this finds a date's month or one of its neighbours.
constexpr int MeanMonthThousandths = 29531;

} // namespace

std::optional<LunarYear> LoadLunarYear(int year) {
    if (year < FirstTableYear || year > LastTableYear) {
        return std::nullopt;
    }
    return DecodedTable[year - FirstTableYear];
}

std::optional<LunarDate> SolarToLunar(int year, int month, int day) {
    // The range checks come first: std::chrono keeps only the years of a short.
    if (year < FirstTableYear || year > LastTableYear || month < 1 || month > 12 || day < 1 ||
        day > DaysInGregorianMonth(year, month)) {
        return std::nullopt;
    }
    const std::chrono::sys_days date{std::chrono::year{year} /
                                     std::chrono::month{static_cast<unsigned>(month)} /
                                     std::chrono::day{static_cast<unsigned>(day)}};
    if (date < FirstLunarDay || date > LastLunarDay) {
        return std::nullopt;
    }
    const int dayNumber = DayNumber(date);
    const int sinceFirst = dayNumber - MonthStarts[0].FirstDay;
    int index = std::min(sinceFirst * 1000 / MeanMonthThousandths, MonthCount - 1);
    while (MonthStarts[index].FirstDay > dayNumber) {
        --index;
    }
    while (MonthStarts[index + 1].FirstDay <= dayNumber) {
        ++index;
    }
    const LunarMonthStart& start = MonthStarts[index];
    return LunarDate{start.Year, start.Month, dayNumber - start.FirstDay + 1};
}

} // namespace Lunar
