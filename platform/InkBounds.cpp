// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Measuring a text's ink by drawing it.
#include "InkBounds.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <QTransform>
#include <QtMath>

#include <algorithm>

QRect InkBounds(const QStaticText& text, const QFont& font, const QTransform& transform) {
    // Drawn on an opaque white canvas, as on a window, so that subpixel antialiasing spreads its
    // ink there as on the screen; with room around the text for any ink beyond its line.
    const QFontMetricsF metrics(font);
    const qreal room = metrics.height();
    const QRectF around = QRectF(QPointF(0, 0), text.size()).adjusted(-room, -room, room, room);
    // The canvas keeps the fraction of the text's place, on which the antialiasing depends.
    const QPoint whole(qFloor(transform.dx()), qFloor(transform.dy()));
    const QTransform onCanvas = transform * QTransform::fromTranslate(-whole.x(), -whole.y());
    const QRect canvasRect = onCanvas.mapRect(around).toAlignedRect();
    QImage canvas(canvasRect.size(), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.setTransform(onCanvas *
                             QTransform::fromTranslate(-canvasRect.left(), -canvasRect.top()));
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawStaticText(QPointF(0, 0), text);
    }
    // The rows with ink, and in them the first and the last pixel with ink.
    const int width = canvas.width();
    const int height = canvas.height();
    int top = height;
    int bottom = -1;
    int left = width;
    int right = -1;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        int x = 0;
        while (x < width && (line[x] & 0xffffff) == 0xffffff) {
            ++x;
        }
        if (x == width) {
            continue;
        }
        top = std::min(top, y);
        bottom = y;
        left = std::min(left, x);
        int last = width - 1;
        while ((line[last] & 0xffffff) == 0xffffff) {
            --last;
        }
        right = std::max(right, last);
    }
    if (bottom < 0) {
        return QRect();
    }
    return QRect(QPoint(left, top), QPoint(right, bottom)).translated(canvasRect.topLeft() + whole);
}

QRect DeviceInterior(const QRect& rect, const QTransform& toDevice) {
    const QRectF device = toDevice.mapRect(QRectF(rect));
    return QRect(QPoint(qCeil(device.left()), qCeil(device.top())),
                 QPoint(qFloor(device.right()) - 1, qFloor(device.bottom()) - 1));
}

int ShiftInside(int low, int high, int min, int max) {
    if (high - low > max - min) {
        return (min + max - low - high) / 2;
    }
    if (low < min) {
        return min - low;
    }
    return high > max ? max - high : 0;
}
