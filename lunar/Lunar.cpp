// SPDX-License-Identifier: MIT
// The decoded year table, and the first days of all its lunar months for the conversion.
#include "Lunar.h"

namespace Lunar {
namespace {

// Turns the year records into lookup tables during compilation, each built from the one before.
// The decoded years give month lengths, LunarMonthStarts lays those months end to end as day
// numbers, and GregorianMonthStarts ties every Gregorian month to the lunar month running on its
// 1st. SolarToLunar then only reads arrays, while LoadLunarYear hands out one decoded year.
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

// Counts from 1970-01-01, so earlier days are negative: 1912-01-01 is -21185.
constexpr int DayNumber(std::chrono::sys_days day) {
    return static_cast<int>(day.time_since_epoch().count());
}

} // namespace

namespace MonthTables {

// The months of each year must end on the next year's new-year day, or compilation stops.
constexpr std::array<LunarMonthStart, LunarMonthCount + 1> LunarMonthStarts = [] {
    std::array<LunarMonthStart, LunarMonthCount + 1> starts{};
    int index = 0;
    int next = 0;
    for (int y = FirstTableYear; y <= LastTableYear; ++y) {
        const LunarYear& year = DecodedTable[y - FirstTableYear];
        const int newYear = DayNumber(std::chrono::sys_days{std::chrono::year{y} / 1 / 1} +
                                      std::chrono::days{year.NewYearOffset});
        // The first year has no predecessor to check. Lunar 1912 starts at offset 48 and lasts 354
        // days; 402 less the 366 days of 1912 is 36, the offset in the 1913 record.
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
    // Closing entry, so that the last real month also has an end; it is not counted in
    // LunarMonthCount.
    starts[index] = {next, static_cast<std::int16_t>(LastTableYear + 1), 1};
    return starts;
}();

// Past the last day of any month.
constexpr std::uint8_t NotThisMonth = 32;

constexpr std::array<GregorianMonthStart, GregorianMonthCount + 1> GregorianMonthStarts = [] {
    std::array<GregorianMonthStart, GregorianMonthCount + 1> months{};
    int lunarMonth = 0;
    // Runs one past the last month because SolarToLunar reads the following entry to find where a
    // month ends, even for the final December.
    for (int i = 0; i <= GregorianMonthCount; ++i) {
        const int first = DayNumber(
            std::chrono::sys_days{std::chrono::year{FirstTableYear + i / 12} /
                                  std::chrono::month{static_cast<unsigned>(i % 12 + 1)} / 1});
        // A lunar month starting on the 1st already counts as current, so the days stored below
        // are 2 or later.
        while (lunarMonth + 1 < LunarMonthCount &&
               LunarMonthStarts[lunarMonth + 1].FirstDay <= first) {
            ++lunarMonth;
        }
        months[i] = {first, static_cast<std::int16_t>(lunarMonth), {NotThisMonth, NotThisMonth}};
        for (int next = 0; next < 2 && lunarMonth + 1 + next <= LunarMonthCount; ++next) {
            // March 1912: the next lunar month starts on the 19th; the one after would be day 48,
            // so its slot stays 32.
            const int day = LunarMonthStarts[lunarMonth + 1 + next].FirstDay - first + 1;
            if (day <= 31) {
                months[i].NextLunarMonthDays[next] = static_cast<std::uint8_t>(day);
            }
        }
    }
    return months;
}();

} // namespace MonthTables

std::optional<LunarYear> LoadLunarYear(int year) {
    if (year < FirstTableYear || year > LastTableYear) {
        return std::nullopt;
    }
    return DecodedTable[year - FirstTableYear];
}

} // namespace Lunar
