// SPDX-License-Identifier: MIT
// Gregorian-to-lunar conversion: known dates, the whole range against the reference, bad input.
#include "LunarReference.h"
#include "lunar/Lunar.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

namespace Lunar {
void PrintTo(const LunarDate& date, std::ostream* os) {
    *os << date.Year << '/' << date.Month << '/' << date.Day;
}
} // namespace Lunar

namespace {

struct ConversionCase {
    int Year, Month, Day;
    Lunar::LunarDate Expected;
    friend void PrintTo(const ConversionCase& c, std::ostream* os) {
        *os << c.Year << '-' << c.Month << '-' << c.Day;
    }
};

class SolarToLunarKnownDates : public testing::TestWithParam<ConversionCase> {};

TEST_P(SolarToLunarKnownDates, GiveTheirLunarDate) {
    const ConversionCase& c = GetParam();
    const auto lunar = Lunar::SolarToLunar(c.Year, c.Month, c.Day);
    ASSERT_TRUE(lunar.has_value());
    EXPECT_EQ(*lunar, c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, SolarToLunarKnownDates,
    testing::Values(
        ConversionCase{2020, 1, 25, {2020, 1, 1}},    // lunar new year
        ConversionCase{2020, 1, 24, {2019, 12, 30}},  // day of year = new-year offset
        ConversionCase{2020, 5, 23, {2020, -4, 1}},   // first day of a leap month
        ConversionCase{2020, 6, 21, {2020, 5, 1}},    // first month after it
        ConversionCase{2020, 10, 1, {2020, 8, 15}},   // mid-autumn
        ConversionCase{2000, 1, 1, {1999, 11, 25}},   // backward walk, two months
        ConversionCase{1912, 2, 18, {1912, 1, 1}},    // first convertible date
        ConversionCase{2031, 12, 31, {2031, 11, 18}}, // last convertible date
        ConversionCase{1984, 11, 23, {1984, -10, 1}}, // latest leap month
        ConversionCase{1913, 1, 1, {1912, 11, 24}},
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
    const sys_days first = year{1912} / 2 / 18;
    const sys_days last = year{2031} / 12 / 31;
    const auto days = ExpandReferenceDays(LoadReferenceMonths(), last);
    ASSERT_FALSE(days.empty());
    ASSERT_EQ(sys_days{days.front().Gregorian}, first);
    ASSERT_EQ(sys_days{days.back().Gregorian}, last);
    ASSERT_EQ(static_cast<long>(days.size()), (last - first).count() + 1) << "gaps in the data";

    int wrong = 0;
    for (const ReferenceDay& day : days) {
        const int y = static_cast<int>(day.Gregorian.year());
        const int m = static_cast<int>(static_cast<unsigned>(day.Gregorian.month()));
        const int d = static_cast<int>(static_cast<unsigned>(day.Gregorian.day()));
        const auto lunar = Lunar::SolarToLunar(y, m, d);
        if (!lunar || !(*lunar == day.Lunar)) {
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
             Input{1912, 2, 17},
             Input{1912, 1, 1},
             Input{1911, 12, 31},
             Input{2032, 1, 1},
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
