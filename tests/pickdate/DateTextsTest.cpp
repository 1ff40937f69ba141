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
