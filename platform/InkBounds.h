// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// InkBounds: the device pixels a text's ink covers, found by drawing it.
#pragma once

#include <QRect>

class QFont;
class QStaticText;
class QTransform;

// The device pixels the ink of a text covers when a painter with the font draws it with its
// top-left at the origin of the transform (from the painter's coordinates to device pixels: the
// screen's scale, any stretch of the text, and where its top-left lands). Empty for a text
// without ink. A font's metrics bound its glyphs only roughly (a line's height says little of
// where a fallback font's ink goes, a bearing may reach out of the advance); this is what is
// drawn.
QRect InkBounds(const QStaticText& text, const QFont& font, const QTransform& transform);

// The device pixels wholly inside a rectangle that a transform maps to device pixels: at
// fractional scales the pixels at its edges are shared with what lies beside it.
QRect DeviceInterior(const QRect& rect, const QTransform& toDevice);

// How far a span of pixels [low, high] must move to lie within [min, max] (both ends included);
// one longer than that is centred on it.
int ShiftInside(int low, int high, int min, int max);
