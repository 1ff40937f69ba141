// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The one-pixel edges of raised and sunken frames.
#include "Edges.h"

#include <QColor>
#include <QPainter>
#include <QRect>

void PaintEdges(QPainter& painter, const QRect& rect, const QColor& topLeft,
                const QColor& bottomRight) {
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), topLeft);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), topLeft);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
}
