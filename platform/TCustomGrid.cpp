// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The owner-drawn grid base.
#include "TCustomGrid.h"

#include "Edges.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Keeps a grid of equally sized cells with one current cell, paints it, and turns keys and mouse
// presses into moves of that cell. User moves go through FocusCell to MoveColRow, where SelectCell
// can refuse them. Painting and hit testing both take their geometry from CellRect, so a cell is
// hit where it is drawn. Frame margins exist once RecreateWnd has run, which the first polish sees
// to.
constexpr int ClientEdgeWidth = 2;
constexpr int BorderWidth = 1;
// The plain frame is the classic window-frame colour: black.
const QColor FrameColor(Qt::black);
const QColor ClientEdgeDark(0x80, 0x80, 0x80);
const QColor ClientEdgeLight(Qt::white);

} // namespace

TCustomGrid::TCustomGrid(QWidget* parent)
    : QWidget(parent)
    , m_color(palette().color(QPalette::Base)) {
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background before a paint, so paintEvent has to cover each pixel of
    // the widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// At least one column remains and at least one of them is not fixed, which keeps the lower bound
// in ClampCurrent from passing the upper one. Cutting 5 columns with 2 fixed down to 2 leaves 1
// fixed, and the current column becomes 1.
void TCustomGrid::SetColCount(int count) {
    m_colCount = std::max(count, 1);
    m_fixedCols = std::min(m_fixedCols, m_colCount - 1);
    ClampCurrent();
}

void TCustomGrid::SetRowCount(int count) {
    m_rowCount = std::max(count, 1);
    m_fixedRows = std::min(m_fixedRows, m_rowCount - 1);
    ClampCurrent();
}

// Limited by the row count of the moment, so the count has to be set first: with a single row,
// asking for one fixed row gives none.
void TCustomGrid::SetFixedRows(int count) {
    m_fixedRows = std::clamp(count, 0, m_rowCount - 1);
    ClampCurrent();
}

void TCustomGrid::SetFixedCols(int count) {
    m_fixedCols = std::clamp(count, 0, m_colCount - 1);
    ClampCurrent();
}

// Pulls the current cell back into the selectable range without asking SelectCell and without a
// click.
void TCustomGrid::ClampCurrent() {
    m_col = std::clamp(m_col, m_fixedCols, m_colCount - 1);
    m_row = std::clamp(m_row, m_fixedRows, m_rowCount - 1);
    update();
}

void TCustomGrid::SetOptions(TGridOptions options) {
    m_options = options;
    update();
}

void TCustomGrid::SetDefaultColWidth(int width) {
    m_colWidth = std::max(width, 0);
    update();
}

void TCustomGrid::SetDefaultRowHeight(int height) {
    m_rowHeight = std::max(height, 0);
    update();
}

void TCustomGrid::SetGridLineWidth(int width) {
    m_gridLineWidth = std::max(width, 0);
    update();
}

void TCustomGrid::SetColor(const QColor& color) {
    m_color = color;
    update();
}

// The rectangle leaves out the grid lines, but the step to the next cell includes them: with
// columns 20 wide and lines of 1, column 3 starts 63 pixels into the client area. One of the two
// options for a direction is enough to make room for its lines throughout. A cell outside the grid
// gives an empty rectangle.
QRect TCustomGrid::CellRect(int col, int row) const {
    if (col < 0 || col >= m_colCount || row < 0 || row >= m_rowCount) {
        return {};
    }
    const bool vertLines = m_options & (goFixedVertLine | goVertLine);
    const bool horzLines = m_options & (goFixedHorzLine | goHorzLine);
    const int colStep = m_colWidth + (vertLines ? m_gridLineWidth : 0);
    const int rowStep = m_rowHeight + (horzLines ? m_gridLineWidth : 0);
    const QRect client = ClientRect();
    return QRect(client.left() + col * colStep, client.top() + row * rowStep, m_colWidth,
                 m_rowHeight);
}

// A point on a grid line or the frame belongs to no cell; col and row then keep what the caller
// put in them.
bool TCustomGrid::MouseToCell(QPoint point, int& col, int& row) const {
    for (int r = 0; r < m_rowCount; ++r) {
        for (int c = 0; c < m_colCount; ++c) {
            if (CellRect(c, r).intersected(ClientRect()).contains(point)) {
                col = c;
                row = r;
                return true;
            }
        }
    }
    return false;
}

void TCustomGrid::CreateParams(TCreateParams&) {}

void TCustomGrid::RecreateWnd() {
    // Starts from fresh parameters, so nothing set by an earlier CreateParams call lingers.
    m_params = TCreateParams{};
    CreateParams(m_params);
    // With both edges the frame is 1 + 2 = 3 pixels on each side.
    const int frame =
        (m_params.Border ? BorderWidth : 0) + (m_params.ClientEdge ? ClientEdgeWidth : 0);
    setContentsMargins(frame, frame, frame, frame);
    m_created = true;
    SizeCells();
    update();
}

bool TCustomGrid::SelectCell(int, int) {
    return true;
}

void TCustomGrid::Click() {
    emit OnClick();
}

void TCustomGrid::DblClick() {
    emit OnDblClick();
}

void TCustomGrid::WMSize(int, int) {}

// A target outside the selectable cells is dropped, not clamped, and SelectCell is asked only
// about a real change.
void TCustomGrid::MoveColRow(int col, int row) {
    if (col < m_fixedCols || col >= m_colCount || row < m_fixedRows || row >= m_rowCount) {
        return;
    }
    if ((col != m_col || row != m_row) && SelectCell(col, row)) {
        m_col = col;
        m_row = row;
        update();
    }
}

// Click follows even when the cell was already current or SelectCell refused the move.
void TCustomGrid::FocusCell(int col, int row) {
    MoveColRow(col, row);
    Click();
}

// Setting key to 0 tells keyPressEvent that the key was used; any other value leaves it to the
// parent widget.
void TCustomGrid::KeyDown(int& key, TShiftState shift) {
    if (shift & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return;
    }
    int col = m_col;
    int row = m_row;
    switch (key) {
    case Qt::Key_Up:
        row = std::max(row - 1, m_fixedRows);
        break;
    case Qt::Key_Down:
        row = std::min(row + 1, m_rowCount - 1);
        break;
    case Qt::Key_Left:
        col = std::max(col - 1, m_fixedCols);
        break;
    case Qt::Key_Right:
        col = std::min(col + 1, m_colCount - 1);
        break;
    case Qt::Key_Home:
        col = m_fixedCols;
        break;
    case Qt::Key_End:
        col = m_colCount - 1;
        break;
    default:
        return;
    }
    // Used up even at the grid's edge, where nothing moves, so that an arrow there does not travel
    // on to the parent.
    key = 0;
    if (col != m_col || row != m_row) {
        FocusCell(col, row);
    }
}

void TCustomGrid::KeyPress(QChar&) {}

bool TCustomGrid::event(QEvent* event) {
    // The constructor could not do this: a virtual call there would not reach a derived class's
    // CreateParams.
    if (event->type() == QEvent::Polish && !m_created) {
        RecreateWnd();
    }
    return QWidget::event(event);
}

void TCustomGrid::resizeEvent(QResizeEvent*) {
    SizeCells();
}

void TCustomGrid::PrepareCanvas(TCanvas& canvas, TGridDrawState state) const {
    canvas.Font = font();
    const QPalette& pal = palette();
    // Fixed is tested before selected, so a header cell keeps the button colours whatever else is
    // set.
    if (state & gdFixed) {
        canvas.BrushColor = pal.color(QPalette::Button);
        canvas.FontColor = pal.color(QPalette::ButtonText);
    } else if (state & gdSelected) {
        // The current cell is the chosen day: marked alike with or without the focus, in an
        // active window or not.
        canvas.BrushColor = pal.color(QPalette::Active, QPalette::Highlight);
        canvas.FontColor = pal.color(QPalette::Active, QPalette::HighlightedText);
    } else {
        canvas.BrushColor = m_color;
        canvas.FontColor = pal.color(QPalette::WindowText);
    }
}

void TCustomGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect client = ClientRect();
    // Drawn before the clip is set, because the frame lies outside the client area.
    DrawFrame(painter);
    painter.fillRect(client, m_color);
    painter.setClipRect(client);
    TCanvas canvas(painter);
    for (int row = 0; row < m_rowCount; ++row) {
        for (int col = 0; col < m_colCount; ++col) {
            const QRect rect = CellRect(col, row);
            if (!rect.intersects(client)) {
                continue;
            }
            TGridDrawState state;
            if (IsFixed(col, row)) {
                state |= gdFixed;
            } else if (col == m_col && row == m_row) {
                state |= gdSelected;
                if (hasFocus()) {
                    state |= gdFocused;
                }
            }
            PrepareCanvas(canvas, state);
            // Whatever pen, clip or transform DrawCell leaves behind is undone before the next
            // cell.
            painter.save();
            DrawCell(canvas, col, row, rect, state);
            painter.restore();
            if (state & gdFixed) {
                // The raised edge of a header cell.
                PaintEdges(painter, rect, palette().color(QPalette::Light),
                           palette().color(QPalette::Dark));
            }
        }
    }
    // Last, so that no cell's painting covers the lines.
    DrawGridLines(painter);
}

