// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// A header or day cell of the month grid to assistive technology.
#include "TRxCalendarCellAccessible.h"

#include "DateTexts.h"
#include "TRxCalendar.h"
#include "TRxCalendarAccessible.h"
#include "platform/Clock.h"

#include <QWindow>

namespace {

constexpr const char* TodayDescription = "今天";

} // namespace

// Leaving the date empty is what makes this a header cell.
TRxCalendarCellAccessible::TRxCalendarCellAccessible(TRxCalendar* calendar, int column)
    : m_calendar(calendar)
    , m_column(column) {}

// The column stays 0 and is not used: a day cell's place is worked out from its date.
TRxCalendarCellAccessible::TRxCalendarCellAccessible(TRxCalendar* calendar, TDateTime date)
    : m_calendar(calendar)
    , m_date(date) {}

int TRxCalendarCellAccessible::GridColumn() const {
    if (IsHeader()) {
        return m_column;
    }
    // Worked out at each call, so it follows a change of the first weekday. Only the day number
    // counts here, so the result means something only while the date's month is shown.
    return m_calendar->ColOfDay(DecodeDate(*m_date).Day);
}

int TRxCalendarCellAccessible::GridRow() const {
    if (IsHeader()) {
        return TRxCalendar::HeaderRow;
    }
    return m_calendar->RowOfDay(DecodeDate(*m_date).Day);
}

bool TRxCalendarCellAccessible::isValid() const {
    // The pointer clears itself when the grid is destroyed, while a cell may still be held; this
    // test must precede any use of the grid.
    if (m_calendar.isNull()) {
        return false;
    }
    if (IsHeader()) {
        return true;
    }
    const TDateParts parts = DecodeDate(*m_date);
    // Year and month must both match: a cell for 5 March turns invalid once April, or March of
    // another year, is shown.
    return parts.Year == m_calendar->Year() && parts.Month == m_calendar->Month();
}

QWindow* TRxCalendarCellAccessible::window() const {
    // Null as well while the top-level widget has no native window yet.
    return m_calendar ? m_calendar->window()->windowHandle() : nullptr;
}

QAccessibleInterface* TRxCalendarCellAccessible::parent() const {
    return table();
}

QAccessibleInterface* TRxCalendarCellAccessible::table() const {
    // Qt returns the interface it has cached for the grid, so indexOfChild can compare this
    // pointer with its own address.
    return m_calendar ? QAccessible::queryAccessibleInterface(m_calendar.data()) : nullptr;
}

QString TRxCalendarCellAccessible::text(QAccessible::Text t) const {
    if (!isValid()) {
        return {};
    }
    switch (t) {
    case QAccessible::Name:
        return IsHeader() ? m_calendar->CellText(m_column, TRxCalendar::HeaderRow)
                          : SpokenDate(*m_date);
    case QAccessible::Description:
        // Compared at each query, so the mark is not tied to the day on which the cell was made.
        return !IsHeader() && *m_date == Today() ? QString::fromUtf8(TodayDescription) : QString();
    default:
        return {};
    }
}

QRect TRxCalendarCellAccessible::rect() const {
    if (!isValid()) {
        return {};
    }
    // The validity test above comes first because the place is computed from the shown month. Only
    // the corner is mapped to the screen; the size stays as it is.
    const QRect cell = m_calendar->CellRect(GridColumn(), GridRow());
    return QRect(m_calendar->mapToGlobal(cell.topLeft()), cell.size());
}

QAccessible::Role TRxCalendarCellAccessible::role() const {
    return IsHeader() ? QAccessible::ColumnHeader : QAccessible::Cell;
}

QAccessible::State TRxCalendarCellAccessible::state() const {
    QAccessible::State state;
    if (!isValid()) {
        // A stale cell reports nothing but invalid, without touching a grid that may be gone.
        state.invalid = true;
        return state;
    }
    state.invisible = !m_calendar->isVisible();
    if (IsHeader()) {
        return state;
    }
    state.focusable = true;
    state.selectable = true;
    if (isSelected()) {
        state.selected = true;
        // Focused only while the grid itself has the focus, in step with the table's focusChild.
        state.focused = m_calendar->hasFocus();
    }
    return state;
}

void* TRxCalendarCellAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableCellInterface) {
        return static_cast<QAccessibleTableCellInterface*>(this);
    }
    return nullptr;
}

bool TRxCalendarCellAccessible::isSelected() const {
    // isValid has to come first: it guards the grid pointer, and without its month test a cell for
    // the same day of another month could match the current cell.
    return isValid() && !IsHeader() && GridColumn() == m_calendar->Col() &&
           GridRow() == m_calendar->Row();
}

QList<QAccessibleInterface*> TRxCalendarCellAccessible::columnHeaderCells() const {
    // Null when the grid is gone or its interface is not this table class.
    const auto* grid = dynamic_cast<const TRxCalendarAccessible*>(table());
    if (grid == nullptr) {
        return {};
    }
    return {grid->HeaderCell(GridColumn())};
}

int TRxCalendarCellAccessible::columnIndex() const {
    // -1 for a stale cell, whose day number would otherwise be placed in the wrong month.
    return isValid() ? GridColumn() : -1;
}

int TRxCalendarCellAccessible::rowIndex() const {
    return isValid() ? GridRow() : -1;
}
