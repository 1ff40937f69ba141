// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The five texts of a date side by side: each names the same day, in its own format.
#include "CalendarTestSupport.h"

#include "pickdate/DateTexts.h"

#include <gtest/gtest.h>

namespace {

struct DateTextsCase {
    const char* Name;
    TDateTime Date;
    const char* Cell;
    const char* Hint;
    const char* Copy;
    const char* Spoken;
    const char* Title;
};

void PrintTo(const DateTextsCase& c, std::ostream* os) {
    *os << c.Name;
}

class DateTexts : public testing::TestWithParam<DateTextsCase> {};

TEST_P(DateTexts, NameTheDayInTheirOwnFormats) {
    const DateTextsCase& c = GetParam();
    EXPECT_EQ(DayCellText(c.Date), QString::fromUtf8(c.Cell));
    EXPECT_EQ(DayHint(c.Date), QString::fromUtf8(c.Hint));
    EXPECT_EQ(CopyText(c.Date), QString::fromUtf8(c.Copy));
    EXPECT_EQ(SpokenDate(c.Date), QString::fromUtf8(c.Spoken));
    EXPECT_EQ(MonthTitle(c.Date), QString::fromUtf8(c.Title));
}

INSTANTIATE_TEST_SUITE_P(
    Days, DateTexts,
    testing::Values(
        DateTextsCase{"APlainDay", Date(2024, 5, 15), "15初八", "农历甲辰年（龙年）四月初八",
                      "2024-05-15 农历甲辰年四月初八", "2024年5月15日 星期三 农历四月初八",
                      "2024年05月"},
        // A leap month's first day shows the month's name in its cell.
        DateTextsCase{"ALeapMonthBegins", Date(2020, 5, 23), "23闰四月",
                      "农历庚子年（鼠年）闰四月初一", "2020-05-23 农历庚子年闰四月初一",
                      "2020年5月23日 星期六 农历闰四月初一", "2020年05月"},
        // Festivals and solar terms follow the lunar date, but never stand in a cell.
        DateTextsCase{"NewYearsEveAndATerm", Date(2019, 2, 4), "4三十",
                      "农历戊戌年（狗年）十二月三十 除夕、立春",
                      "2019-02-04 农历戊戌年十二月三十 除夕、立春",
                      "2019年2月4日 星期一 农历十二月三十 除夕、立春", "2019年02月"},
        // The lunar year, not the Gregorian one: before the lunar new year of 2024 (10 February)
        // the year is still 癸卯.
        DateTextsCase{"TheLastDayOfALunarYear", Date(2024, 2, 9), "9三十",
                      "农历癸卯年（兔年）十二月三十 除夕", "2024-02-09 农历癸卯年十二月三十 除夕",
                      "2024年2月9日 星期五 农历十二月三十 除夕", "2024年02月"},
        DateTextsCase{"TheFirstDayOfALunarYear", Date(2024, 2, 10), "10正月",
                      "农历甲辰年（龙年）正月初一 春节", "2024-02-10 农历甲辰年正月初一 春节",
                      "2024年2月10日 星期六 农历正月初一 春节", "2024年02月"},
        // 1 January 2034 lies in the leap eleventh month of the lunar year 2033.
        DateTextsCase{"ALeapMonthAcrossTheGregorianYear", Date(2034, 1, 1), "1十一",
                      "农历癸丑年（牛年）闰十一月十一 元旦",
                      "2034-01-01 农历癸丑年闰十一月十一 元旦",
                      "2034年1月1日 星期日 农历闰十一月十一 元旦", "2034年01月"},
        // The first and the last day with a lunar date, and the first Gregorian new year's day
        // of the table, before 元旦 was kept.
        DateTextsCase{"TheFirstLunarDay", Date(1900, 1, 31), "31正月",
                      "农历庚子年（鼠年）正月初一 春节", "1900-01-31 农历庚子年正月初一 春节",
                      "1900年1月31日 星期三 农历正月初一 春节", "1900年01月"},
        DateTextsCase{"TheFirstGregorianNewYear", Date(1901, 1, 1), "1十一",
                      "农历庚子年（鼠年）十一月十一", "1901-01-01 农历庚子年十一月十一",
                      "1901年1月1日 星期二 农历十一月十一", "1901年01月"},
        DateTextsCase{"TheLastLunarDay", Date(2100, 12, 31), "31十二月",
                      "农历庚申年（猴年）十二月初一", "2100-12-31 农历庚申年十二月初一",
                      "2100年12月31日 星期五 农历十二月初一", "2100年12月"},
        DateTextsCase{"BeforeTheFirstLunarDay", Date(1900, 1, 30), "30", "", "1900-01-30",
                      "1900年1月30日 星期二", "1900年01月"},
        // Before the first lunar new year of the table: no lunar date, the term all the same.
        DateTextsCase{"ATermBeforeTheTable", Date(1900, 1, 6), "6", "小寒", "1900-01-06 小寒",
                      "1900年1月6日 星期六 小寒", "1900年01月"},
        DateTextsCase{"PastTheTable", Date(2101, 1, 1), "1", "", "2101-01-01",
                      "2101年1月1日 星期六", "2101年01月"},
        // Years of fewer digits keep their four places where the format pads them.
        DateTextsCase{"AnEarlyYear", Date(987, 3, 9), "9", "", "0987-03-09", "987年3月9日 星期五",
                      "0987年03月"}),
    [](const testing::TestParamInfo<DateTextsCase>& info) { return std::string(info.param.Name); });

} // namespace
