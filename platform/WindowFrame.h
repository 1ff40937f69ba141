// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The frame a window manager puts around a top-level window, and placing a window by that frame.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

// Which point of its frame the window manager puts where that point of the window itself was
// (the ICCCM's window gravity): a corner of the frame, or its centre, takes the place of the
// window's; or the window's inside stays where it is (Qt's own choice).
enum class FrameGravity : std::uint32_t {
    NorthWest = 1,
    NorthEast = 3,
    Center = 5,
    SouthWest = 7,
    SouthEast = 9,
    Static = 10,
};

// Where a window's frame is wanted: its top-left corner, in device pixels, and the point of it
// that the window manager is to keep in place whatever the frame's size.
struct FramePlace {
    QPoint TopLeft;
    FrameGravity Gravity = FrameGravity::Static;
};

// The frame the window manager has given the window, in device pixels (left, top, right, bottom),
// as it has told it (_NET_FRAME_EXTENTS): read, never asked for, so none until it manages the
// window, none without a window manager and none off X11.
std::optional<QMargins> FrameExtents(QWidget& window);

// The window's inside as it lies on the screen, in device pixels.
QRect DeviceGeometry(QWidget& window);

// A part of the window's screen in device pixels, as converted from Qt's coordinates, kept within
// the X11 root window: at a fractional scale Qt's coordinates round the screen's size, and its
// far edges can come out a pixel past the screen's. Unchanged off X11.
QRect WithinRootWindow(QWidget& window, const QRect& deviceRect);

// Puts the window so that the top-left corner of a frame of the given size lies on the given
// point of the screen, in device pixels, once the window manager has applied the gravity:
// exact also where device pixels are finer than Qt's coordinates (at scale 2 a frame one pixel
// wide puts the window on an odd pixel). A window that is shown already is moved by its inside.
void MoveFrameTo(QWidget& window, QPoint frameTopLeft, const QMargins& frame,
                 FrameGravity gravity = FrameGravity::Static);

// Places a top-level window by its frame, which the window manager tells only once the window
// is shown. The window is put where it is wanted for the frame known so far (the frame it is
// expected to get, at first) and shown with the gravity that keeps the frame there whatever its
// size; once the window manager has placed it and told its frame, it is moved once, if the frame
// then lies elsewhere than wanted (a window manager that misses a pixel or ignores the gravity,
// a frame larger than expected). Nothing waits for the window manager, which may never tell.
class FramePlacement : public QObject, public QAbstractNativeEventFilter {
public:
    // Where the frame is wanted, for a frame of that size.
    using Wanted = std::function<FramePlace(const QMargins& frame)>;

    FramePlacement(QWidget& window, Wanted wanted);
    ~FramePlacement() override;

    // The frame the window is placed for until the window manager tells its own; none at first.
    void ExpectFrame(const QMargins& frame) { m_expected = frame; }
    // Puts the window, about to be shown, where it is wanted.
    void Place();
    // Shows the window, hidden so far, by calling show (its own setVisible(true)), with the
    // gravity in force for the window manager's placement.
    void Show(const std::function<void()>& show);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void Check();
    void Stop();

    QWidget& m_window;
    Wanted m_wanted;
    QMargins m_expected;
    FrameGravity m_gravity = FrameGravity::Static; // of the last placing
    bool m_watching = false;
    bool m_exposed = false;
};
