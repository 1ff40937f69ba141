// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The frame a window manager puts around a top-level window, and placing a window by that frame.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

// The frame the window manager will give the window, in device pixels (left, top, right,
// bottom), asked for before the window is mapped. Zero margins where no window manager answers
// (a bare X server) and off X11: the window is then placed by its inside.
QMargins RequestFrameExtents(QWidget& window);

// The window's inside as it lies on the screen, in device pixels.
QRect DeviceGeometry(QWidget& window);

// A part of the window's screen in device pixels, as converted from Qt's coordinates, kept within
// the X11 root window: at a fractional scale Qt's coordinates round the screen's size, and its
// far edges can come out a pixel past the screen's. Unchanged off X11.
QRect WithinRootWindow(QWidget& window, const QRect& deviceRect);

// Puts the window, not yet shown, so that the top-left corner of its frame lies on the given
// point of the screen, in device pixels: exact also where device pixels are finer than Qt's
// coordinates (at scale 2 a frame one pixel wide puts the window on an odd pixel).
void MoveFrameTo(QWidget& window, QPoint frameTopLeft, const QMargins& frame);
