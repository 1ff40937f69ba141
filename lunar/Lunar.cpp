// SPDX-License-Identifier: MIT
// Gregorian-to-lunar conversion over the pre-decoded year table.
#include "Lunar.h"

namespace Lunar {
namespace {

// The months of one lunar year in calendar order (the leap month after its regular month),
// decoded once at compile time so that a conversion only walks them.
struct LunarYearMonths {
    LunarYear Year;
    std::array<int, 13> Number{}; // 1..12, or -L for the leap month
    std::array<int, 13> Length{};
    int Count = 0;
};

constexpr LunarYearMonths MonthsOf(const LunarYear& year) {
    LunarYearMonths months{year};
    for (int month = 1; month <= 12; ++month) {
        months.Number[months.Count] = month;
        months.Length[months.Count] = year.LunarMonthDays[month];
        ++months.Count;
        if (month == year.LeapMonth) {
            months.Number[months.Count] = -month;
            months.Length[months.Count] = year.LeapMonthDays;
            ++months.Count;
        }
    }
    return months;
}

constexpr std::array<LunarYearMonths, TableYearCount> DecodeTable() {
    std::array<LunarYearMonths, TableYearCount> table{};
    for (int i = 0; i < TableYearCount; ++i) {
        const auto year = DecodeLunarYearRecord(LunarYearTable[i]);
        if (!year) {
            throw "malformed lunar year record"; // stops compilation
        }
        table[i] = MonthsOf(*year);
    }
    return table;
}

constexpr auto DecodedTable = DecodeTable();

// Days before the first of each month in a common year (index 1..12).
constexpr std::array<int, 13> DaysBeforeMonth = [] {
    std::array<int, 13> before{};
    for (int month = 2; month <= 12; ++month) {
        before[month] = before[month - 1] + GregorianMonthDays[month - 1];
    }
    return before;
}();

constexpr int DayOfYear(int year, int month, int day) {
    return DaysBeforeMonth[month] + day + (month > 2 && IsLeapYear(year) ? 1 : 0);
}

} // namespace

std::optional<LunarYear> LoadLunarYear(int year) {
    if (year < FirstTableYear || year > LastTableYear) {
        return std::nullopt;
    }
    return DecodedTable[year - FirstTableYear].Year;
}

std::optional<LunarDate> SolarToLunar(int year, int month, int day) {
    if (year < FirstTableYear || year > LastTableYear || month < 1 || month > 12 || day < 1 ||
        day > DaysInGregorianMonth(year, month)) {
        return std::nullopt;
    }
    const int dayOfYear = DayOfYear(year, month, day);
    const LunarYearMonths& thisYear = DecodedTable[year - FirstTableYear];
    int e = dayOfYear - thisYear.Year.NewYearOffset; // 1 on the lunar new year

    if (e <= 0) {
        // Before the lunar new year: walk back through the previous year's regular months.
        // Its leap month never lies this late in the year (none follows month 10).
        if (year == FirstTableYear) {
            return std::nullopt;
        }
        const LunarYear& previous = DecodedTable[year - 1 - FirstTableYear].Year;
        for (int month = 12; month >= 1; --month) {
            e += previous.LunarMonthDays[month];
            if (e > 0) {
                return LunarDate{year - 1, month, e};
            }
        }
        return std::nullopt;
    }

    for (int i = 0; i < thisYear.Count; ++i) {
        if (e <= thisYear.Length[i]) {
            return LunarDate{year, thisYear.Number[i], e};
        }
        e -= thisYear.Length[i];
    }
    return std::nullopt; // the year's months end before 31 December: not so for any record
}

} // namespace Lunar