void TCustomGrid::DrawGridLines(QPainter& painter) const {
    if (m_gridLineWidth == 0) {
        return;
    }
    // Each cell owns the line to its right and the line below it, crossings included.
    const QColor lineColor = palette().color(QPalette::Mid);
    const int lw = m_gridLineWidth;
    for (int row = 0; row < m_rowCount; ++row) {
        for (int col = 0; col < m_colCount; ++col) {
            const QRect cell = CellRect(col, row);
            const bool fixed = IsFixed(col, row);
            if (m_options & (fixed ? goFixedVertLine : goVertLine)) {
                // QRect's right() is the last pixel inside, so the line starts one further on. It
                // runs lw past the cell's height to fill the crossing: a cell 18 high with lines
                // of 1 gets a line of 19.
                painter.fillRect(QRect(cell.right() + 1, cell.top(), lw, cell.height() + lw),
                                 lineColor);
            }
            if (m_options & (fixed ? goFixedHorzLine : goHorzLine)) {
                painter.fillRect(QRect(cell.left(), cell.bottom() + 1, cell.width() + lw, lw),
                                 lineColor);
            }
        }
    }
}

void TCustomGrid::DrawFrame(QPainter& painter) const {
    // Filled edges: with the client area they cover the whole widget, which paints all of itself.
    QRect outer = rect();
    // The border is the outer ring; shrinking the rectangle by it puts the client edge just
    // inside, or at the widget's rim when there is no border.
    if (m_params.Border) {
        PaintEdges(painter, outer, FrameColor, FrameColor);
        outer.adjust(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth);
    }
    if (m_params.ClientEdge) {
        // Sunken: dark above and left, light below and right, two pixels deep.
        PaintEdges(painter, outer, ClientEdgeDark, ClientEdgeLight);
        PaintEdges(painter, outer.adjusted(1, 1, -1, -1), FrameColor,
                   palette().color(QPalette::Button));
    }
}

