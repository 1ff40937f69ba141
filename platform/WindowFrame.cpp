// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Frame extents as the window manager tells them, and placement by the frame, over Qt's X11
// connection.
#include "WindowFrame.h"

#include "X11Connection.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>

#include <utility>
#include <vector>

namespace {

// WM_NORMAL_HINTS (WM_SIZE_HINTS): eighteen 32-bit fields, the flags first, the window gravity
// last, set by its flag.
constexpr std::size_t SizeHintsFields = 18;
constexpr std::size_t GravityField = 17;
constexpr std::uint32_t WinGravityFlag = 1u << 9;

// Where the window's inside goes, from the frame's top-left corner, for the window manager to
// put that corner there by the gravity.
QPoint InsideOffset(FrameGravity gravity, const QMargins& frame) {
    const int across = frame.left() + frame.right();
    const int down = frame.top() + frame.bottom();
    switch (gravity) {
    case FrameGravity::NorthWest:
        return {0, 0};
    case FrameGravity::NorthEast:
        return {across, 0};
    case FrameGravity::Center:
        return {across / 2, down / 2};
    case FrameGravity::SouthWest:
        return {0, down};
    case FrameGravity::SouthEast:
        return {across, down};
    case FrameGravity::Static:
        break;
    }
    return {frame.left(), frame.top()};
}

// Qt writes the window's WM_NORMAL_HINTS whenever it shows or moves it, always with a gravity
// of its own; this keeps Qt's fields and sets the gravity.
void WriteGravity(xcb_connection_t* connection, xcb_window_t window, FrameGravity gravity) {
    std::vector<std::uint32_t> hints =
        Property(connection, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS)
            .value_or(std::vector<std::uint32_t>());
    hints.resize(SizeHintsFields, 0);
    hints[0] |= WinGravityFlag;
    hints[GravityField] = static_cast<std::uint32_t>(gravity);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, static_cast<std::uint32_t>(hints.size()),
                        hints.data());
}

// Holds every other client's requests back, the window manager's among them, while it lasts.
class ServerGrab {
public:
    explicit ServerGrab(xcb_connection_t* connection)
        : m_connection(connection) {
        xcb_grab_server(m_connection);
    }
    ~ServerGrab() {
        xcb_ungrab_server(m_connection);
        xcb_flush(m_connection);
    }
    ServerGrab(const ServerGrab&) = delete;
    ServerGrab& operator=(const ServerGrab&) = delete;

private:
    xcb_connection_t* m_connection;
};

} // namespace

std::optional<QMargins> FrameExtents(QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    const auto id = static_cast<xcb_window_t>(window.internalWinId());
    if (!connection || id == XCB_WINDOW_NONE) {
        return std::nullopt;
    }
    const auto values =
        Property(connection, id, Atom(connection, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    if (!values || values->size() != 4) {
        return std::nullopt;
    }
    const auto& v = *values;
    return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                    static_cast<int>(v[3]));
}

QRect DeviceGeometry(QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    const qreal ratio = window.devicePixelRatioF();
    if (!connection) {
        const QRect inside = window.geometry();
        return QRect(qRound(inside.x() * ratio), qRound(inside.y() * ratio),
                     qRound(inside.width() * ratio), qRound(inside.height() * ratio));
    }
    const xcb_window_t id = X11Window(window);
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
    if (!geometry) {
        return {};
    }
    // Under a window manager the window lies in its frame: its place on the screen is asked of
    // the root.
    const Reply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr));
    return origin ? QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height)
                  : QRect();
}

QRect WithinRootWindow(QWidget& window, const QRect& deviceRect) {
    xcb_connection_t* connection = X11Connection();
    if (!connection) {
        return deviceRect;
    }
    const Reply<xcb_get_geometry_reply_t> own(xcb_get_geometry_reply(
        connection, xcb_get_geometry(connection, X11Window(window)), nullptr));
    if (!own) {
        return deviceRect;
    }
    const Reply<xcb_get_geometry_reply_t> root(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, own->root), nullptr));
    return root ? deviceRect.intersected(QRect(0, 0, root->width, root->height)) : deviceRect;
}

