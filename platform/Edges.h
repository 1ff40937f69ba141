// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The one-pixel edges of raised and sunken frames.
#pragma once

class QColor;
class QPainter;
class QRect;

// Fills the four one-pixel edges of the rectangle: the top and left ones in one colour, the
// bottom and right ones, corners included, in the other. Filled rather than stroked, so that at
// any scale the edges cover their share of the pixels: qDrawShadePanel, which strokes them,
// matches this at scale 1 only.
void PaintEdges(QPainter& painter, const QRect& rect, const QColor& topLeft,
                const QColor& bottomRight);
