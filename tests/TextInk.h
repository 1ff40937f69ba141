// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// TextInk: the texts a window paints and their ink, measured without the clips they are painted
// with, so that a text cut off by its control shows whole here and sticks out of it.
#pragma once

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

// One run of text as Qt paints it (a stretch of a line in one font and script).
struct DrawnText {
    QPointer<QWidget> Widget; // the control that painted it
    QString Text;
    // Every device pixel its ink covers at all, drawn on its own without any clip, in the picture
    // of the window at the scale (the window's top-left pixel is 0, 0). Empty for a text without
    // ink, such as a space.
    QRect Ink;
    // The ink's coverage (alpha), one pixel for each pixel of Ink.
    QImage Coverage;
};

// Paints the window and its children as a screen of the scale shows them (Qt's device pixel
// ratio) and returns every text painted, in the order painted.
std::vector<DrawnText> TextsDrawnIn(QWidget& window, qreal scale);

// The device pixels wholly inside a rectangle of logical pixels at the scale: at fractional
// scales the pixels at its edges are shared with what lies beside it.
QRect DeviceInterior(const QRect& logical, qreal scale);

// The share of a text's ink (its coverage, summed) that lies inside an area of device pixels.
double ShareOfInkInside(const DrawnText& text, const QRect& area);
