// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// TCanvas: the painter of one grid cell with the font and colours the grid prepared for it.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QStaticText>

class TCanvas {
public:
    explicit TCanvas(QPainter& painter)
        : m_painter(painter) {}

    QFont Font;
    QColor FontColor;
    QColor BrushColor;

    // The height of a text in Font: one line's for a text without a line break, else its lines'.
    int TextHeight(const QString& text) const;

    void FillRect(const QRect& rect);

    // Fills rect with BrushColor and draws a laid-out text with its top-left at (x, y), clipped
    // to rect. A horizontal scale below 1 draws the text condensed, its width times the scale.
    void TextRect(const QRect& rect, qreal x, qreal y, const QStaticText& text,
                  qreal horizontalScale = 1.0);

private:
    QPainter& m_painter;
};