void TCustomGrid::mousePressEvent(QMouseEvent* event) {
    // Told of each press before the button is checked, so presses of other buttons count in its
    // sequence too.
    const bool doubleClick = m_doubleClick.Press(*event);
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    int col = 0;
    int row = 0;
    if (MouseToCell(event->position().toPoint(), col, row) && !IsFixed(col, row)) {
        FocusCell(col, row);
    }
    // After FocusCell, so a handler finds the pressed cell already current, unless the move was
    // refused.
    if (doubleClick) {
        DblClick();
    }
}

void TCustomGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of Qt's double-click comes as this event alone; whether it ends a
    // double-click by the desktop's distance is told in the press.
    mousePressEvent(event);
}

void TCustomGrid::keyPressEvent(QKeyEvent* event) {
    int key = KeyCodeOf(*event);
    // KeyDown comes first and may clear the key, yet a printable character still goes to KeyPress
    // afterwards.
    KeyDown(key, ShiftStateOf(*event));
    bool handled = key == 0;
    // With Ctrl or Alt held a letter is a shortcut, not a typed character.
    const QString text = event->text();
    const bool typed =
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // isPrint keeps out control characters, such as those Enter and Backspace carry as text.
    if (typed && !text.isEmpty() && text.at(0).isPrint()) {
        QChar ch = ShortcutCharOf(*event);
        KeyPress(ch);
        // KeyPress reports a used character by making it null; either handler is enough to accept
        // the event.
        handled = handled || ch.isNull();
    }
    if (handled) {
        event->accept();
    } else {
        event->ignore();
    }
}
