// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// TRxCalendar: the month grid of one date, with the weekday header, the days of the month with
// their lunar captions, and navigation by day, month and year within the supported years.
#pragma once

#include "lunar/Lunar.h"
#include "platform/DateTime.h"
#include "platform/TCustomGrid.h"

#include <QAccessible>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QPoint>
#include <QStaticText>
#include <QString>

#include <initializer_list>

enum TDayOfWeekName { Sun, Mon, Tue, Wed, Thu, Fri, Sat };

// The elements of the grid's date, by the index GetDateElement and SetDateElement take.
enum TDateElement { deYear = 1, deMonth = 2, deDay = 3 };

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

    int Year() const { return GetDateElement(deYear); }
    void SetYear(int value) { SetDateElement(deYear, value); }
    int Month() const { return GetDateElement(deMonth); }
    void SetMonth(int value) { SetDateElement(deMonth, value); }
    int Day() const { return GetDateElement(deDay); }
    void SetDay(int value) { SetDateElement(deDay, value); }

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
    // The date of a day of the shown month.
    TDateTime DateOfDay(int day) const { return m_date + (day - Day()); }

    // The weekday name of a header cell; the text of a day cell's day (DayCellText, "8初三");
    // empty for a cell outside the month.
    QString CellText(int col, int row) const;
    bool IsWeekend(int col) const;
    // Whether every text the grid can show in a font, at its full size, is no taller than its
    // cell on a screen of the scale, as the cells are sized now: the grid draws a taller one
    // smaller.
    bool TextsFitCells(const QFont& font, qreal scale) const;
    // The hint of a day cell's day (DayHint); empty for any other cell.
    QString CellHint(int col, int row) const;
    // The date as the user copies it (CopyText).
    QString DateText() const;

    void PrevDay();
    void NextDay();
    void PrevMonth() { StepMonth(-1); }
    void NextMonth() { StepMonth(+1); }
    void PrevYear() { StepYear(-1); }
    void NextYear() { StepYear(+1); }

    // Places the month in the grid, moves the current cell to the day, repaints (at once for a
    // change of the day only, otherwise on the next paint), brings a hint shown over a cell up
    // to date and announces the day.
    void UpdateCalendar(bool dayOnly);
    virtual void UpdateCalendar();

signals:
    void OnChange();

protected:
    // The element of the date by its TDateElement index; -1 for any other index.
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
    void focusInEvent(QFocusEvent* event) override;

private:
    // A cell text shaped once: painting the grid is mostly shaping its 42 texts, and a month's
    // texts come back with every other month.
    struct CellTextLayout {
        QStaticText Text;
        qreal Width = 0;
        // Its ink in device pixels from its top-left at the device scale InkScale, measured when
        // first drawn at a scale; the size it is drawn at to fit the room it was fitted to (1 by
        // 1 where it fits), and its ink at that size.
        QSizeF InkScale;
        QRect Ink;
        QSize FittedTo;
        QSizeF Fit;
        QRect FittedInk;
    };
    CellTextLayout& LayoutOf(const QString& text, const QFont& font);
    // Finds the size at which a text's ink fits the room it is fitted to.
    static void FitInk(const TCanvas& canvas, CellTextLayout& layout);
    // The day of the month in a cell, 0 for a header cell, a cell outside the month or the grid.
    int DayInCell(int col, int row) const;

    // To assistive technology the grid is a table whose current cell is the current day. A new
    // month renews the table's cells first; then the current cell becomes the selected and,
    // while the grid has the focus, the focused one. Silent while no assistive technology
    // listens.
    void AnnounceCurrentCell(bool newMonth);
    void AnnounceFocusedCell();
    // An event on the current cell of the grid's accessible table; none when the grid is no
    // table to assistive technology.
    void RaiseCurrentCellEvent(QAccessible::Event type);

    // The hint shown over a day cell: when the cell shows another day, the hint shows that
    // day's, or goes where the cell is empty.
    struct ShownHint {
        int Col, Row;
        QPoint GlobalPos;
        QString Text;
    };
    void FollowHint();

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
    std::optional<ShownHint> m_hint;
    QHash<QString, CellTextLayout> m_layouts;
    QFont m_layoutFont;
};

// The text of the message a refused month or year step shows.
QString OutOfRangeMessage();
