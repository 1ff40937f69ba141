// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Cell painting helpers.
#include "TCanvas.h"

#include <QFontMetrics>

int TCanvas::TextHeight(const QString& text) const {
    const QFontMetrics metrics(Font);
    // One line is the font's line height: what the grid centres its cells by, and asked for on
    // every cell of every paint, where laying the text out would cost more than the paint.
    if (!text.contains(QChar('\n'))) {
        return metrics.height();
    }
    return metrics.size(0, text).height();
}

void TCanvas::FillRect(const QRect& rect) {
    m_painter.fillRect(rect, BrushColor);
}

void TCanvas::TextRect(const QRect& rect, qreal x, qreal y, const QStaticText& text,
                       qreal horizontalScale) {
    FillRect(rect);
    m_painter.save();
    m_painter.setClipRect(rect);
    m_painter.setFont(Font);
    m_painter.setPen(FontColor);
    m_painter.translate(x, y);
    if (horizontalScale != 1.0) {
        m_painter.scale(horizontalScale, 1.0);
    }
    m_painter.drawStaticText(QPointF(0, 0), text);
    m_painter.restore();
}
