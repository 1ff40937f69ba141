// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// TDateTime and its helpers, today's date and the locale's weekday names.
#include "platform/DateTime.h"
#include "platform/Clock.h"
#include "platform/Locale.h"
#include "tests/EncodeDate.h"
#include "tests/ScopedSettings.h"

#include <QDate>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

// One date in three forms that must agree: its calendar parts, its signed count of days from 30
// December 1899, and its weekday from 0 for Sunday to 6 for Saturday.
struct DateCase {
    int Year, Month, Day;
    int DayCount;
    int Weekday;
};

class EncodedDate : public testing::TestWithParam<DateCase> {};

TEST_P(EncodedDate, CountsDaysFromTheEpochAndBack) {
    const DateCase& c = GetParam();
    const TDateTime date = EncodeDate(c.Year, c.Month, c.Day);
    EXPECT_EQ(date.DayCount(), c.DayCount);
    // The extra parentheses are needed: braces don't shield the commas inside them from the macro,
    // which would see too many arguments.
    EXPECT_EQ(DecodeDate(date), (TDateParts{c.Year, c.Month, c.Day}));
    EXPECT_EQ(DayOfWeek(date), c.Weekday);
}

// Day 61 is 2 for 1 January 1900 plus 31 and 28 days; a leap February would give 62. Dates before
// the epoch have negative counts, and their weekday must still wrap into 0 to 6: one day before
// Saturday is 5, not -1.
INSTANTIATE_TEST_SUITE_P(Dates, EncodedDate,
                         testing::Values(DateCase{1899, 12, 30, 0, 6}, // the null date, Saturday
                                         DateCase{1899, 12, 29, -1, 5},
                                         DateCase{1900, 3, 1, 61, 4}, // 1900 is no leap year
                                         DateCase{2000, 2, 29, 36585, 2},
                                         DateCase{2024, 5, 15, 45427, 3},
                                         DateCase{1, 1, 1, -693593, 1},
                                         DateCase{9999, 12, 31, 2958465, 5},
                                         DateCase{0, 3, 1, -693899, 3}));

TEST(EncodeDate, RefusesDatesThatDoNotExist) {
    struct Input {
        int Year, Month, Day;
    };
    // Besides days and months out of range, this takes years too far out on both sides. INT_MIN in
    // every part would overflow a day count worked out before the range is checked.
    for (const Input& in : {Input{2023, 2, 29}, Input{2024, 4, 31}, Input{2024, 13, 1},
                            Input{2024, 0, 1}, Input{2024, 1, 0}, Input{-32768, 1, 1},
                            Input{32768, 1, 1}, Input{INT_MIN, INT_MIN, INT_MIN}}) {
        EXPECT_FALSE(TryEncodeDate(in.Year, in.Month, in.Day).has_value()) << in.Year;
        EXPECT_THROW(EncodeDate(in.Year, in.Month, in.Day), EConvertError) << in.Year;
    }
}

TEST(Today, IsTheLocalDateUnlessATestFixesIt) {
    const QDate local = QDate::currentDate();
    const TDateTime today = Today();
    const TDateParts parts = DecodeDate(today);
    // The date may turn over between the two readings.
    EXPECT_LE(std::abs(QDate(parts.Year, parts.Month, parts.Day).daysTo(local)), 1);
    {
        // The fixed date lasts as long as its object. A nested one takes over and, at the end of
        // its block, gives back the outer date rather than the clock's.
        const ScopedToday fixed(EncodeDate(2024, 5, 15));
        EXPECT_EQ(Today(), EncodeDate(2024, 5, 15));
        {
            const ScopedToday inner(EncodeDate(1970, 1, 1));
            EXPECT_EQ(Today(), EncodeDate(1970, 1, 1));
        }
        EXPECT_EQ(Today(), EncodeDate(2024, 5, 15));
    }
    // With both objects gone the clock is read again; a difference of one day allows for midnight
    // passing during the test.
    EXPECT_LE(std::abs(Today() - today), 1);
}

// The clock's days before year 1 as Qt gives them, without a year 0, and as the calendar
// counts them.
TEST(ClockDate, TakesQtsYearsBeforeOneAcrossYearZero) {
    struct YearZeroCase {
        QDate Clock;
        int Year, Month, Day;
    };
    // Qt's year -1 is the calendar's year 0, so each negative year moves up by one: -5 becomes -4,
    // a leap year, which is why 29 February exists there. Years from 1 on stay as they are.
    for (const YearZeroCase& c :
         {YearZeroCase{QDate(-1, 2, 29), 0, 2, 29}, // a leap day
          YearZeroCase{QDate(-1, 3, 1), 0, 3, 1}, YearZeroCase{QDate(-1, 12, 31), 0, 12, 31},
          YearZeroCase{QDate(-2, 1, 1), -1, 1, 1}, YearZeroCase{QDate(-5, 2, 29), -4, 2, 29},
          YearZeroCase{QDate(1, 1, 1), 1, 1, 1}}) {
        EXPECT_EQ(TryDateOf(c.Clock), TryEncodeDate(c.Year, c.Month, c.Day))
            << c.Clock.toString(Qt::ISODate).toStdString();
    }
    // Day by day across year 0, each date is the day count Qt's Julian days give it.
    const qint64 epoch = QDate(1899, 12, 30).toJulianDay();
    // addDays() steps from 31 December of year -1 straight to 1 January of year 1, so the counts
    // must run on without a gap. The assertions end the test at the first wrong day instead of
    // reporting thousands.
    for (QDate day(-12, 1, 1); day <= QDate(12, 12, 31); day = day.addDays(1)) {
        const auto date = TryDateOf(day);
        ASSERT_TRUE(date.has_value()) << day.toString(Qt::ISODate).toStdString();
        ASSERT_EQ(date->DayCount(), day.toJulianDay() - epoch)
            << day.toString(Qt::ISODate).toStdString();
    }
    // A default TDateTime is day 0, the epoch itself, and so differs from having no date.
    EXPECT_EQ(TryDateOf(QDate(1899, 12, 30)), TDateTime());
    EXPECT_EQ(TryDateOf(QDate(2024, 5, 15)), EncodeDate(2024, 5, 15));
    // Days TDateTime cannot hold, and no date at all.
    EXPECT_EQ(TryDateOf(QDate(LastEncodableYear + 1, 1, 1)), std::nullopt);
    // Qt's year FirstEncodableYear - 2 is the calendar's FirstEncodableYear - 1, so this is the
    // very last day before the range.
    EXPECT_EQ(TryDateOf(QDate(FirstEncodableYear - 2, 12, 31)), std::nullopt);
    EXPECT_EQ(TryDateOf(QDate()), std::nullopt);
}

TEST(ShortDayName, ComesFromTheDefaultLocale) {
    {
        // The block ends the Chinese locale before the English one is set, so the two never
        // overlap.
        const ScopedDefaultLocale chinese(QLocale(QLocale::Chinese, QLocale::China));
        EXPECT_EQ(ShortDayName(0), QString("周日"));
        EXPECT_EQ(ShortDayName(1), QString("周一"));
        EXPECT_EQ(ShortDayName(6), QString("周六"));
    }
    const ScopedDefaultLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(ShortDayName(0), QString("Sun"));
    EXPECT_EQ(ShortDayName(1), QString("Mon"));
    // Sunday is reached both as 0, as DayOfWeek() counts, and as 7, as Qt numbers it.
    EXPECT_EQ(ShortDayName(7), QString("Sun"));
}

} // namespace
