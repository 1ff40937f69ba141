// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The month grid: date state, cell layout, navigation, drawing, input, and the events that tell
// assistive technology of its current day.
#include "TRxCalendar.h"

#include "DateTexts.h"
#include "LunarCaption.h"
#include "lunar/Lunar.h"
#include "platform/Clock.h"
#include "platform/InkBounds.h"
#include "platform/Locale.h"
#include "platform/MessageBox.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QStaticText>
#include <QTimer>
#include <QToolTip>
#include <QTransform>
#include <QtMath>

#include <algorithm>

namespace {

// A text keeps this far from the sides of its cell where it fits; a wider one is condensed to
// fit inside them.
constexpr int TextMargin = 1;

// A day's text starts its cell's free width divided by this in from the left: a quarter, where
// centring would take half, so that it sits left of centre.
constexpr int TextLeadDivisor = 4;

class UpdatingScope {
public:
    explicit UpdatingScope(bool& flag)
        : m_flag(flag) {
        m_flag = true;
    }
    ~UpdatingScope() { m_flag = false; }
    UpdatingScope(const UpdatingScope&) = delete;
    UpdatingScope& operator=(const UpdatingScope&) = delete;

private:
    bool& m_flag;
};

} // namespace

QString OutOfRangeMessage() {
    return QString("日期超出了本日历支持的范围（%1年—%2年）。")
        .arg(FirstSupportedYear)
        .arg(LastSupportedYear);
}

TRxCalendar::TRxCalendar(QWidget* parent)
    : TCustomGrid(parent) {
    SetColCount(GridColumns);
    SetRowCount(GridRows);
    SetFixedCols(0);
    SetFixedRows(1);
    SetOptions((DefaultOptions & ~TGridOptions(goRangeSelect)) | goDrawFocusSelected);
    m_date = Today();
    UpdateCalendar();
}

void TRxCalendar::CreateParams(TCreateParams& params) {
    TCustomGrid::CreateParams(params);
    params.Border = true;
    params.ClientEdge = false;
}

void TRxCalendar::SetCalendarDate(TDateTime value) {
    if (value != m_date) {
        m_date = value;
        UpdateCalendar();
        Change();
    }
}

int TRxCalendar::GetDateElement(int index) const {
    const TDateParts parts = DecodeDate(m_date);
    switch (index) {
    case deYear:
        return parts.Year;
    case deMonth:
        return parts.Month;
    case deDay:
        return parts.Day;
    default:
        return -1;
    }
}

void TRxCalendar::SetDateElement(int index, int value) {
    if (value < 1) {
        return;
    }
    TDateParts parts = DecodeDate(m_date);
    switch (index) {
    case deYear:
        if (value == parts.Year) {
            return;
        }
        parts.Year = value;
        break;
    case deMonth:
        if (value > 12 || value == parts.Month) {
            return;
        }
        parts.Month = value;
        parts.Day = std::min(parts.Day, Lunar::DaysInGregorianMonth(parts.Year, parts.Month));
        break;
    case deDay:
        if (value > DaysThisMonth() || value == parts.Day) {
            return;
        }
        parts.Day = value;
        break;
    default:
        return;
    }
    // A year no date can have, or 29 February moved into a common year, changes nothing.
    const auto date = TryEncodeDate(parts.Year, parts.Month, parts.Day);
    if (!date) {
        return;
    }
    m_date = *date;
    m_useCurrentDate = false;
    UpdateCalendar(index == deDay);
    Change();
}

void TRxCalendar::Change() {
    emit OnChange();
}

int TRxCalendar::DaysThisMonth() const {
    const TDateParts parts = DecodeDate(m_date);
    return Lunar::DaysInGregorianMonth(parts.Year, parts.Month);
}

void TRxCalendar::UpdateCalendar() {
    UpdateCalendar(false);
}

void TRxCalendar::UpdateCalendar(bool dayOnly) {
    const UpdatingScope updating(m_updating);
    const int day = DecodeDate(m_date).Day;
    const int firstWeekday = DayOfWeek(m_date - (day - 1));
    const int firstColumn = (firstWeekday - m_startOfWeek + 7) % 7;
    m_monthOffset = 1 - firstColumn;
    MoveColRow(ColOfDay(day), RowOfDay(day));
    if (dayOnly && isVisible()) {
        repaint();
    } else {
        update();
    }
    FollowHint();
    AnnounceCurrentCell(!dayOnly);
}

void TRxCalendar::AnnounceCurrentCell(bool newMonth) {
    // Nothing is announced while the grid is being built or is hidden.
    if (!QAccessible::isActive() || !isVisible()) {
        return;
    }
    if (newMonth) {
        QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&reset);
    }
    RaiseCurrentCellEvent(QAccessible::Selection);
    AnnounceFocusedCell();
}

