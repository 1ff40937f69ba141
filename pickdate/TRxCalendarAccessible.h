// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// TRxCalendarAccessible: the month grid to assistive technology, a table of seven weekday
// columns: row 0 holds their headers, the rows below the days of the month. The cells before
// day 1 and after the last day do not exist for it.
#pragma once

#include "TRxCalendar.h"
#include "platform/DateTime.h"

#include <QAccessibleWidget>

#include <array>
#include <map>

class TRxCalendarCellAccessible;

// Makes every month grid a table of day cells to assistive technology; once is enough.
void InstallCalendarAccessibility();

class TRxCalendarAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    static constexpr int ColumnCount = TRxCalendar::GridColumns;

    explicit TRxCalendarAccessible(TRxCalendar* calendar);
    ~TRxCalendarAccessible() override;

    // The children are the seven column headers, then the days of the month in order.
    static constexpr int ChildIndexOfDay(int day) { return ColumnCount + day - 1; }

    TRxCalendarCellAccessible* HeaderCell(int column) const;
    // The cell of a day of the shown month; null for a day the month does not have.
    TRxCalendarCellAccessible* DayCell(int day) const;
    TRxCalendarCellAccessible* CurrentCell() const;

    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override { return QAccessible::Table; }
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 1; }
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return ColumnCount; }
    // The header row and the weeks the month touches: 5 to 7.
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Any change drops the day cells: those of a new month are new objects, so that a screen
    // reader takes the current day of the new month for a new focus and reads it.
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

private:
    TRxCalendar* Calendar() const;
    void DropDayCells();

    // Cells are made when first asked for and kept in Qt's accessibility cache under these ids.
    mutable std::array<QAccessible::Id, ColumnCount> m_headerIds{};
    mutable std::map<int, QAccessible::Id> m_dayIds; // by the date's day count
};
