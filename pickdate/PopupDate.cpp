// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Creating the date dialog and dropping it down from an anchor.
#include "PopupDate.h"

#include "platform/WindowFrame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// The device pixel where a pixel edge of Qt's coordinates lies.
int DeviceEdge(int edge, qreal ratio) {
    return static_cast<int>(std::lround(edge * ratio));
}

// A rectangle of Qt's coordinates in device pixels: its edges scaled, so that neighbours stay
// neighbours.
QRect ToDevicePixels(const QRect& rect, qreal ratio) {
    return QRect(QPoint(DeviceEdge(rect.left(), ratio), DeviceEdge(rect.top(), ratio)),
                 QPoint(DeviceEdge(rect.left() + rect.width(), ratio) - 1,
                        DeviceEdge(rect.top() + rect.height(), ratio) - 1));
}

// The least move along one axis that brings [start, start + length) inside [from, from + room);
// with no room for all of it, its start.
int FitInto(int start, int length, int from, int room) {
    if (length > room) {
        return from;
    }
    return std::clamp(start, from, from + room - length);
}

// Where the dialog drops down from the anchor, and which of its edges the rules put there.
struct Drop {
    QPoint TopLeft;
    bool Above = false;       // its bottom edge at the anchor's top row, not its top at the last
    bool LeftAligned = false; // its left edge at the anchor's, not its right edge at the anchor's
};

Drop DropFrom(const QRect& anchor, QSize dialog, const QRect& screen, int overlap) {
    Drop drop;
    int top = anchor.top() + anchor.height() - overlap;
    if (screen.top() + screen.height() < top + dialog.height()) {
        top = anchor.top() - dialog.height() + overlap;
        drop.Above = true;
        if (top < screen.top()) {
            top = anchor.top() + anchor.height() - overlap;
            drop.Above = false;
        }
    }
    int left = anchor.left() + anchor.width() - dialog.width();
    if (left < screen.left()) {
        left = anchor.left();
        drop.LeftAligned = true;
    }
    drop.TopLeft = {left, top};
    return drop;
}

// Whether, along one axis, the far edge (right, bottom) holds the window where it is, rather
// than the near one: the edge the rules put it by, unless it was then pushed back into the
// area from one side; larger than the area, its near edge (with the title bar) is.
bool HeldByFarEdge(int dropped, int kept, int length, int room, bool droppedByFarEdge) {
    if (length > room) {
        return false;
    }
    if (kept != dropped) {
        return kept < dropped;
    }
    return droppedByFarEdge;
}

} // namespace

std::unique_ptr<TSelectDateDlg> CreateDateDialog(const QString& caption) {
    // Qt lays the dialog out in device-independent pixels and scales it, text and glyphs included,
    // to the screen's resolution itself, so the 96-dpi layout serves every screen.
    auto dialog = std::make_unique<TSelectDateDlg>();
    if (!caption.isEmpty()) {
        dialog->SetCaption(caption);
    }
    return dialog;
}

QPoint PopupPosition(const QRect& anchor, QSize dialog, const QRect& screen, int overlap) {
    return DropFrom(anchor, dialog, screen, overlap).TopLeft;
}

QPoint KeepOnScreen(const QRect& window, const QRect& available) {
    if (available.contains(window)) {
        return window.topLeft();
    }
    return {FitInto(window.left(), window.width(), available.left(), available.width()),
            FitInto(window.top(), window.height(), available.top(), available.height())};
}

FramePlace DropDownPlace(const QRect& anchor, QSize dialog, const QRect& screen,
                         const QRect& available, int overlap) {
    const Drop drop = DropFrom(anchor, dialog, screen, overlap);
    const QPoint kept = KeepOnScreen(QRect(drop.TopLeft, dialog), available);
    const bool east = HeldByFarEdge(drop.TopLeft.x(), kept.x(), dialog.width(), available.width(),
                                    !drop.LeftAligned);
    const bool south =
        HeldByFarEdge(drop.TopLeft.y(), kept.y(), dialog.height(), available.height(), drop.Above);
    const FrameGravity gravity = south ? (east ? FrameGravity::SouthEast : FrameGravity::SouthWest)
                                       : (east ? FrameGravity::NorthEast : FrameGravity::NorthWest);
    return {kept, gravity};
}

bool PopupDate(TDateTime& date, QWidget& anchor) {
    const std::unique_ptr<TSelectDateDlg> dialog = CreateDateDialog(QString());
    // The native window exists now, so its size is final; the dialog stays where it is put.
    dialog->winId();
    dialog->SetPosition(poDesigned);

    const QPoint anchorTopLeft = anchor.mapToGlobal(QPoint(0, 0));
    QScreen* screen = QGuiApplication::screenAt(anchorTopLeft);
    if (!screen) {
        screen = anchor.screen();
    }
    // The window manager's frame is counted in device pixels, so the placement is too.
    const qreal ratio = screen->devicePixelRatio();
    const QRect inside = ToDevicePixels(QRect(QPoint(0, 0), dialog->size()), ratio);
    // The anchor's last row, overlapped, is as high as the device pixels it covers.
    const QRect anchorRect(anchorTopLeft, anchor.size());
    const int bottomEdge = anchorRect.top() + anchorRect.height();
    const int lastRowHeight = DeviceEdge(bottomEdge, ratio) - DeviceEdge(bottomEdge - 1, ratio);
    const QRect anchorPixels = ToDevicePixels(anchorRect, ratio);
    const QRect screenPixels = WithinRootWindow(*dialog, ToDevicePixels(screen->geometry(), ratio));
    const QRect availablePixels =
        WithinRootWindow(*dialog, ToDevicePixels(screen->availableGeometry(), ratio));
    // The window manager tells the frame's size only once the dialog is shown.
    dialog->SetFramePlacement([=](const QMargins& frame) {
        return DropDownPlace(anchorPixels, inside.marginsAdded(frame).size(), screenPixels,
                             availablePixels, lastRowHeight);
    });

    dialog->SetDate(date);
    if (dialog->ShowModal() != mrOk) {
        return false;
    }
    date = dialog->GetDate();
    return true;
}
