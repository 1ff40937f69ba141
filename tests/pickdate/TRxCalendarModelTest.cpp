// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The month grid's date logic: placement of days, cell texts, steps, range rule, notifications.
#include "CalendarTestSupport.h"
#include "lunar/Lunar.h"
#include "tests/ScopedSettings.h"

#include <QLocale>

namespace {

// --- Placement of the month in the grid -------------------------------------------------------

struct OffsetCase {
    // Day one of this month is the date under test.
    int Year, Month;
    TDayOfWeekName StartOfWeek;
    // One minus the column of day one, so 1 down to -5. The day in a cell is then column + offset
    // + 7 * (row - 1): for 15 May 2024 in column 2, row 3, that is 2 - 1 + 14 = 15.
    int MonthOffset;
};

class MonthPlacement : public CalendarFixture, public testing::WithParamInterface<OffsetCase> {};

TEST_P(MonthPlacement, PutsDayOneInItsWeekdayColumnOfRowOne) {
    const OffsetCase& c = GetParam();
    calendar.SetStartOfWeek(c.StartOfWeek);
    // Choosing the first of the month makes Col() and Row() report the cell of day one, which ties
    // the offset to the visible position.
    calendar.SetCalendarDate(Date(c.Year, c.Month, 1));
    EXPECT_EQ(calendar.MonthOffset(), c.MonthOffset);
    EXPECT_EQ(calendar.Col(), 1 - c.MonthOffset);
    EXPECT_EQ(calendar.Row(), 1);
}

// The same month under several week starts shows that the offset depends on both. 1 September 2024
// is a Sunday: column 6 and offset -5 with Monday first, column 0 and offset 1 with Sunday first.
INSTANTIATE_TEST_SUITE_P(Months, MonthPlacement,
                         testing::Values(OffsetCase{2024, 1, Mon, 1},  // starts on a Monday
                                         OffsetCase{2024, 9, Mon, -5}, // on a Sunday
                                         OffsetCase{2024, 5, Mon, -1}, // on a Wednesday
                                         OffsetCase{2024, 9, Sun, 1}, OffsetCase{2024, 5, Sun, -2},
                                         OffsetCase{2024, 5, Sat, -3}));

TEST_F(CalendarFixture, StartsOnTodayWithMondayFirstAndSaturdaySundayWeekends) {
    EXPECT_EQ(calendar.CalendarDate(), FixedToday);
    EXPECT_EQ(calendar.StartOfWeek(), Mon);
    EXPECT_EQ(calendar.Weekends(), (TDaysOfWeek{Sun, Sat}));
    EXPECT_EQ(calendar.WeekendColor(), QColor(Qt::red));
    EXPECT_TRUE(calendar.UseCurrentDate());
    EXPECT_FALSE(calendar.ReadOnly());
    EXPECT_EQ(calendar.ColCount(), 7);
    // One header row and six weeks. Six are needed when a long month starts late in the week: 31
    // days from the last column take up 6 + 31 = 37 cells, more than five rows hold.
    EXPECT_EQ(calendar.RowCount(), 7);
    EXPECT_EQ(calendar.FixedRows(), 1);
    EXPECT_EQ(calendar.FixedCols(), 0);
    // Compared as a whole set, so an additional option fails the test as well as a missing one.
    EXPECT_EQ(calendar.Options(), TGridOptions(goFixedVertLine) | goFixedHorzLine | goVertLine |
                                      goHorzLine | goDrawFocusSelected);
    // 15 May 2024: row 3, Wednesday's column.
    EXPECT_EQ(calendar.Col(), 2);
    EXPECT_EQ(calendar.Row(), 3);
    EXPECT_EQ(calendar.Year(), 2024);
    EXPECT_EQ(calendar.Month(), 5);
    EXPECT_EQ(calendar.Day(), 15);
    EXPECT_EQ(calendar.GetDateElement(deYear), 2024);
    EXPECT_EQ(calendar.GetDateElement(deDay), 15);
    // The element indices run from deYear to deDay; one step outside at either end gives -1
    // instead of a date part.
    EXPECT_EQ(calendar.GetDateElement(deYear - 1), -1);
    EXPECT_EQ(calendar.GetDateElement(deDay + 1), -1);
    EXPECT_EQ(calendar.DaysThisMonth(), 31);
}

// --- Cell texts --------------------------------------------------------------------------------

struct CellCase {
    int Col, Row;
    const char* Text;
};

// No date is set here: the cases rely on the grid starting on the fixed today, 15 May 2024.
class CellTextOfMay2024 : public CalendarFixture, public testing::WithParamInterface<CellCase> {};

TEST_P(CellTextOfMay2024, Cell) {
    const CellCase& c = GetParam();
    // QString decodes the char pointer as UTF-8, so the Chinese literals above must be compiled as
    // UTF-8 too.
    EXPECT_EQ(calendar.CellText(c.Col, c.Row), QString(c.Text));
}

// Day numbers follow from column - 1 + 7 * (row - 1). Cell (4, 5) gives 31, the last day, and (5,
// 5) gives 32 and is blank. Cell (7, 1) would come to 6, a valid day, so a column outside the grid
// has to be rejected by itself and not by the day number.
INSTANTIATE_TEST_SUITE_P(
    Cells, CellTextOfMay2024,
    testing::Values(CellCase{0, 0, "周一"}, CellCase{5, 0, "周六"}, CellCase{6, 0, "周日"},
                    CellCase{0, 1, ""},       // before day 1 (a Wednesday)
                    CellCase{1, 1, ""},       //
                    CellCase{2, 1, "1廿三"},  // 1 May: lunar 三月廿三
                    CellCase{2, 2, "8四月"},  // a lunar first day shows the month
                    CellCase{2, 3, "15初八"}, // two digits, then the caption
                    CellCase{4, 5, "31廿四"}, // last day
                    CellCase{5, 5, ""},       // after it
                    CellCase{6, 6, ""},       // the sixth week is empty this month
                    CellCase{7, 1, ""},       // outside the grid
                    CellCase{-1, 0, ""}, CellCase{0, 7, ""}));

TEST_F(CalendarFixture, HeaderTakesTheLocalesWeekdayNamesFromTheFirstWeekday) {
    // The calendar already exists when the locale changes, so the names must be looked up when the
    // text is asked for, not stored at construction.
    const ScopedDefaultLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(calendar.CellText(0, 0), QString("Mon"));
    calendar.SetStartOfWeek(Sun);
    EXPECT_EQ(calendar.CellText(0, 0), QString("Sun"));
    // With Sunday first the names wrap around, and Saturday ends up in the last column.
    EXPECT_EQ(calendar.CellText(6, 0), QString("Sat"));
}

TEST_F(CalendarFixture, DaysTheLunarTableCannotConvertShowTheirNumberAlone) {
    // Start is used here to bring a month into view; the cells read afterwards need not be the
    // current day.
    Start(Date(2101, 1, 1));
    EXPECT_EQ(calendar.CellText(5, 1), QString("1")); // 1 January 2101, a Saturday
    Start(Date(2100, 12, 31));
    EXPECT_EQ(calendar.CellText(4, 5), QString("31十二月")); // the last convertible day
    Start(Date(1900, 1, 30));
    // The table's first day lies inside this month, so neighbouring cells differ: the 30th has its
    // number alone and the 31st has a lunar caption as well.
    EXPECT_EQ(calendar.CellText(1, 5), QString("30"));
    EXPECT_EQ(calendar.CellText(2, 5), QString("31正月")); // the first convertible day
    EXPECT_EQ(calendar.CellText(5, 1), QString("6"));      // 小寒, a term but no lunar date
}

// --- Steps -------------------------------------------------------------------------------------

using Step = void (TRxCalendar::*)();

// Action is a pointer to a member function without arguments, so one test body serves the day,
// month and year steps alike.
struct StepCase {
    const char* Name;
    TDateTime From;
    Step Action;
    std::vector<TDateTime> Notified; // the date at each OnChange, in order
    // True when the step must be turned down with the out-of-range message. Notified is empty in
    // those cases.
    bool Refused;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.Name;
}

// A new calendar and message recorder per case, so a message from one step cannot be counted for
// another.
class Steps : public CalendarFixture, public testing::WithParamInterface<StepCase> {};

TEST_P(Steps, MoveTheDateAndNotifyEachChangeOnce) {
    const StepCase& c = GetParam();
    Start(c.From);
    (calendar.*c.Action)();
    EXPECT_EQ(notified, c.Notified);
    // Without a notification the date must still be the starting one. Otherwise it has to equal
    // the last date notified, so no change may follow unannounced.
    EXPECT_EQ(calendar.CalendarDate(), c.Notified.empty() ? c.From : c.Notified.back());
    if (c.Refused) {
        // The list must hold exactly this one text, so a refusal reported twice fails too.
        EXPECT_EQ(messages.Messages(), QStringList{OutOfRangeMessage()});
    } else {
        EXPECT_TRUE(messages.Messages().isEmpty());
    }
}

// Month steps shorten the day to fit and notify once: 31 January 2024 becomes 29 February. A year
// step from 29 February first goes to the 28th, since the day does not exist in the next year, and
// so notifies twice. When the step is refused, as from 29 February 2152 to 2153, even the move to
// the 28th must not happen, so the range has to be checked before the day is changed.
INSTANTIATE_TEST_SUITE_P(
    Navigation, Steps,
    testing::Values(
        StepCase{"NextMonthFrom31JanuaryOfALeapYear",
                 Date(2024, 1, 31),
                 &TRxCalendar::NextMonth,
                 {Date(2024, 2, 29)},
                 false},
        StepCase{"NextMonthFrom31JanuaryOfACommonYear",
                 Date(2023, 1, 31),
                 &TRxCalendar::NextMonth,
                 {Date(2023, 2, 28)},
                 false},
        StepCase{"PrevMonthFrom31March",
                 Date(2024, 3, 31),
                 &TRxCalendar::PrevMonth,
                 {Date(2024, 2, 29)},
                 false},
        StepCase{"NextMonthFrom31March",
                 Date(2024, 3, 31),
                 &TRxCalendar::NextMonth,
                 {Date(2024, 4, 30)},
                 false},
        StepCase{"NextMonthIntoNextYear",
                 Date(2024, 12, 15),
                 &TRxCalendar::NextMonth,
                 {Date(2025, 1, 15)},
                 false},
        StepCase{"PrevMonthIntoLastYear",
                 Date(2025, 1, 1),
                 &TRxCalendar::PrevMonth,
                 {Date(2024, 12, 1)},
                 false},
        StepCase{"NextYearFrom29February",
                 Date(2024, 2, 29),
                 &TRxCalendar::NextYear,
                 {Date(2024, 2, 28), Date(2025, 2, 28)},
                 false},
        StepCase{"PrevYearFrom29February",
                 Date(2024, 2, 29),
                 &TRxCalendar::PrevYear,
                 {Date(2024, 2, 28), Date(2023, 2, 28)},
                 false},
        StepCase{"NextYear", Date(2024, 5, 15), &TRxCalendar::NextYear, {Date(2025, 5, 15)}, false},
        StepCase{"PrevDayOverMonthEnd",
                 Date(2024, 3, 1),
                 &TRxCalendar::PrevDay,
                 {Date(2024, 2, 29)},
                 false},
        StepCase{"NextDayOverYearEnd",
                 Date(2024, 12, 31),
                 &TRxCalendar::NextDay,
                 {Date(2025, 1, 1)},
                 false},
        StepCase{"NextDay", Date(2024, 5, 15), &TRxCalendar::NextDay, {Date(2024, 5, 16)}, false},
        // Day steps are not bound to the supported years.
        StepCase{"PrevDayBeforeTheFirstSupportedYear",
                 Date(1901, 1, 1),
                 &TRxCalendar::PrevDay,
                 {Date(1900, 12, 31)},
                 false},
        StepCase{"NextDayAfterTheLastSupportedYear",
                 Date(2100, 12, 31),
                 &TRxCalendar::NextDay,
                 {Date(2101, 1, 1)},
                 false},
        // The ends of the supported years.
        StepCase{"NextMonthIntoDecember2100",
                 Date(2100, 11, 30),
                 &TRxCalendar::NextMonth,
                 {Date(2100, 12, 30)},
                 false},
        StepCase{"PrevMonthIntoJanuary1901",
                 Date(1901, 2, 28),
                 &TRxCalendar::PrevMonth,
                 {Date(1901, 1, 28)},
                 false},
        StepCase{
            "NextMonthFromDecember2100", Date(2100, 12, 10), &TRxCalendar::NextMonth, {}, true},
        StepCase{"NextYearFrom2100", Date(2100, 6, 15), &TRxCalendar::NextYear, {}, true},
        StepCase{"PrevMonthFromJanuary1901", Date(1901, 1, 10), &TRxCalendar::PrevMonth, {}, true},
        StepCase{"PrevYearFrom1901", Date(1901, 6, 15), &TRxCalendar::PrevYear, {}, true},
        // Far outside the range, a year step towards it is taken; one away from it is not, and
        // neither is a month step.
        StepCase{"PrevYearFrom2150",
                 Date(2150, 6, 15),
                 &TRxCalendar::PrevYear,
                 {Date(2149, 6, 15)},
                 false},
        StepCase{"NextYearFrom2150", Date(2150, 6, 15), &TRxCalendar::NextYear, {}, true},
        StepCase{"PrevMonthFrom2150", Date(2150, 6, 15), &TRxCalendar::PrevMonth, {}, true},
        StepCase{"NextYearFrom1890",
                 Date(1890, 6, 15),
                 &TRxCalendar::NextYear,
                 {Date(1891, 6, 15)},
                 false},
        StepCase{"PrevYearFrom1890", Date(1890, 6, 15), &TRxCalendar::PrevYear, {}, true},
        StepCase{"NextMonthFrom1890", Date(1890, 6, 15), &TRxCalendar::NextMonth, {}, true},
        // A refused year step leaves 29 February as it was.
        StepCase{"NextYearFrom29February2152", Date(2152, 2, 29), &TRxCalendar::NextYear, {}, true},
        StepCase{"PrevYearFrom29February1896", Date(1896, 2, 29), &TRxCalendar::PrevYear, {}, true},
        // Towards the range it is taken, by way of the 28th.
        StepCase{"PrevYearFrom29February2152",
                 Date(2152, 2, 29),
                 &TRxCalendar::PrevYear,
                 {Date(2152, 2, 28), Date(2151, 2, 28)},
                 false},
        StepCase{"NextYearFrom29February1896",
                 Date(1896, 2, 29),
                 &TRxCalendar::NextYear,
                 {Date(1896, 2, 28), Date(1897, 2, 28)},
                 false}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.Name); });

