// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Decoding of lunar year records and the consistency of the built-in table.
#include "LunarReference.h"
#include "lunar/Lunar.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <map>
#include <numeric>
#include <vector>

namespace {

using Months = std::array<int, 12>;

Months RegularMonths(const Lunar::LunarYear& year) {
    Months months{};
    std::copy(year.LunarMonthDays.begin() + 1, year.LunarMonthDays.end(), months.begin());
    return months;
}

struct RecordCase {
    const char* Record;
    Months MonthDays;
    int LeapMonth;
    int LeapMonthDays;
    int NewYearOffset;
    friend void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.Record; }
};

class DecodeRecord : public testing::TestWithParam<RecordCase> {};

TEST_P(DecodeRecord, GivesMonthSizesLeapMonthAndNewYear) {
    const RecordCase& c = GetParam();
    const auto year = Lunar::DecodeLunarYearRecord(c.Record);
    ASSERT_TRUE(year.has_value());
    EXPECT_EQ(RegularMonths(*year), c.MonthDays);
    EXPECT_EQ(year->LeapMonth, c.LeapMonth);
    EXPECT_EQ(year->LeapMonthDays, c.LeapMonthDays);
    EXPECT_EQ(year->NewYearOffset, c.NewYearOffset);
}

INSTANTIATE_TEST_SUITE_P(
    Records, DecodeRecord,
    testing::Values(
        // 2020: leap month after month 4 (29 days), new year on 25 January.
        RecordCase{"041941124", {29, 30, 30, 30, 30, 29, 29, 30, 29, 30, 29, 30}, 4, 29, 24},
        // 1912: no leap month, new year on 18 February.
        RecordCase{"132637048", {30, 29, 30, 29, 29, 30, 29, 29, 30, 30, 29, 30}, 13, 0, 48},
        // The first published 2012 record: mask 5802 has bits above bit 11; only 1706 counts.
        RecordCase{"045802122", {29, 30, 30, 29, 30, 29, 30, 29, 30, 29, 30, 29}, 4, 29, 22},
        // The 2012 record of the table.
        RecordCase{"042986122", {30, 29, 30, 30, 30, 29, 30, 29, 30, 29, 30, 29}, 4, 29, 22},
        // 1984: a leap month after month 10.
        RecordCase{"102855132", {30, 29, 30, 30, 29, 29, 30, 29, 29, 30, 30, 30}, 10, 29, 32},
        // 2033: the latest leap month of the table, after month 11.
        RecordCase{"111199130", {29, 30, 29, 29, 30, 29, 30, 29, 30, 30, 30, 30}, 11, 29, 30},
        // 1900 and 2100: the ends of the table.
        RecordCase{"081213130", {29, 30, 29, 29, 30, 29, 30, 30, 30, 30, 29, 30}, 8, 29, 30},
        RecordCase{"133410039", {30, 30, 29, 30, 29, 30, 29, 30, 29, 29, 30, 29}, 13, 0, 39}),
    [](const testing::TestParamInfo<RecordCase>& info) {
        return std::string("record_") + info.param.Record;
    });

TEST(DecodeRecord, RefusesMalformedRecords) {
    for (const char* record : {
             "",           // empty
             "13263704",   // eight digits
             "1326370480", // ten digits
             "13263704x",  // not a digit
             "01194112 4", // space
             "011941124",  // leap month 01 does not exist
             "141941124",  // leap month 14
             "001941100",  // leap month 00
             "131941124",  // no leap month, yet a leap-month size
             "041941024",  // leap month, yet no size
             "041941324",  // leap-month size 3
         }) {
        EXPECT_FALSE(Lunar::DecodeLunarYearRecord(record).has_value()) << '"' << record << '"';
    }
}

TEST(LunarYearTable, CoversTheYearsItNames) {
    // The table's years are those of the reference, its first month to its last.
    const auto months = LoadReferenceMonths();
    ASSERT_FALSE(months.empty());
    EXPECT_EQ(months.front().LunarYear, Lunar::FirstTableYear);
    EXPECT_EQ(months.back().LunarYear, Lunar::LastTableYear);
    ASSERT_TRUE(Lunar::LoadLunarYear(1900).has_value());
    ASSERT_TRUE(Lunar::LoadLunarYear(2100).has_value());
    EXPECT_FALSE(Lunar::LoadLunarYear(1899).has_value());
    EXPECT_FALSE(Lunar::LoadLunarYear(2101).has_value());
    EXPECT_FALSE(Lunar::LoadLunarYear(std::numeric_limits<int>::min()).has_value());
    EXPECT_FALSE(Lunar::LoadLunarYear(std::numeric_limits<int>::max()).has_value());
    ASSERT_TRUE(Lunar::LoadLunarYear(2020).has_value());
    EXPECT_EQ(Lunar::LoadLunarYear(2020)->LeapMonth, 4);
    EXPECT_EQ(Lunar::LoadLunarYear(1900)->NewYearOffset, 30);
    EXPECT_EQ(Lunar::LoadLunarYear(2100)->NewYearOffset, 39);
}

