// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Cell painting helpers.
#include "TCanvas.h"

#include "InkBounds.h"

#include <QFontMetrics>
#include <QtMath>

int TCanvas::TextHeight() const {
    // The font's line height, what the grid centres its cells by: asked for on every cell of
    // every paint, where laying the text out would cost more than the paint.
    return QFontMetrics(Font).height();
}

void TCanvas::FillRect(const QRect& rect) {
    m_painter.fillRect(rect, BrushColor);
}

QPoint TCanvas::DevicePixel(QPointF point) const {
    return m_painter.deviceTransform().map(point).toPoint();
}

QSizeF TCanvas::DeviceScale() const {
    const QTransform device = m_painter.deviceTransform();
    return QSizeF(device.m11(), device.m22());
}

QRect TCanvas::DeviceInterior(const QRect& rect) const {
    return ::DeviceInterior(rect, m_painter.deviceTransform());
}

QTransform TCanvas::DeviceTransformAt(QPoint at, QSizeF size) const {
    // The painter's scale to device pixels, without the rotation a grid never has.
    const QTransform device = m_painter.deviceTransform();
    return QTransform(device.m11() * size.width(), 0, 0, device.m22() * size.height(), at.x(),
                      at.y());
}

QRect TCanvas::TextInk(const QStaticText& text, QPoint at, QSizeF size) const {
    return InkBounds(text, Font, DeviceTransformAt(at, size));
}

void TCanvas::TextRect(const QRect& rect, QPoint at, const QStaticText& text, QSizeF size) {
    FillRect(rect);
    m_painter.save();
    m_painter.setClipRect(rect);
    m_painter.setFont(Font);
    m_painter.setPen(FontColor);
    // Placed in device pixels: the text's top-left lands on the pixel at, as TextInk measured.
    const QTransform device = m_painter.deviceTransform();
    const QPointF origin = device.inverted().map(QPointF(at));
    m_painter.translate(origin);
    if (size != QSizeF(1, 1)) {
        m_painter.scale(size.width(), size.height());
    }
    m_painter.drawStaticText(QPointF(0, 0), text);
    m_painter.restore();
}
