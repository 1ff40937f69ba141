// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The month grid as an accessible table of weekday columns and day cells.
#include "TRxCalendarAccessible.h"

#include "TRxCalendar.h"
#include "TRxCalendarCellAccessible.h"

namespace {

// What the grid is called and which keys it takes, unless its owner says otherwise.
constexpr const char* GridName = "日历";
// Used only where the widget has no accessible description; the date dialog sets one, with more
// keys, and that one wins.
constexpr const char* GridKeys = "方向键选日，T 回到今天";

// The cell kept under an id, made and registered first if there is none yet.
template <typename Make> TRxCalendarCellAccessible* CachedCell(QAccessible::Id& id, Make make) {
    // Id 0 means no cell was made yet. An id whose interface Qt no longer holds falls through too,
    // and the new cell's id overwrites it in the caller's slot.
    if (id != 0) {
        if (QAccessibleInterface* cell = QAccessible::accessibleInterface(id)) {
            // The cast holds because only cells made below are registered under these ids.
            return static_cast<TRxCalendarCellAccessible*>(cell);
        }
    }
    TRxCalendarCellAccessible* cell = make();
    // Registering hands the cell to Qt's accessibility cache, so it is freed by its id, not with
    // delete.
    id = QAccessible::registerAccessibleInterface(cell);
    return cell;
}

// Qt asks with the object's class name and then those of its base classes; null leaves the object
// to other factories.
QAccessibleInterface* CalendarAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(TRxCalendar::staticMetaObject.className())) {
        if (auto* calendar = qobject_cast<TRxCalendar*>(object)) {
            return new TRxCalendarAccessible(calendar);
        }
    }
    return nullptr;
}

} // namespace

void InstallCalendarAccessibility() {
    // The static initialiser runs on the first call only, so each new dialog may call this.
    static const bool installed = [] {
        QAccessible::installFactory(CalendarAccessibleFactory);
        return true;
    }();
    static_cast<void>(installed);
}

TRxCalendarAccessible::TRxCalendarAccessible(TRxCalendar* calendar)
    : QAccessibleWidget(calendar, QAccessible::Table) {}

TRxCalendarAccessible::~TRxCalendarAccessible() {
    // The cells report no QObject, so Qt does not free them along with the widget: the table has
    // to. Id 0 marks a header never asked for.
    for (QAccessible::Id id : m_headerIds) {
        if (id != 0) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
    DropDayCells();
}

TRxCalendar* TRxCalendarAccessible::Calendar() const {
    // The constructor takes nothing but a TRxCalendar, which makes the cast valid.
    return static_cast<TRxCalendar*>(widget());
}

void TRxCalendarAccessible::DropDayCells() {
    for (const auto& [dayCount, id] : m_dayIds) {
        QAccessible::deleteAccessibleInterface(id);
    }
    // The ids are dead now; one left behind would be looked up again by the next DayCell for that
    // date.
    m_dayIds.clear();
}

TRxCalendarCellAccessible* TRxCalendarAccessible::HeaderCell(int column) const {
    if (column < 0 || column >= ColumnCount) {
        return nullptr;
    }
    return CachedCell(m_headerIds[column],
                      [&] { return new TRxCalendarCellAccessible(Calendar(), column); });
}

TRxCalendarCellAccessible* TRxCalendarAccessible::DayCell(int day) const {
    TRxCalendar* calendar = Calendar();
    if (day < 1 || day > calendar->DaysThisMonth()) {
        return nullptr;
    }
    // Keyed by the whole date, so that day 5 of one month never gets the cell of day 5 of another.
    // A date not in the map yet gets id 0, which CachedCell takes as no cell.
    const TDateTime date = calendar->DateOfDay(day);
    return CachedCell(m_dayIds[date.DayCount()],
                      [&] { return new TRxCalendarCellAccessible(calendar, date); });
}

TRxCalendarCellAccessible* TRxCalendarAccessible::CurrentCell() const {
    return DayCell(Calendar()->Day());
}

QString TRxCalendarAccessible::text(QAccessible::Text t) const {
    // A name or description set on the widget comes first; the constants only fill an empty one.
    const QString text = QAccessibleWidget::text(t);
    if (!text.isEmpty()) {
        return text;
    }
    switch (t) {
    case QAccessible::Name:
        return QString::fromUtf8(GridName);
    case QAccessible::Description:
        return QString::fromUtf8(GridKeys);
    default:
        return text;
    }
}

int TRxCalendarAccessible::childCount() const {
    return ColumnCount + Calendar()->DaysThisMonth();
}

QAccessibleInterface* TRxCalendarAccessible::child(int index) const {
    if (index < ColumnCount) {
        return HeaderCell(index);
    }
    // Undoes ChildIndexOfDay: index 7 is day 1, index 37 day 31. An index out of range ends as
    // null in HeaderCell or DayCell.
    return DayCell(index - ColumnCount + 1);
}

int TRxCalendarAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* cell = dynamic_cast<const TRxCalendarCellAccessible*>(child);
    // A cell of a month no longer shown must be turned away here: its day number alone would give
    // the index of a day in the shown month.
    if (cell == nullptr || !cell->isValid() || cell->table() != this) {
        return -1;
    }
    if (cell->IsHeader()) {
        return cell->GridColumn();
    }
    return ChildIndexOfDay(DecodeDate(*cell->Date()).Day);
}

QAccessibleInterface* TRxCalendarAccessible::childAt(int x, int y) const {
    TRxCalendar* calendar = Calendar();
    int column = 0;
    int row = 0;
    // Qt passes screen coordinates, the grid wants its own. MouseToCell gives the column first,
    // cellAt takes the row first.
    if (!calendar->MouseToCell(calendar->mapFromGlobal(QPoint(x, y)), column, row)) {
        return nullptr;
    }
    return cellAt(row, column);
}

QAccessibleInterface* TRxCalendarAccessible::focusChild() const {
    // The keyboard focus stays on the grid widget; the current day's cell stands in for it.
    return Calendar()->hasFocus() ? CurrentCell() : nullptr;
}

void* TRxCalendarAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) {
        // The table interface is a second base class at its own address, so the pointer must be
        // converted before it becomes a void*.
        return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* TRxCalendarAccessible::cellAt(int row, int column) const {
    if (row < 0 || column < 0 || column >= ColumnCount) {
        return nullptr;
    }
    if (row == TRxCalendar::HeaderRow) {
        return HeaderCell(column);
    }
    // Cells outside the month give a day below 1 or past its end, which DayCell turns into null.
    // With day 1 in column 2 the offset is -1, so row 1, column 0 is day -1 and column 2 is day 1.
    return DayCell(Calendar()->DayOfCell(column, row));
}

QList<QAccessibleInterface*> TRxCalendarAccessible::selectedCells() const {
    return {CurrentCell()};
}

QString TRxCalendarAccessible::columnDescription(int column) const {
    if (column < 0 || column >= ColumnCount) {
        return {};
    }
    return Calendar()->CellText(column, TRxCalendar::HeaderRow);
}

int TRxCalendarAccessible::rowCount() const {
    const TRxCalendar* calendar = Calendar();
    // The last day's row, plus one for header row 0. 28 days from column 0 end in row 4, giving 5
    // rows; 31 days from column 6 end in row 6, giving 7.
    return calendar->RowOfDay(calendar->DaysThisMonth()) + 1;
}

void TRxCalendarAccessible::modelChange(QAccessibleTableModelChangeEvent*) {
    // Header cells stay: they belong to a column and read their text from the grid when asked.
    DropDayCells();
}