TEST(LunarYearTable, LeapMonthsFollowMonthsTwoToEleven) {
    std::vector<int> afterMonthEleven;
    for (int y = Lunar::FirstTableYear; y <= Lunar::LastTableYear; ++y) {
        const auto year = Lunar::LoadLunarYear(y);
        ASSERT_TRUE(year.has_value()) << y;
        const bool hasLeap = year->LeapMonth != Lunar::NoLeapMonth;
        if (hasLeap) {
            EXPECT_GE(year->LeapMonth, 2) << y;
            EXPECT_LE(year->LeapMonth, 11) << y;
        }
        if (year->LeapMonth == 11) {
            afterMonthEleven.push_back(y);
        }
        EXPECT_EQ(year->LeapMonthDays != 0, hasLeap) << y;
    }
    EXPECT_EQ(afterMonthEleven, std::vector<int>{2033});
}

// Lunar new year of every table year, as day offsets from the Gregorian 1 January.
std::chrono::sys_days NewYearDay(int y) {
    return std::chrono::sys_days{std::chrono::year{y} / 1 / 1} +
           std::chrono::days{Lunar::LoadLunarYear(y)->NewYearOffset};
}

TEST(LunarYearTable, EachYearsMonthsReachTheNextNewYear) {
    for (int y = Lunar::FirstTableYear; y < Lunar::LastTableYear; ++y) {
        const auto year = Lunar::LoadLunarYear(y);
        const int length =
            std::accumulate(year->LunarMonthDays.begin() + 1, year->LunarMonthDays.end(), 0) +
            year->LeapMonthDays;
        EXPECT_EQ(length, (NewYearDay(y + 1) - NewYearDay(y)).count()) << y;
    }
}

TEST(LunarYearTable, AgreesWithTheAstronomicalReference) {
    // Month by month: the records' month sizes and new-year days against the reference.
    std::map<std::pair<int, int>, const ReferenceMonth*> reference;
    const auto months = LoadReferenceMonths();
    for (const ReferenceMonth& month : months) {
        reference[{month.LunarYear, month.LunarMonth}] = &month;
    }
    for (int y = Lunar::FirstTableYear; y <= Lunar::LastTableYear; ++y) {
        const auto year = Lunar::LoadLunarYear(y);
        const auto first = reference.find({y, 1});
        ASSERT_NE(first, reference.end()) << y;
        EXPECT_EQ(first->second->Start, NewYearDay(y)) << y;
        for (int m = 1; m <= 12; ++m) {
            const auto found = reference.find({y, m});
            ASSERT_NE(found, reference.end()) << y << '-' << m;
            EXPECT_EQ(year->LunarMonthDays[m], found->second->Length) << y << '-' << m;
        }
        const auto leap = reference.find({y, -year->LeapMonth});
        EXPECT_EQ(leap != reference.end(), year->LeapMonth != Lunar::NoLeapMonth) << y;
        if (leap != reference.end()) {
            EXPECT_EQ(year->LeapMonthDays, leap->second->Length) << y;
        }
    }
}

struct GregorianYearCase {
    int Year;
    bool Leap;
    std::array<int, 12> MonthDays;
    friend void PrintTo(const GregorianYearCase& c, std::ostream* os) { *os << c.Year; }
};

class GregorianYear : public testing::TestWithParam<GregorianYearCase> {};

TEST_P(GregorianYear, HasItsLeapDayAndMonthLengths) {
    const GregorianYearCase& c = GetParam();
    EXPECT_EQ(Lunar::IsLeapYear(c.Year), c.Leap);
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(Lunar::DaysInGregorianMonth(c.Year, m), c.MonthDays[m - 1]) << "month " << m;
    }
    EXPECT_EQ(Lunar::DaysInGregorianMonth(c.Year, 0), 0);
    EXPECT_EQ(Lunar::DaysInGregorianMonth(c.Year, 13), 0);
}

constexpr std::array<int, 12> CommonYear{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr std::array<int, 12> LeapYear{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

INSTANTIATE_TEST_SUITE_P(
    Years, GregorianYear,
    testing::Values(GregorianYearCase{1900, false, CommonYear}, // a century, not of 400 years
                    GregorianYearCase{2000, true, LeapYear},    // a century of 400 years
                    GregorianYearCase{2023, false, CommonYear},
                    GregorianYearCase{2024, true, LeapYear},
                    GregorianYearCase{2100, false, CommonYear}),
    [](const testing::TestParamInfo<GregorianYearCase>& info) {
        return "y" + std::to_string(info.param.Year);
    });

} // namespace
