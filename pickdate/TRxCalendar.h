// SPDX-License-Identifier: MIT
// TRxCalendar: the month grid of one date, with the weekday header, the days of the month with
// their lunar captions, and navigation by day, month and year within the supported years.
#pragma once

#include "lunar/LunarYearTable.h"
#include "platform/DateTime.h"
#include "platform/TCustomGrid.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QString>

#include <initializer_list>
#include <optional>

enum TDayOfWeekName { Sun, Mon, Tue, Wed, Thu, Fri, Sat };

// A set of weekdays.
class TDaysOfWeek {
public:
    constexpr TDaysOfWeek() = default;
    constexpr TDaysOfWeek(std::initializer_list<TDayOfWeekName> days) {
        for (TDayOfWeekName day : days) {
            m_bits |= 1u << day;
        }
    }
    constexpr bool Contains(int day) const { return day >= 0 && day < 7 && (m_bits >> day) & 1u; }
    friend constexpr bool operator==(TDaysOfWeek, TDaysOfWeek) = default;

private:
    unsigned m_bits = 0;
};

// Month and year steps stay within the years whose lunar dates the grid can show in full: the
// first table year only covers the lunar year that starts in it, not its January.
inline constexpr int FirstSupportedYear = Lunar::FirstTableYear + 1;
inline constexpr int LastSupportedYear = Lunar::LastTableYear;

class TRxCalendar : public TCustomGrid {
    Q_OBJECT

public:
    static constexpr int GridColumns = 7; // one per weekday
    static constexpr int GridRows = 7;    // the weekday header and six weeks
    static constexpr int HeaderRow = 0;

    explicit TRxCalendar(QWidget* parent = nullptr);

    TDateTime CalendarDate() const { return m_date; }
    void SetCalendarDate(TDateTime value);

    int Year() const { return GetDateElement(1); }
    void SetYear(int value) { SetDateElement(1, value); }
    int Month() const { return GetDateElement(2); }
    void SetMonth(int value) { SetDateElement(2, value); }
    int Day() const { return GetDateElement(3); }
    void SetDay(int value) { SetDateElement(3, value); }

    TDayOfWeekName StartOfWeek() const { return m_startOfWeek; }
    void SetStartOfWeek(TDayOfWeekName value);
    TDaysOfWeek Weekends() const { return m_weekends; }
    void SetWeekends(TDaysOfWeek value);
    QColor WeekendColor() const { return m_weekendColor; }
    void SetWeekendColor(const QColor& value);
    bool UseCurrentDate() const { return m_useCurrentDate; }
    void SetUseCurrentDate(bool value);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value) { m_readOnly = value; }

    // 1 minus the column of day 1 of the month.
    int MonthOffset() const { return m_monthOffset; }
    // The day of the month a cell below the header stands for (below 1 or past the month's end
    // for cells outside it), and the cell of a day of the month.
    int DayOfCell(int col, int row) const { return col + m_monthOffset + GridColumns * (row - 1); }
    int ColOfDay(int day) const { return (day - m_monthOffset) % GridColumns; }
    int RowOfDay(int day) const { return (day - m_monthOffset) / GridColumns + 1; }
    int DaysThisMonth() const;

    // The weekday name of a header cell; the day number and lunar caption of a day cell ("8初三");
    // empty for a cell outside the month.
    QString CellText(int col, int row) const;
    bool IsWeekend(int col) const;
    // The hint of a day cell: its full lunar date and its festivals and solar term,
    // "农历戊戌年（狗年）十二月三十 除夕、立春"; empty for any other cell and for days with
    // neither a lunar date nor names.
    QString CellHint(int col, int row) const;
    // The date as text: "2019-02-04 农历戊戌年十二月三十 除夕、立春" (without the lunar date
    // where the lunar calendar has none, and without names for a day that has none).
    QString DateText() const;

    void PrevDay();
    void NextDay();
    void PrevMonth() { StepMonth(-1); }
    void NextMonth() { StepMonth(+1); }
    void PrevYear() { StepYear(-1); }
    void NextYear() { StepYear(+1); }

    // Places the month in the grid, moves the current cell to the day and repaints: at once for
    // a change of the day only, otherwise on the next paint.
    void UpdateCalendar(bool dayOnly);
    virtual void UpdateCalendar();

signals:
    void OnChange();

protected:
    // 1 year, 2 month, 3 day; -1 for any other index.
    int GetDateElement(int index) const;
    void SetDateElement(int index, int value);
    virtual void Change();

    bool event(QEvent* event) override;
    void CreateParams(TCreateParams& params) override;
    void DrawCell(TCanvas& canvas, int col, int row, const QRect& rect,
                  TGridDrawState state) override;
    bool SelectCell(int col, int row) override;
    void Click() override;
    void KeyDown(int& key, TShiftState shift) override;
    void KeyPress(QChar& key) override;
    void WMSize(int clientWidth, int clientHeight) override;

private:
    // A cell text shaped once: painting the grid is mostly shaping its 42 texts, and a month's
    // texts come back with every other month.
    struct CellTextLayout {
        QStaticText Text;
        qreal Width = 0;
        std::optional<QRectF> Ink; // the tight bounds of the glyphs, once they are needed
    };
    CellTextLayout& LayoutOf(const QString& text, const QFont& font);
    // The day of the month in a cell, 0 for a header cell, a cell outside the month or the grid.
    int DayInCell(int col, int row) const;

    void StepMonth(int delta);
    void StepYear(int delta);
    void RefuseOutOfRange();

    TDateTime m_date;
    TDayOfWeekName m_startOfWeek = Mon;
    TDaysOfWeek m_weekends{Sun, Sat};
    QColor m_weekendColor = Qt::red;
    bool m_useCurrentDate = true;
    bool m_readOnly = false;
    int m_monthOffset = 1;
    bool m_updating = false;
    QHash<QString, CellTextLayout> m_layouts;
    QFont m_layoutFont;
};

// The text of the message a refused month or year step shows.
QString OutOfRangeMessage();
