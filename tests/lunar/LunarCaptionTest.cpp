// SPDX-License-Identifier: MIT
// Captions of lunar dates: day names, month names on a first day, the leap prefix.
#include "pickdate/LunarCaption.h"
#include "LunarReference.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// These tests hold the caption, month, year and date-text functions to hand-written cases, and the
// captions also to each day of the reference data. A CaptionCase reaches LunarCaptionOf through
// GetParam, and an empty expected string means that the date has no caption. GoogleTest finds
// PrintTo by argument-dependent lookup, so a failing case shows its date rather than raw bytes.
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

// DateName builds each test's name from the date alone, so a date may appear only once here. The
// cases can be worked out from the year's records: in 2020 the new year is 24 days after 1 January
// and months 1 to 4 have 119 days, so the leap month starts on day 144 of the year, 23 May.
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

TEST(LunarCaption, NamesEveryDayOfTheReference) {
    using namespace std::chrono;
    int wrong = 0;
    // The end date is inclusive and cuts off a lunar month that runs past 2100. The returned days
    // hold their own copies, so the temporary list of months may be gone before the loop starts.
    for (const ReferenceDay& day :
         ExpandReferenceDays(LoadReferenceMonths(), year{2100} / 12 / 31)) {
        const int y = static_cast<int>(day.Gregorian.year());
        const int m = static_cast<int>(static_cast<unsigned>(day.Gregorian.month()));
        const int d = static_cast<int>(static_cast<unsigned>(day.Gregorian.day()));
        // A leap month is negative in the reference, and LunarMonthName turns that into the
        // prefix. Other days index the name array by the day itself, without subtracting one.
        const std::string expected = day.Lunar.Day == 1 ? LunarMonthName(day.Lunar.Month)
                                                        : std::string(LunarDayNames[day.Lunar.Day]);
        // The count rises only on a mismatch, and every mismatch counts, but just the first 20 are
        // printed.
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
    // Year 4 starts a cycle, so the stem follows from (year - 4) mod 10 and the branch and animal
    // from it mod 12: 2024 gives 0 and 4, 甲 and 辰. Years before 4 need a remainder that is not
    // negative, and for INT_MIN the subtraction itself would not fit in an int.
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
    // Unlike LunarCaption, this keeps the day name on a first day.
    EXPECT_EQ(LunarMonthDayName(-4, 1), "闰四月初一");
    EXPECT_EQ(LunarMonthDayName(12, 30), "十二月三十");
    EXPECT_EQ(LunarMonthDayName(13, 1), "");
    EXPECT_EQ(LunarMonthDayName(1, 0), "");
    EXPECT_EQ(LunarMonthDayName(1, 31), "");
}

TEST(LunarDateText, NamesTheLunarYearOfTheDateNotItsGregorianYear) {
    struct TextCase {
        int Year, Month, Day;
        const char* Text;
        const char* WithZodiac;
    };
    // The case of 31 December 2100 follows from that year's record: its new year is 39 days after
    // 1 January and its first eleven months have 325 days, so month 12 starts 364 days in, on the
    // last day of the year.
    for (const TextCase& c : {
             TextCase{2024, 5, 15, "农历甲辰年四月初八", "农历甲辰年（龙年）四月初八"},
             // Before the lunar new year of 2024 (10 February) the year is still 癸卯.
             TextCase{2024, 2, 9, "农历癸卯年十二月三十", "农历癸卯年（兔年）十二月三十"},
             TextCase{2024, 2, 10, "农历甲辰年正月初一", "农历甲辰年（龙年）正月初一"},
             TextCase{2020, 5, 23, "农历庚子年闰四月初一", "农历庚子年（鼠年）闰四月初一"},
             // 1 January 2034 lies in the leap month of the lunar year 2033.
             TextCase{2034, 1, 1, "农历癸丑年闰十一月十一", "农历癸丑年（牛年）闰十一月十一"},
             TextCase{1900, 1, 31, "农历庚子年正月初一", "农历庚子年（鼠年）正月初一"},
             TextCase{1901, 1, 1, "农历庚子年十一月十一", "农历庚子年（鼠年）十一月十一"},
             TextCase{2100, 12, 31, "农历庚申年十二月初一", "农历庚申年（猴年）十二月初一"},
             TextCase{2101, 1, 1, "", ""},
             TextCase{1900, 1, 30, "", ""},
         }) {
        EXPECT_EQ(LunarDateText(c.Year, c.Month, c.Day), c.Text) << c.Year << '-' << c.Month;
        EXPECT_EQ(LunarDateWithZodiac(c.Year, c.Month, c.Day), c.WithZodiac) << c.Year;
    }
}

TEST(LunarMonthName, CoversRegularAndLeapMonthsOnly) {
    EXPECT_EQ(LunarMonthName(1), "正月");
    EXPECT_EQ(LunarMonthName(11), "十一月");
    EXPECT_EQ(LunarMonthName(12), "十二月");
    EXPECT_EQ(LunarMonthName(-10), "闰十月");
    EXPECT_EQ(LunarMonthName(0), "");
    EXPECT_EQ(LunarMonthName(13), "");
    // Negating INT_MIN overflows, so the sign cannot be dropped before the range is checked.
    EXPECT_EQ(LunarMonthName(INT_MIN), "");
}

} // namespace
