// SPDX-License-Identifier: MIT
// The solar-term table: every term of 1900 to 2100 against the reference, and bad input.
#include "lunar/SolarTerms.h"
#include "LunarReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <map>

namespace {

// The terms in the order the table numbers them.
constexpr std::array<std::string_view, 24> TermNames{
    "小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满", "芒种", "夏至",
    "小暑", "大暑", "立秋", "处暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至",
};

// The position in TermNames, 0 to 23, is the number that the table's functions use. An unknown
// name throws, which GoogleTest reports as a failure, instead of passing on 24 as if it were a
// term.
int TermNumber(const std::string& name) {
    const auto found = std::find(TermNames.begin(), TermNames.end(), name);
    if (found == TermNames.end()) {
        throw std::runtime_error("unknown solar term " + name);
    }
    return static_cast<int>(found - TermNames.begin());
}

TEST(SolarTerms, FallOnTheReferenceDayOfEveryTermAndOnNoOtherDay) {
    using namespace std::chrono;
    const auto terms = LoadReferenceTerms();
    // 201 years of 24 terms. Without this check, a reference file with no data lines would let the
    // loop below pass without comparing anything.
    ASSERT_EQ(terms.size(), 4'824u);
    std::map<sys_days, int> termOn;
    int wrong = 0;
    for (const ReferenceTerm& term : terms) {
        const int number = TermNumber(term.Name);
        termOn[sys_days{term.Date}] = number;
        const int y = static_cast<int>(term.Date.year());
        // Each Gregorian month holds two terms, so 立春, number 2, belongs to month 2 and 冬至, number
        // 23, to month 12.
        ASSERT_EQ(static_cast<unsigned>(term.Date.month()), static_cast<unsigned>(number / 2 + 1))
            << IsoDate(term.Date);
        const auto day = Lunar::SolarTermDay(y, number);
        // An empty optional is unequal to any day, so a term the table does not give counts as
        // wrong and is printed as day 0.
        if (day != static_cast<int>(static_cast<unsigned>(term.Date.day())) && ++wrong <= 20) {
            ADD_FAILURE() << term.Name << ' ' << y << ": expected " << IsoDate(term.Date)
                          << ", got day " << day.value_or(0);
        }
    }
    EXPECT_EQ(wrong, 0) << "terms on the wrong day";

    // Lies outside 0 to 23, so that a day without a term compares as a plain int on both sides.
    constexpr int NoTerm = -1;
    // Walking through every day also catches a term reported on a day that has none, which the
    // loop over the terms cannot see.
    for (sys_days day = year{1900} / 1 / 1; day <= sys_days{year{2100} / 12 / 31};
         day += std::chrono::days{1}) {
        const year_month_day date{day};
        const auto found = termOn.find(day);
        const int expected = found == termOn.end() ? NoTerm : found->second;
        const int term = Lunar::SolarTermOn(static_cast<int>(date.year()),
                                            static_cast<int>(static_cast<unsigned>(date.month())),
                                            static_cast<int>(static_cast<unsigned>(date.day())))
                             .value_or(NoTerm);
        if (term != expected && ++wrong <= 20) {
            ADD_FAILURE() << IsoDate(date) << ": expected term " << expected << ", got " << term;
        }
    }
    EXPECT_EQ(wrong, 0) << "days with the wrong term";
}

TEST(SolarTerms, KnowNothingOutsideTheirYearsOrOfInvalidDates) {
    // The pairs lie just outside the years and the term numbers, then at the limits of int.
    for (const auto& [year, term] :
         {std::pair{1899, 23}, std::pair{2101, 0}, std::pair{2000, -1}, std::pair{2000, 24},
          std::pair{INT_MIN, 0}, std::pair{INT_MAX, 0}, std::pair{2000, INT_MIN}}) {
        EXPECT_FALSE(Lunar::SolarTermDay(year, term).has_value()) << year << ' ' << term;
    }
    struct Input {
        int Year, Month, Day;
    };
    // 22 December and 5 January are usual days for 冬至 and 小寒, so there it is the year that must be
    // refused. The others have a month or day that does not exist, or an extreme value.
    for (const Input& in :
         {Input{1899, 12, 22}, Input{2101, 1, 5}, Input{2000, 2, 30}, Input{2000, 13, 5},
          Input{2000, 0, 5}, Input{2000, 1, 0}, Input{INT_MIN, 1, 6}, Input{2000, INT_MAX, 1}}) {
        EXPECT_FALSE(Lunar::SolarTermOn(in.Year, in.Month, in.Day).has_value())
            << in.Year << '-' << in.Month << '-' << in.Day;
    }
}

} // namespace