void TRxCalendar::AnnounceFocusedCell() {
    if (hasFocus()) {
        RaiseCurrentCellEvent(QAccessible::Focus);
    }
}

void TRxCalendar::RaiseCurrentCellEvent(QAccessible::Event type) {
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(this);
    QAccessibleTableInterface* table = grid ? grid->tableInterface() : nullptr;
    QAccessibleInterface* cell = table ? table->cellAt(Row(), Col()) : nullptr;
    if (cell == nullptr) {
        return;
    }
    QAccessibleEvent event(this, type);
    event.setChild(grid->indexOfChild(cell));
    QAccessible::updateAccessibility(&event);
}

void TRxCalendar::focusInEvent(QFocusEvent* event) {
    TCustomGrid::focusInEvent(event);
    // Qt announces the grid as a whole after the focus-in event; the current day is announced
    // after that, as a screen reader's user wants to hear it.
    if (QAccessible::isActive()) {
        QTimer::singleShot(0, this, &TRxCalendar::AnnounceFocusedCell);
    }
}

int TRxCalendar::DayInCell(int col, int row) const {
    if (col < 0 || col >= ColCount() || row <= HeaderRow || row >= TCustomGrid::RowCount()) {
        return 0;
    }
    const int day = DayOfCell(col, row);
    return day >= 1 && day <= DaysThisMonth() ? day : 0;
}

QString TRxCalendar::CellText(int col, int row) const {
    if (row == HeaderRow && col >= 0 && col < ColCount()) {
        return ShortDayName((m_startOfWeek + col) % 7);
    }
    const int day = DayInCell(col, row);
    return day == 0 ? QString() : DayCellText(DateOfDay(day));
}

QString TRxCalendar::CellHint(int col, int row) const {
    const int day = DayInCell(col, row);
    return day == 0 ? QString() : DayHint(DateOfDay(day));
}

QString TRxCalendar::DateText() const {
    return CopyText(m_date);
}

bool TRxCalendar::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        int col = 0;
        int row = 0;
        const QString hint = MouseToCell(help->pos(), col, row) ? CellHint(col, row) : QString();
        if (hint.isEmpty()) {
            m_hint.reset();
            QToolTip::hideText();
            event->ignore();
        } else {
            m_hint = ShownHint{col, row, help->globalPos(), hint};
            QToolTip::showText(help->globalPos(), hint, this, CellRect(col, row));
        }
        return true;
    }
    return TCustomGrid::event(event);
}

void TRxCalendar::FollowHint() {
    // Qt hides the hint once the pointer leaves its cell: while it shows, the pointer is there.
    if (!m_hint) {
        return;
    }
    if (!QToolTip::isVisible() || QToolTip::text() != m_hint->Text) {
        m_hint.reset();
        return;
    }
    const QString hint = CellHint(m_hint->Col, m_hint->Row);
    if (hint == m_hint->Text) {
        return;
    }
    if (hint.isEmpty()) {
        m_hint.reset();
        QToolTip::hideText();
        return;
    }
    m_hint->Text = hint;
    QToolTip::showText(m_hint->GlobalPos, hint, this, CellRect(m_hint->Col, m_hint->Row));
}

bool TRxCalendar::IsWeekend(int col) const {
    return m_weekends.Contains((m_startOfWeek + col) % 7);
}

void TRxCalendar::SetStartOfWeek(TDayOfWeekName value) {
    if (value != m_startOfWeek) {
        m_startOfWeek = value;
        UpdateCalendar();
    }
}

void TRxCalendar::SetWeekends(TDaysOfWeek value) {
    if (value != m_weekends) {
        m_weekends = value;
        UpdateCalendar();
    }
}

void TRxCalendar::SetWeekendColor(const QColor& value) {
    if (value != m_weekendColor) {
        m_weekendColor = value;
        InvalidateGrid();
    }
}

void TRxCalendar::SetUseCurrentDate(bool value) {
    if (value != m_useCurrentDate) {
        m_useCurrentDate = value;
        if (value) {
            m_date = Today();
            UpdateCalendar();
        }
    }
}

void TRxCalendar::PrevDay() {
    const int day = Day();
    if (day > 1) {
        SetDateElement(deDay, day - 1);
    } else {
        SetCalendarDate(m_date - 1);
    }
}

void TRxCalendar::NextDay() {
    const int day = Day();
    if (day < DaysThisMonth()) {
        SetDateElement(deDay, day + 1);
    } else {
        SetCalendarDate(m_date + 1);
    }
}

