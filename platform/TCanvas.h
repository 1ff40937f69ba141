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

    // The height of a line of text in Font, a cell's text being one line.
    int TextHeight() const;

    void FillRect(const QRect& rect);

    // Where a text lands on the screen, in device pixels (the painter's coordinates scaled to the
    // screen): the pixel nearest to a point, and the pixels wholly inside a rectangle.
    QPoint DevicePixel(QPointF point) const;
    // Device pixels per pixel of the painter's coordinates, across and down.
    QSizeF DeviceScale() const;
    QRect DeviceInterior(const QRect& rect) const;
    // The device pixels the text's ink covers when TextRect draws it in Font with its top-left on
    // the device pixel at, at the size given.
    QRect TextInk(const QStaticText& text, QPoint at, QSizeF size = QSizeF(1, 1)) const;

    // Fills rect with BrushColor and draws a laid-out text with its top-left on the device pixel
    // at, clipped to rect. A size below 1 draws the text smaller that way: condensed, its width
    // times the size's width, and its height times the size's height.
    void TextRect(const QRect& rect, QPoint at, const QStaticText& text,
                  QSizeF size = QSizeF(1, 1));

private:
    // The painter's transform to device pixels with its origin moved to the device pixel.
    QTransform DeviceTransformAt(QPoint at, QSizeF size) const;

    QPainter& m_painter;
};
