// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// TCustomGrid: an owner-drawn grid of equal cells with a current cell, fixed rows and keyboard
// navigation; subclasses draw the cells.
#pragma once

#include "DoubleClick.h"
#include "Keys.h"
#include "TCanvas.h"

#include <QColor>
#include <QFlags>
#include <QWidget>

enum TGridOption {
    goFixedVertLine = 0x01,
    goFixedHorzLine = 0x02,
    goVertLine = 0x04,
    goHorzLine = 0x08,
    goRangeSelect = 0x10,
    goDrawFocusSelected = 0x20,
};
Q_DECLARE_FLAGS(TGridOptions, TGridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TGridOptions)

// A cell's state as DrawCell gets it. QWidget's own focus handlers repaint the grid when it
// gains or loses the focus, so gdFocused is always up to date.
enum TGridDrawStateFlag {
    gdSelected = 0x1, // the current cell
    gdFocused = 0x2,  // the current cell while the grid has the focus
    gdFixed = 0x4,
};
Q_DECLARE_FLAGS(TGridDrawState, TGridDrawStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TGridDrawState)

// How the grid's window is framed; subclasses change it in CreateParams.
struct TCreateParams {
    bool Border = false;    // a plain one-pixel frame
    bool ClientEdge = true; // a sunken two-pixel edge
};

class TCustomGrid : public QWidget {
    Q_OBJECT

public:
    static constexpr TGridOptions DefaultOptions =
        TGridOptions(goFixedVertLine) | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
    static constexpr int DefaultColWidthValue = 64;
    static constexpr int DefaultRowHeightValue = 24;
    // The raised edge of a fixed cell, painted over the cell after DrawCell (Edges.h).
    static constexpr int FixedEdgeWidth = 1;

    explicit TCustomGrid(QWidget* parent = nullptr);

    int ColCount() const { return m_colCount; }
    void SetColCount(int count);
    int RowCount() const { return m_rowCount; }
    void SetRowCount(int count);
    int FixedRows() const { return m_fixedRows; }
    void SetFixedRows(int count);
    int FixedCols() const { return m_fixedCols; }
    void SetFixedCols(int count);

    TGridOptions Options() const { return m_options; }
    void SetOptions(TGridOptions options);

    int DefaultColWidth() const { return m_colWidth; }
    void SetDefaultColWidth(int width);
    int DefaultRowHeight() const { return m_rowHeight; }
    void SetDefaultRowHeight(int height);
    int GridLineWidth() const { return m_gridLineWidth; }
    void SetGridLineWidth(int width);

    // Background of the non-fixed cells.
    QColor Color() const { return m_color; }
    void SetColor(const QColor& color);

    // The current cell.
    int Col() const { return m_col; }
    int Row() const { return m_row; }

    // The cell's rectangle in widget coordinates (empty if out of the grid).
    QRect CellRect(int col, int row) const;
    // The cell under a point of the widget; false on a grid line or outside the cells.
    bool MouseToCell(QPoint point, int& col, int& row) const;

    // The client area: the widget without its frame.
    QRect ClientRect() const { return contentsRect(); }
    // Sizes the cells for the grid's present size now, as a resize does: a hidden grid hears of
    // its size only when shown.
    void SizeCells() { WMSize(ClientRect().width(), ClientRect().height()); }

signals:
    void OnClick();
    void OnDblClick();

protected:
    virtual void CreateParams(TCreateParams& params);
    // Applies CreateParams to the frame; runs before the grid is first shown.
    void RecreateWnd();

    // Paints one cell; the canvas already has the cell's font, text colour and background.
    virtual void DrawCell(TCanvas& canvas, int col, int row, const QRect& rect,
                          TGridDrawState state) = 0;
    // Asked before the current cell moves; false keeps it where it is.
    virtual bool SelectCell(int col, int row);
    // The user focused a cell, by mouse or by the grid's keys.
    virtual void Click();
    virtual void DblClick();
    // Key handling; setting key to 0 stops it from reaching the grid's own navigation.
    virtual void KeyDown(int& key, TShiftState shift);
    // Typed characters, as single-key commands match them (ShortcutCharOf: a letter key of a
    // layout without Latin letters types the US layout's letter); setting key to a null
    // character consumes it.
    virtual void KeyPress(QChar& key);
    // The client area changed size.
    virtual void WMSize(int clientWidth, int clientHeight);

    // Moves the current cell if SelectCell allows it, without raising Click.
    void MoveColRow(int col, int row);
    // Moves the current cell if SelectCell allows it, then raises Click.
    void FocusCell(int col, int row);
    void InvalidateGrid() { update(); }

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool IsFixed(int col, int row) const { return col < m_fixedCols || row < m_fixedRows; }
    void PrepareCanvas(TCanvas& canvas, TGridDrawState state) const;
    void DrawGridLines(QPainter& painter) const;
    void DrawFrame(QPainter& painter) const;
    void ClampCurrent();

    int m_colCount = 5;
    int m_rowCount = 5;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    TGridOptions m_options = DefaultOptions;
    int m_colWidth = DefaultColWidthValue;
    int m_rowHeight = DefaultRowHeightValue;
    int m_gridLineWidth = 1;
    QColor m_color;
    int m_col = 1;
    int m_row = 1;
    TCreateParams m_params;
    bool m_created = false;
    DoubleClick m_doubleClick;
};
