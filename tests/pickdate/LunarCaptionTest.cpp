// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Captions of lunar dates: day names, month names on a first day, the leap prefix; the names of
// lunar years and their animals.
#include "pickdate/LunarCaption.h"
#include "tests/lunar/LunarReference.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Checks the lunar captions and names in two ways: against chosen dates and arguments, and against
// each day of a reference table. A caption is the day's name, except on the first day of a lunar
// month, where the month's name takes its place, with 闰 before it in a leap month. Dates outside
// the table or the calendar give an empty caption. The walk through the reference builds its
// expected text from the two name arrays here, not from the functions under test.
struct CaptionCase {
    int Year, Month, Day;
    const char* Caption;
    friend void PrintTo(const CaptionCase& c, std::ostream* os) {
        *os << c.Year << '-' << c.Month << '-' << c.Day;
    }
};

class LunarCaptionOf : public testing::TestWithParam<CaptionCase> {};

TEST_P(LunarCaptionOf, Date) {
    const CaptionCase& c = GetParam();
    EXPECT_EQ(LunarCaption(c.Year, c.Month, c.Day), c.Caption);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, LunarCaptionOf,
    testing::Values(CaptionCase{2020, 1, 25, "正月"},   // lunar new year
                    CaptionCase{2020, 5, 23, "闰四月"}, // first day of a leap month
                    CaptionCase{2020, 5, 24, "初二"}, CaptionCase{2020, 10, 1, "十五"},
                    CaptionCase{2020, 1, 24, "三十"}, // a 30-day twelfth month
                    CaptionCase{2020, 12, 21, "初七"}, CaptionCase{2024, 5, 15, "初八"},
                    CaptionCase{2024, 12, 1, "十一月"}, // three-character month names
                    CaptionCase{2024, 12, 31, "十二月"},
                    // The widest caption, and a day of that leap month in the next year.
                    CaptionCase{2033, 12, 22, "闰十一月"}, CaptionCase{2034, 1, 1, "十一"},
                    // The ends of the table, and the days beyond them.
                    CaptionCase{1900, 1, 31, "正月"}, CaptionCase{2100, 12, 31, "十二月"},
                    CaptionCase{1900, 1, 30, ""}, CaptionCase{2101, 1, 1, ""},
                    CaptionCase{2023, 2, 29, ""}, CaptionCase{INT_MIN, 1, 1, ""}),
    [](const testing::TestParamInfo<CaptionCase>& info) { return DateName(info.param); });

// The names of the lunar days 1 to 30 and of the months 1 to 12.
constexpr std::array<std::string_view, 30> DayNames{
    "初一", "初二", "初三", "初四", "初五", "初六", "初七", "初八", "初九", "初十",
    "十一", "十二", "十三", "十四", "十五", "十六", "十七", "十八", "十九", "二十",
    "廿一", "廿二", "廿三", "廿四", "廿五", "廿六", "廿七", "廿八", "廿九", "三十",
};
constexpr std::array<std::string_view, 12> MonthNames{
    "正月", "二月", "三月", "四月", "五月",   "六月",
    "七月", "八月", "九月", "十月", "十一月", "十二月",
};

TEST(LunarCaption, NamesEveryDayOfTheReference) {
    using namespace std::chrono;
    int wrong = 0;
    for (const ReferenceDay& day :
         ExpandReferenceDays(LoadReferenceMonths(), year{2100} / 12 / 31)) {
        const int y = static_cast<int>(day.Gregorian.year());
        // A chrono month or day converts explicitly to unsigned, not to int, hence the two casts;
        // a year converts to int directly.
        const int m = static_cast<int>(static_cast<unsigned>(day.Gregorian.month()));
        const int d = static_cast<int>(static_cast<unsigned>(day.Gregorian.day()));
        const int month = day.Lunar.Month;
        // A leap month has a negative number: month -4, day 1 gives 闰 and MonthNames[3], so 闰四月,
        // while day 23 of any month gives DayNames[22], 廿三.
        const std::string expected =
            day.Lunar.Day == 1
                ? (month < 0 ? "闰" : "") + std::string(MonthNames[std::abs(month) - 1])
                : std::string(DayNames[day.Lunar.Day - 1]);
        // Only a mismatch reaches the increment, so wrong counts them all while the messages stop
        // after twenty.
        if (LunarCaption(y, m, d) != expected && ++wrong <= 20) {
            ADD_FAILURE() << y << '-' << m << '-' << d << ": expected " << expected;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(LunarYearName, FollowsTheSexagenaryCycle) {
    struct YearCase {
        int Year;
        const char* Name;
        const char* Animal;
    };
    // The cycle of 60 starts with 甲子 in the year 4. For 2024, 2024 - 4 = 2020 leaves 0 by 10, 甲,
    // and 4 by 12, 辰 with 龙. Earlier years need a remainder that is not negative: -56 - 4 = -60
    // leaves 0, 甲子 again. At INT_MIN the subtraction itself would overflow an int.
    for (const YearCase& c :
         {YearCase{1984, "甲子", "鼠"}, YearCase{1985, "乙丑", "牛"}, YearCase{1911, "辛亥", "猪"},
          YearCase{1900, "庚子", "鼠"}, YearCase{2024, "甲辰", "龙"}, YearCase{2100, "庚申", "猴"},
          YearCase{1983, "癸亥", "猪"}, YearCase{2043, "癸亥", "猪"}, YearCase{2044, "甲子", "鼠"},
          YearCase{4, "甲子", "鼠"}, YearCase{-56, "甲子", "鼠"}, YearCase{INT_MIN, "壬子", "鼠"},
          YearCase{INT_MAX, "丁卯", "兔"}}) {
        EXPECT_EQ(LunarYearName(c.Year), c.Name) << c.Year;
        EXPECT_EQ(LunarZodiacName(c.Year), c.Animal) << c.Year;
    }
}

TEST(LunarMonthDayName, JoinsTheMonthAndTheDay) {
    EXPECT_EQ(LunarMonthDayName(4, 8), "四月初八");
    EXPECT_EQ(LunarMonthDayName(-4, 1), "闰四月初一");
    EXPECT_EQ(LunarMonthDayName(12, 30), "十二月三十");
    // A month or a day out of range empties the whole text, not just its own half.
    EXPECT_EQ(LunarMonthDayName(13, 1), "");
    EXPECT_EQ(LunarMonthDayName(1, 0), "");
    EXPECT_EQ(LunarMonthDayName(1, 31), "");
}

TEST(LunarMonthName, CoversRegularAndLeapMonthsOnly) {
    EXPECT_EQ(LunarMonthName(1), "正月");
    EXPECT_EQ(LunarMonthName(11), "十一月");
    EXPECT_EQ(LunarMonthName(12), "十二月");
    EXPECT_EQ(LunarMonthName(-10), "闰十月");
    EXPECT_EQ(LunarMonthName(0), "");
    EXPECT_EQ(LunarMonthName(13), "");
    // INT_MIN has no positive counterpart in an int, so negating it to find the month would
    // overflow; the name must still come out empty.
    EXPECT_EQ(LunarMonthName(INT_MIN), "");
}

} // namespace