void TRxCalendar::StepMonth(int delta) {
    const TDateParts parts = DecodeDate(m_date);
    // The day before the first or after the last of the month lies in the month wanted.
    const TDateTime edge =
        delta < 0 ? m_date - parts.Day : m_date + (DaysThisMonth() - parts.Day + 1);
    const TDateParts target = DecodeDate(edge);
    if (target.Year < FirstSupportedYear || target.Year > LastSupportedYear) {
        RefuseOutOfRange();
        return;
    }
    const int day = std::min(parts.Day, Lunar::DaysInGregorianMonth(target.Year, target.Month));
    SetCalendarDate(edge + (day - target.Day));
}

void TRxCalendar::StepYear(int delta) {
    const TDateParts parts = DecodeDate(m_date);
    const int targetYear = parts.Year + (delta < 0 ? -1 : 1);
    // Each direction has its own end: a calendar opened on a year outside the range can still
    // step back towards it. A refused step leaves the date as it was, 29 February too.
    if (delta < 0 ? targetYear < FirstSupportedYear : targetYear > LastSupportedYear) {
        RefuseOutOfRange();
        return;
    }
    if (Lunar::IsLeapYear(parts.Year) && parts.Month == 2 && parts.Day == 29) {
        SetDateElement(deDay, 28);
    }
    SetDateElement(deYear, targetYear);
}

void TRxCalendar::RefuseOutOfRange() {
    ShowMessage(OutOfRangeMessage(), this);
}

void TRxCalendar::WMSize(int clientWidth, int clientHeight) {
    // The grid's lines lie between its columns and between its rows. The rows always leave room
    // for theirs, shown or not.
    const int columnLines = (GridColumns - 1) * GridLineWidth();
    const int rowLines = (GridRows - 1) * GridLineWidth();
    const bool verticalLines = Options() & (goVertLine | goFixedVertLine);
    SetDefaultColWidth((clientWidth - (verticalLines ? columnLines : 0)) / GridColumns);
    SetDefaultRowHeight((clientHeight - rowLines) / GridRows);
}

TRxCalendar::CellTextLayout& TRxCalendar::LayoutOf(const QString& text, const QFont& font) {
    // All the texts of the grid fit many times over; the bound only keeps odd uses in check.
    constexpr qsizetype MaxLayouts = 4096;
    if (font != m_layoutFont || m_layouts.size() >= MaxLayouts) {
        m_layouts.clear();
        m_layoutFont = font;
    }
    auto found = m_layouts.find(text);
    if (found == m_layouts.end()) {
        CellTextLayout layout;
        layout.Text = QStaticText(text);
        layout.Text.setTextFormat(Qt::PlainText);
        layout.Text.prepare(QTransform(), font);
        layout.Width = layout.Text.size().width();
        found = m_layouts.insert(text, layout);
    }
    return *found;
}

void TRxCalendar::DrawCell(TCanvas& canvas, int col, int row, const QRect& rect,
                           TGridDrawState state) {
    const QString text = CellText(col, row);
    if (IsWeekend(col) && !(state & gdSelected)) {
        canvas.FontColor = m_weekendColor;
    }
    if (text.isEmpty()) {
        canvas.FillRect(rect);
        return;
    }
    CellTextLayout& layout = LayoutOf(text, canvas.Font);
    const QSizeF scale = canvas.DeviceScale();
    if (layout.InkScale != scale) {
        layout.InkScale = scale;
        layout.Ink = canvas.TextInk(layout.Text, QPoint(0, 0));
        layout.FittedTo = QSize();
    }
    // The ink stays inside the cell, a header's inside the raised edge painted over it, whatever
    // a font's line and bearings make of the place the text is given; clear of the cell's sides
    // by the margin where it fits.
    const int edge = (state & gdFixed) ? FixedEdgeWidth : 0;
    const QRect inside = canvas.DeviceInterior(rect.adjusted(edge, edge, -edge, -edge));
    const int margin = qRound(TextMargin * scale.width());
    const QRect clear = inside.adjusted(margin, margin, -margin, -margin);
    const QSize room(clear.width(), inside.height());
    if (layout.FittedTo != room) {
        layout.FittedTo = room;
        FitInk(canvas, layout);
    }
    const QRect& ink = layout.FittedInk;
    const int y = rect.top() + (rect.height() - canvas.TextHeight()) / 2;
    QPoint at;
    if (layout.Fit.width() < layout.Fit.height()) {
        // Clipping "31十二月" would leave "31十二", the name of another lunar day. Instead the
        // text is condensed until its ink fills the cell but for the margins.
        at = canvas.DevicePixel(QPointF(rect.left(), y));
        at.rx() = clear.left() - ink.left();
    } else {
        // Left of centre by its width, then moved as little as its ink needs.
        const int textWidth = qCeil(layout.Width);
        at = canvas.DevicePixel(
            QPointF(rect.left() + (rect.width() - textWidth) / TextLeadDivisor, y));
        at.rx() +=
            ShiftInside(ink.left() + at.x(), ink.right() + at.x(), clear.left(), clear.right());
    }
    // Centred by the font's line, then moved likewise.
    const QRect& across = ink.height() <= clear.height() ? clear : inside;
    at.ry() +=
        ShiftInside(ink.top() + at.y(), ink.bottom() + at.y(), across.top(), across.bottom());
    canvas.TextRect(rect, at, layout.Text, layout.Fit);
}