void MoveFrameTo(QWidget& window, QPoint frameTopLeft, const QMargins& frame,
                 FrameGravity gravity) {
    const QPoint inside = frameTopLeft + InsideOffset(gravity, frame);
    const qreal ratio = window.devicePixelRatioF();
    // Qt's own idea of the position, as near as its coordinates come, for the widget and for its
    // native window alike, so that showing it moves nothing.
    const QPoint near(qRound(inside.x() / ratio), qRound(inside.y() / ratio));
    window.setGeometry(QRect(near, window.size())); // not move(): that places the frame Qt knows
    if (QWindow* handle = window.windowHandle()) {
        handle->setPosition(near);
    }
    xcb_connection_t* connection = X11Connection();
    if (!connection) {
        return;
    }
    const std::uint32_t position[] = {static_cast<std::uint32_t>(inside.x()),
                                      static_cast<std::uint32_t>(inside.y())};
    xcb_configure_window(connection, X11Window(window), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                         position);
    xcb_flush(connection);
}

FramePlacement::FramePlacement(QWidget& window, Wanted wanted)
    : QObject(&window)
    , m_window(window)
    , m_wanted(std::move(wanted)) {}

FramePlacement::~FramePlacement() {
    Stop();
}

void FramePlacement::Place() {
    const QMargins frame = FrameExtents(m_window).value_or(m_expected);
    const FramePlace place = m_wanted(frame);
    m_gravity = place.Gravity;
    MoveFrameTo(m_window, place.TopLeft, frame, m_gravity);
}

void FramePlacement::Show(const std::function<void()>& show) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || m_window.isVisible()) {
        show();
        return;
    }
    m_exposed = false;
    if (!m_watching) {
        m_watching = true;
        qApp->installNativeEventFilter(this);
    }
    // Qt writes its hints and maps the window in show; the window manager reads the hints when it
    // handles the map, which the grab holds back until the gravity is in them. Nothing here waits
    // for another client: that would wait for ever.
    const ServerGrab grab(connection);
    show();
    if (m_window.isVisible()) {
        WriteGravity(connection, X11Window(m_window), m_gravity);
    }
}

bool FramePlacement::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const auto id = static_cast<xcb_window_t>(m_window.internalWinId());
    bool check = false;
    switch (event->response_type & ~0x80) {
    case XCB_EXPOSE:
        if (reinterpret_cast<const xcb_expose_event_t*>(event)->window == id) {
            m_exposed = true; // mapped, so placed
            check = true;
        }
        break;
    case XCB_PROPERTY_NOTIFY: {
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        check = change->window == id && change->atom == Atom(X11Connection(), "_NET_FRAME_EXTENTS");
        break;
    }
    default:
        break;
    }
    if (check) {
        // Moved from the event loop, not while Qt hands out an event.
        QMetaObject::invokeMethod(this, &FramePlacement::Check, Qt::QueuedConnection);
    }
    return false;
}

void FramePlacement::Check() {
    if (!m_watching || !m_exposed) {
        return;
    }
    if (!m_window.isVisible()) {
        Stop();
        return;
    }
    const std::optional<QMargins> frame = FrameExtents(m_window);
    if (!frame) {
        return;
    }
    Stop();
    const QPoint wanted = m_wanted(*frame).TopLeft;
    const QPoint at = DeviceGeometry(m_window).topLeft() - QPoint(frame->left(), frame->top());
    if (at != wanted) {
        // Qt moves a shown window by its inside.
        MoveFrameTo(m_window, wanted, *frame, FrameGravity::Static);
    }
}

void FramePlacement::Stop() {
    if (m_watching) {
        m_watching = false;
        qApp->removeNativeEventFilter(this);
    }
}