// The supported years are the whole years the lunar table covers: it starts on the lunar new
// year of 1900, 31 January.
TEST(SupportedYears, FollowTheLunarTableAndNameItsEndsInTheMessage) {
    // Checked from both sides: the first and last supported days convert, and 1 January of the
    // year before and of the year after do not. Year 1900 is left out because the table begins on
    // its 31 January.
    EXPECT_TRUE(Lunar::SolarToLunar(FirstSupportedYear, 1, 1).has_value());
    EXPECT_TRUE(Lunar::SolarToLunar(LastSupportedYear, 12, 31).has_value());
    EXPECT_FALSE(Lunar::SolarToLunar(FirstSupportedYear - 1, 1, 1).has_value());
    EXPECT_FALSE(Lunar::SolarToLunar(LastSupportedYear + 1, 1, 1).has_value());
    // The years in the text have to agree with the two constants, so a changed range must show up
    // here as well.
    EXPECT_EQ(OutOfRangeMessage(), QString("日期超出了本日历支持的范围（1901年—2100年）。"));
}

TEST_F(CalendarFixture, EqualDatesAndIneffectiveElementsChangeAndNotifyNothing) {
    // A leap day makes more values ineffective: day 30 is too large, and a change to 2023 alone
    // would give a date that does not exist.
    Start(Date(2024, 2, 29));
    struct Element {
        int Index, Value;
    };
    // Covers values out of range, values equal to the present ones, and indices outside deYear to
    // deDay. In contrast to the year steps, setting the year to 2023 does not go to the 28th first
    // but changes nothing.
    for (const Element& e :
         {Element{deMonth, 13}, Element{deDay, 0}, Element{deDay, 30}, Element{deYear, 0},
          Element{deYear, -5}, Element{deYear, 2024}, Element{deMonth, 2}, Element{deDay, 29},
          Element{deDay + 1, 1}, Element{deYear - 1, 1},
          Element{deYear, 2023}}) { // no 29 February in 2023
        calendar.SetDateElement(e.Index, e.Value);
        // Checked after each attempt, so a wrong change is reported with its index and value and
        // cannot be hidden by a later one.
        EXPECT_EQ(calendar.CalendarDate(), Date(2024, 2, 29)) << e.Index << ' ' << e.Value;
    }
    calendar.SetCalendarDate(Date(2024, 2, 29));
    EXPECT_TRUE(notified.empty());
    // An attempt without effect must not clear this flag. A change that takes effect does, as the
    // next test shows.
    EXPECT_TRUE(calendar.UseCurrentDate());
}

