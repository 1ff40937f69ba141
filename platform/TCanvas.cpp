// SPDX-License-Identifier: MIT
// Cell painting helpers.
#include "TCanvas.h"

#include <QFontMetrics>
#include <QFontMetricsF>

int TCanvas::TextWidth(const QString& text) const {
    return QFontMetrics(Font).horizontalAdvance(text);
}

int TCanvas::TextHeight(const QString&) const {
    return QFontMetrics(Font).height();
}

void TCanvas::FillRect(const QRect& rect) {
    m_painter.fillRect(rect, BrushColor);
}

void TCanvas::TextRect(const QRect& rect, qreal x, qreal y, const QString& text,
                       qreal horizontalScale) {
    FillRect(rect);
    if (text.isEmpty()) {
        return;
    }
    m_painter.save();
    m_painter.setClipRect(rect);
    m_painter.setFont(Font);
    m_painter.setPen(FontColor);
    const qreal baseline = y + QFontMetricsF(Font).ascent();
    if (horizontalScale == 1.0) {
        m_painter.drawText(QPointF(x, baseline), text);
    } else {
        m_painter.translate(x, baseline);
        m_painter.scale(horizontalScale, 1.0);
        m_painter.drawText(QPointF(0, 0), text);
    }
    m_painter.restore();
}

void TCanvas::TextRect(const QRect& rect, qreal x, qreal y, const QStaticText& text,
                       qreal horizontalScale) {
    FillRect(rect);
    m_painter.save();
    m_painter.setClipRect(rect);
    m_painter.setFont(Font);
    m_painter.setPen(FontColor);
    if (horizontalScale == 1.0) {
        m_painter.drawStaticText(QPointF(x, y), text);
    } else {
        m_painter.translate(x, y);
        m_painter.scale(horizontalScale, 1.0);
        m_painter.drawStaticText(QPointF(0, 0), text);
    }
    m_painter.restore();
}