bool TRxCalendar::TextsFitCells(const QFont& font, qreal scale) const {
    // As DrawCell measures them, on the window's device pixels.
    const QPoint inWindow = mapTo(window(), QPoint(0, 0));
    const QTransform toDevice =
        QTransform::fromTranslate(inWindow.x(), inWindow.y()) * QTransform::fromScale(scale, scale);
    const auto fit = [&](const QString& text, int firstRow, int lastRow) {
        QStaticText layout(text);
        layout.setTextFormat(Qt::PlainText);
        layout.prepare(QTransform(), font);
        const int ink = InkBounds(layout, font, QTransform::fromScale(scale, scale)).height();
        for (int row = firstRow; row <= lastRow; ++row) {
            const int edge = row == HeaderRow ? FixedEdgeWidth : 0;
            const QRect inside = CellRect(0, row).adjusted(edge, edge, -edge, -edge);
            if (ink > DeviceInterior(inside, toDevice).height()) {
                return false;
            }
        }
        return true;
    };
    // The weekday names, and every character a day's text may hold: a text's ink is no taller
    // than theirs together. The header, inside its edge, has the least room: it goes first.
    QString headers;
    for (int col = 0; col < GridColumns; ++col) {
        headers += CellText(col, HeaderRow);
    }
    if (!fit(headers, HeaderRow, HeaderRow)) {
        return false;
    }
    QString days = QStringLiteral("0123456789") + QString::fromUtf8(LeapPrefix);
    const auto add = [&days](const auto& names) {
        for (const std::string_view name : names) {
            days += QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        }
    };
    add(LunarDayNames);
    add(LunarMonthNames);
    return fit(days, HeaderRow + 1, RowCount() - 1);
}

// A text whose ink is wider than the room is condensed; one taller than it is drawn smaller.
void TRxCalendar::FitInk(const TCanvas& canvas, CellTextLayout& layout) {
    const QSize room = layout.FittedTo;
    layout.Fit = QSizeF(1, 1);
    layout.FittedInk = layout.Ink;
    if (layout.Ink.isEmpty() || room.isEmpty()) {
        return;
    }
    // Antialiasing may spread the smaller ink by a pixel beyond its share: a few tries.
    for (int tries = 0; tries < 4; ++tries) {
        const QRect ink = layout.FittedInk;
        const qreal slack = tries == 0 ? 0 : 0.5;
        if (ink.height() > room.height()) {
            layout.Fit *= room.height() / (ink.height() + slack);
        }
        if (ink.width() > room.width()) {
            layout.Fit.rwidth() *= room.width() / (ink.width() + slack);
        } else if (ink.height() <= room.height()) {
            return;
        }
        layout.FittedInk = canvas.TextInk(layout.Text, QPoint(0, 0), layout.Fit);
    }
}

bool TRxCalendar::SelectCell(int col, int row) {
    if (m_readOnly && !m_updating) {
        return false;
    }
    if (CellText(col, row).isEmpty()) {
        return false;
    }
    return TCustomGrid::SelectCell(col, row);
}

void TRxCalendar::Click() {
    TCustomGrid::Click();
    const QString text = CellText(Col(), Row());
    if (text.isEmpty()) {
        return;
    }
    bool ok = false;
    int day = text.left(2).toInt(&ok);
    if (!ok) {
        day = text.left(1).toInt(&ok);
    }
    if (ok) {
        SetDateElement(deDay, day);
    }
}

void TRxCalendar::KeyDown(int& key, TShiftState shift) {
    if (!(shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        if (key == Qt::Key_Left || key == KeypadSubtract) {
            PrevDay();
            key = 0;
            return;
        }
        if (key == Qt::Key_Right || key == KeypadAdd) {
            NextDay();
            key = 0;
            return;
        }
    }
    TCustomGrid::KeyDown(key, shift);
}

void TRxCalendar::KeyPress(QChar& key) {
    if (key == QChar('T') || key == QChar('t')) {
        SetCalendarDate(Today());
        key = QChar();
    }
    TCustomGrid::KeyPress(key);
}