TEST_F(CalendarFixture, ElementsChangeOneAtATime) {
    Start(Date(2024, 3, 31));
    calendar.SetMonth(4); // 31 April does not exist: the month's last day
    calendar.SetDay(12);
    calendar.SetYear(2030);
    // Each setter notifies once with the complete date as it then stands, so listeners see the
    // 30th before the 12th.
    EXPECT_EQ(notified, (std::vector{Date(2024, 4, 30), Date(2024, 4, 12), Date(2030, 4, 12)}));
    EXPECT_FALSE(calendar.UseCurrentDate());
    // The cell follows the last change: April 2030 starts on a Monday, so the 12th is in column 11
    // % 7 = 4 and row 11 / 7 + 1 = 2.
    EXPECT_EQ(calendar.Col(), 4); // 12 April 2030 is a Friday
    EXPECT_EQ(calendar.Row(), 2);
}

TEST_F(CalendarFixture, UseCurrentDateReturnsToTodayWithoutNotification) {
    calendar.SetDay(20);
    // The test needs the flag to be off first, otherwise setting it to true below would be no
    // change.
    ASSERT_FALSE(calendar.UseCurrentDate());
    // Drops the notification caused by SetDay, so the final check covers the return to today
    // alone.
    notified.clear();
    calendar.SetUseCurrentDate(true);
    EXPECT_TRUE(calendar.UseCurrentDate());
    EXPECT_EQ(calendar.CalendarDate(), FixedToday);
    // The cell has to move back along with the date, to Wednesday's column in the third week.
    EXPECT_EQ(calendar.Col(), 2);
    EXPECT_EQ(calendar.Row(), 3);
    EXPECT_TRUE(notified.empty());
}

