// SPDX-License-Identifier: MIT
// Gregorian-to-lunar conversion: known dates, the whole range against the reference, bad input.
#include "LunarReference.h"
#include "lunar/Lunar.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

namespace Lunar {
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LunarDate. The sign of a leap month is kept, so 2020-05-23 prints as 2020/-4/1.
void PrintTo(const LunarDate& date, std::ostream* os) {
    *os << date.Year << '/' << date.Month << '/' << date.Day;
}
} // namespace Lunar

namespace {

struct ConversionCase {
    int Year, Month, Day;
    // A negative month means the leap month that follows the month of that number.
    Lunar::LunarDate Expected;
    // Prints the Gregorian input alone; the failed comparison already shows both lunar dates.
    friend void PrintTo(const ConversionCase& c, std::ostream* os) {
        *os << c.Year << '-' << c.Month << '-' << c.Day;
    }
};

class SolarToLunarKnownDates : public testing::TestWithParam<ConversionCase> {};

TEST_P(SolarToLunarKnownDates, GiveTheirLunarDate) {
    const ConversionCase& c = GetParam();
    const auto lunar = Lunar::SolarToLunar(c.Year, c.Month, c.Day);
    // Stops the case here when there is no value, because the next line dereferences the optional.
    ASSERT_TRUE(lunar.has_value());
    EXPECT_EQ(*lunar, c.Expected);
}

// The last argument names a case from its date alone, and GoogleTest wants unique names, so a date
// may be listed once. The pair around the 2020 new year guards an off-by-one: 25 January lies 24
// days after 1 January, and 24 January is day 24 counted from one, yet it still belongs to lunar
// 2019.
INSTANTIATE_TEST_SUITE_P(
    Dates, SolarToLunarKnownDates,
    testing::Values(
        ConversionCase{2020, 1, 25, {2020, 1, 1}},   // lunar new year
        ConversionCase{2020, 1, 24, {2019, 12, 30}}, // day of year = new-year offset
        ConversionCase{2020, 5, 23, {2020, -4, 1}},  // first day of a leap month
        ConversionCase{2020, 6, 21, {2020, 5, 1}},   // first month after it
        ConversionCase{2020, 10, 1, {2020, 8, 15}},  // mid-autumn
        ConversionCase{2000, 1, 1, {1999, 11, 25}},  // backward walk, two months
        ConversionCase{1900, 1, 31, {1900, 1, 1}},   // first convertible date
        ConversionCase{2100, 12, 31, {2100, 12, 1}}, // last convertible date
        ConversionCase{1901, 1, 1, {1900, 11, 11}},  // a January of the first supported year
        ConversionCase{1984, 11, 23, {1984, -10, 1}}, ConversionCase{1912, 2, 18, {1912, 1, 1}},
        ConversionCase{1913, 1, 1, {1912, 11, 24}}, ConversionCase{2031, 12, 31, {2031, 11, 18}},
        // 2033's leap month follows the eleventh and runs into January 2034.
        ConversionCase{2033, 12, 21, {2033, 11, 30}}, ConversionCase{2033, 12, 22, {2033, -11, 1}},
        ConversionCase{2034, 1, 1, {2033, -11, 11}}, ConversionCase{2034, 1, 19, {2033, -11, 29}},
        ConversionCase{2034, 1, 20, {2033, 12, 1}}, ConversionCase{2034, 2, 18, {2033, 12, 30}},
        ConversionCase{2034, 2, 19, {2034, 1, 1}},
        // Year ends where the first published records did not meet.
        ConversionCase{1915, 12, 31, {1915, 11, 25}}, ConversionCase{1916, 1, 1, {1915, 11, 26}},
        ConversionCase{1930, 12, 31, {1930, 11, 12}}, ConversionCase{1931, 1, 1, {1930, 11, 13}},
        // Corrected records: the 2029 spring and the 2030 new year.
        ConversionCase{2029, 3, 14, {2029, 1, 30}}, ConversionCase{2029, 7, 10, {2029, 5, 29}},
        ConversionCase{2030, 2, 2, {2029, 12, 30}}, ConversionCase{2030, 2, 3, {2030, 1, 1}},
        ConversionCase{2024, 2, 29, {2024, 1, 20}}), // leap day
    [](const testing::TestParamInfo<ConversionCase>& info) { return DateName(info.param); });

TEST(SolarToLunar, AgreesWithTheAstronomicalReferenceOnEveryDay) {
    using namespace std::chrono;
    // The second argument ends the expansion at the last convertible day, which the checks below
    // confirm.
    const auto days = ExpandReferenceDays(LoadReferenceMonths(), year{2100} / 12 / 31);
    // The 201 years from 1900 to 2100 hold 201 * 365 + 49 leap days = 73,414 days; less the 30
    // days before 31 January 1900, that leaves 73,384.
    ASSERT_EQ(days.size(), 73'384u);
    ASSERT_EQ(days.front().Gregorian, year{1900} / 1 / 31);
    ASSERT_EQ(days.back().Gregorian, year{2100} / 12 / 31);
    EXPECT_EQ(sys_days{days.front().Gregorian}, Lunar::FirstLunarDay);
    EXPECT_EQ(sys_days{days.back().Gregorian}, Lunar::LastLunarDay);
    // Subtracting sys_days counts real days across month and year ends. A step of exactly one
    // rules out gaps, duplicates and disorder, which the size and the two ends alone would not.
    for (std::size_t i = 1; i < days.size(); ++i) {
        ASSERT_EQ(sys_days{days[i].Gregorian} - sys_days{days[i - 1].Gregorian},
                  std::chrono::days{1})
            << "gap in the data after " << IsoDate(days[i - 1].Gregorian);
    }

    int wrong = 0;
    for (const ReferenceDay& day : days) {
        const int y = static_cast<int>(day.Gregorian.year());
        // A chrono month converts explicitly to unsigned, hence the two casts.
        const int m = static_cast<int>(static_cast<unsigned>(day.Gregorian.month()));
        const int d = static_cast<int>(static_cast<unsigned>(day.Gregorian.day()));
        const auto lunar = Lunar::SolarToLunar(y, m, d);
        // The empty result is tested first, so the dereference happens only when there is a value.
        if (!lunar || !(*lunar == day.Lunar)) {
            // Details stop after 20 failures while the count goes on, so one shifted month does
            // not flood the log.
            if (++wrong <= 20) {
                ADD_FAILURE() << y << '-' << m << '-' << d << ": expected "
                              << testing::PrintToString(day.Lunar) << ", got "
                              << (lunar ? testing::PrintToString(*lunar) : "no value");
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "days converted wrongly";
}

TEST(SolarToLunar, RefusesInvalidDatesAndDatesOutsideTheTable) {
    struct Input {
        int Year, Month, Day;
    };
    for (const Input& in : {
             // The type is spelled out in each element so that the braces form an initializer list
             // the loop can deduce. The wrapped years must be refused before narrowing: 2020 -
             // 65536 = -63516 would come back as 2020 in sixteen bits.
             Input{2020, 13, 1},
             Input{2020, 0, 1},
             Input{2020, 2, 30},
             Input{2021, 2, 29},
             Input{2020, 4, 31},
             Input{2020, 1, 0},
             Input{2020, 1, 32},
             Input{2020, -1, 1},
             Input{2020, 1, -1},
             Input{-2020, 1, 1},
             Input{1900, 1, 30},
             Input{1900, 1, 1},
             Input{1899, 12, 31},
             Input{2101, 1, 1},
             Input{2101, 1, 28},         // still in the table's last month
             Input{1900 + 65536, 1, 31}, // 1900 in the sixteen bits of a std::chrono::year
             Input{2020 - 65536, 1, 31},
             Input{INT_MIN, INT_MIN, INT_MIN},
             Input{INT_MAX, INT_MAX, INT_MAX},
             Input{2020, INT_MIN, 1},
             Input{2020, 1, INT_MAX},
         }) {
        EXPECT_FALSE(Lunar::SolarToLunar(in.Year, in.Month, in.Day).has_value())
            << in.Year << '-' << in.Month << '-' << in.Day;
    }
}

} // namespace
