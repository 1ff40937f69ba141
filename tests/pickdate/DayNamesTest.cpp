// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The names of a day: its solar term, its festivals, and both after a text.
#include "pickdate/DayNames.h"
#include "tests/lunar/LunarReference.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>

namespace {

TEST(SolarTermName, NamesEveryTermOfTheReference) {
    const auto terms = LoadReferenceTerms();
    ASSERT_EQ(terms.size(), 4'824u);
    int wrong = 0;
    for (const ReferenceTerm& term : terms) {
        const std::string name =
            SolarTermName(static_cast<int>(term.Date.year()),
                          static_cast<int>(static_cast<unsigned>(term.Date.month())),
                          static_cast<int>(static_cast<unsigned>(term.Date.day())));
        if (name != term.Name && ++wrong <= 20) {
            ADD_FAILURE() << IsoDate(term.Date) << ": expected " << term.Name << ", got " << name;
        }
    }
    EXPECT_EQ(wrong, 0);
}

struct NamesCase {
    int Year, Month, Day;
    const char* Festivals;
    const char* Term;
    friend void PrintTo(const NamesCase& c, std::ostream* os) {
        *os << c.Year << '-' << c.Month << '-' << c.Day;
    }
};

class NamesOf : public testing::TestWithParam<NamesCase> {};

TEST_P(NamesOf, Date) {
    const NamesCase& c = GetParam();
    EXPECT_EQ(FestivalNames(c.Year, c.Month, c.Day), c.Festivals);
    EXPECT_EQ(SolarTermName(c.Year, c.Month, c.Day), c.Term);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, NamesOf,
    testing::Values(
        NamesCase{2024, 2, 10, "春节", ""}, NamesCase{2023, 2, 5, "元宵节", ""},
        NamesCase{2009, 5, 28, "端午节", ""},
        NamesCase{2009, 6, 27, "", ""}, // 闰五月初五: festivals fall in regular months only
        NamesCase{2020, 6, 25, "端午节", ""}, // the regular fifth month after a leap fourth
        NamesCase{2006, 7, 31, "七夕节", ""}, NamesCase{2006, 9, 7, "", ""}, // 闰七月十五
        NamesCase{2024, 8, 18, "中元节", ""}, NamesCase{2024, 9, 17, "中秋节", ""},
        NamesCase{2024, 10, 11, "重阳节", ""}, NamesCase{2025, 1, 7, "腊八节", ""},
        // 除夕 on a 三十 and on a 廿九.
        NamesCase{2024, 2, 9, "除夕", ""}, NamesCase{2025, 1, 28, "除夕", ""},
        NamesCase{2025, 1, 27, "", ""},
        // Two festivals on one day, and a festival with a term.
        NamesCase{2020, 10, 1, "中秋节、国庆节", ""}, NamesCase{2012, 1, 1, "腊八节、元旦", ""},
        NamesCase{2033, 10, 1, "重阳节、国庆节", ""}, NamesCase{2019, 2, 4, "除夕", "立春"},
        NamesCase{2034, 2, 18, "除夕", "雨水"}, NamesCase{1901, 2, 19, "春节", "雨水"},
        // The Gregorian festivals from the years they were first kept.
        NamesCase{1911, 1, 1, "", ""}, NamesCase{1912, 1, 1, "元旦", ""},
        NamesCase{1949, 5, 1, "", ""}, NamesCase{1950, 5, 1, "劳动节", ""},
        NamesCase{1949, 10, 1, "", ""}, NamesCase{1950, 10, 1, "国庆节", ""},
        NamesCase{2034, 1, 1, "元旦", ""}, // in 2033's leap eleventh month
        NamesCase{2024, 5, 1, "劳动节", ""}, NamesCase{2024, 5, 5, "", "立夏"},
        NamesCase{2024, 5, 20, "", "小满"}, NamesCase{2024, 5, 15, "", ""},
        // The terms cover whole Gregorian years, the festivals the lunar dates.
        NamesCase{1900, 1, 6, "", "小寒"}, NamesCase{1900, 1, 31, "春节", ""},
        NamesCase{2100, 12, 22, "", "冬至"}, NamesCase{2100, 12, 31, "", ""},
        NamesCase{2101, 1, 1, "", ""}, NamesCase{1899, 12, 22, "", ""},
        NamesCase{2024, 2, 30, "", ""}, NamesCase{INT_MIN, 1, 1, "", ""},
        NamesCase{2024, INT_MAX, 1, "", ""}),
    [](const testing::TestParamInfo<NamesCase>& info) { return DateName(info.param); });

// Each lunar festival, 除夕 included, once in every lunar year of the table, and each
// Gregorian festival once a year from its first year: none doubled in a leap month, none lost
// to a short twelfth month.
TEST(FestivalNames, ComeOnceAYear) {
    using namespace std::chrono;
    const std::set<std::string> LunarFestivals{"春节",   "元宵节", "端午节", "七夕节", "中元节",
                                               "中秋节", "重阳节", "腊八节", "除夕"};
    std::map<std::pair<int, std::string>, int> lunarCount;
    std::map<std::pair<int, std::string>, int> gregorianCount;
    for (const ReferenceDay& day :
         ExpandReferenceDays(LoadReferenceMonths(), year{2100} / 12 / 31)) {
        const int y = static_cast<int>(day.Gregorian.year());
        std::string names =
            FestivalNames(y, static_cast<int>(static_cast<unsigned>(day.Gregorian.month())),
                          static_cast<int>(static_cast<unsigned>(day.Gregorian.day())));
        for (std::size_t start = 0; !names.empty();) {
            const std::size_t end = names.find("、", start);
            const std::string name = names.substr(start, end - start);
            const bool gregorian = name == "元旦" || name == "劳动节" || name == "国庆节";
            ++(gregorian ? gregorianCount[{y, name}] : lunarCount[{day.Lunar.Year, name}]);
            EXPECT_TRUE(gregorian || LunarFestivals.count(name) != 0) << name;
            if (end == std::string::npos) {
                break;
            }
            start = end + std::string("、").size();
        }
    }
    for (int y = 1900; y <= 2100; ++y) {
        for (const std::string& name : LunarFestivals) {
            // The last lunar year's 腊八节 and 除夕 fall in 2101.
            const bool after2100 = y == 2100 && (name == "腊八节" || name == "除夕");
            EXPECT_EQ((lunarCount[{y, name}]), after2100 ? 0 : 1) << y << ' ' << name;
        }
        EXPECT_EQ((gregorianCount[{y, "元旦"}]), y >= 1912 ? 1 : 0) << y;
        EXPECT_EQ((gregorianCount[{y, "劳动节"}]), y >= 1950 ? 1 : 0) << y;
        EXPECT_EQ((gregorianCount[{y, "国庆节"}]), y >= 1950 ? 1 : 0) << y;
    }
}

TEST(WithDayNames, AppendsTheFestivalsAndTheTermAfterASpace) {
    EXPECT_EQ(WithDayNames("农历戊戌年十二月三十", 2019, 2, 4), "农历戊戌年十二月三十 除夕、立春");
    EXPECT_EQ(WithDayNames("text", 2020, 10, 1), "text 中秋节、国庆节");
    EXPECT_EQ(WithDayNames("text", 2024, 5, 5), "text 立夏");
    EXPECT_EQ(WithDayNames("text", 2024, 5, 15), "text");
    EXPECT_EQ(WithDayNames("", 1900, 1, 6), "小寒");
    EXPECT_EQ(WithDayNames("", 2101, 1, 1), "");
}

} // namespace