TEST_F(CalendarFixture, WeekStartAndWeekendsRearrangeWithoutNotification) {
    calendar.SetStartOfWeek(Sun);
    // The date stays 15 May while its column changes: 1 May, a Wednesday, moves from column 2 to
    // column 3, hence 1 - 3 = -2.
    EXPECT_EQ(calendar.MonthOffset(), -2);
    EXPECT_EQ(calendar.Col(), 3); // Wednesday, with Sunday first
    EXPECT_EQ(calendar.CellText(0, 0), QString("周日"));
    // IsWeekend takes a grid column, not a weekday. With Sunday first the weekend lies at both
    // ends, columns 0 and 6, and column 5 is Friday.
    EXPECT_TRUE(calendar.IsWeekend(0));
    EXPECT_TRUE(calendar.IsWeekend(6));
    EXPECT_FALSE(calendar.IsWeekend(5));
    // Replaces the set instead of adding to it, so Sunday's column is no weekend any more.
    calendar.SetWeekends({Fri});
    EXPECT_TRUE(calendar.IsWeekend(5));
    EXPECT_FALSE(calendar.IsWeekend(0));
    EXPECT_TRUE(notified.empty());
}

TEST(TRxCalendar, ShowsTheMonthOfAnyTodayTheClockGives) {
    for (const TDateTime today : {Date(1970, 1, 1), Date(2099, 3, 10), Date(1900, 2, 28)}) {
        // Fixed before the calendar is created, because its constructor takes today as the
        // starting date.
        const ScopedToday fixed(today);
        TRxCalendar calendar;
        EXPECT_EQ(calendar.CalendarDate(), today);
        const QString text = calendar.CellText(calendar.Col(), calendar.Row());
        // Just the beginning is compared, since a lunar caption may follow the day number. It also
        // shows that the chosen cell is the one holding today.
        EXPECT_TRUE(text.startsWith(QString::number(DecodeDate(today).Day))) << text.toStdString();
    }
}

} // namespace
