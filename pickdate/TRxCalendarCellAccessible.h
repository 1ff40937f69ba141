// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// TRxCalendarCellAccessible: one cell of the month grid to assistive technology, either a
// weekday's column header or a day of the month named by its whole date.
#pragma once

#include "platform/DateTime.h"

#include <QAccessible>
#include <QPointer>

#include <optional>

class TRxCalendar;

class TRxCalendarCellAccessible : public QAccessibleInterface,
                                  public QAccessibleTableCellInterface {
public:
    // The header of a grid column.
    TRxCalendarCellAccessible(TRxCalendar* calendar, int column);
    // A day of the month the grid shows; the cell lives only as long as that month is shown.
    TRxCalendarCellAccessible(TRxCalendar* calendar, TDateTime date);

    bool IsHeader() const { return !m_date.has_value(); }
    // The day of a day cell.
    std::optional<TDateTime> Date() const { return m_date; }
    // The cell's place in the grid (the header is grid row 0).
    int GridColumn() const;
    int GridRow() const;

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override;
    // A header cell is its own column's header: assistive technology finds a column's header
    // through the cell in row 0.
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    // The table's rows are the grid's: the header row 0, then the weeks.
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

private:
    QPointer<TRxCalendar> m_calendar;
    int m_column = 0;
    std::optional<TDateTime> m_date;
};
