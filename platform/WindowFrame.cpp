// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Frame extents from the window manager, and exact placement, over Qt's X11 connection.
#include "WindowFrame.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace {

// A window manager that offers frame extents answers at once, but on a busy machine it may take
// a while; this only bounds the wait for one that never does.
constexpr auto FrameExtentsTimeout = std::chrono::seconds(2);
constexpr auto FrameExtentsPoll = std::chrono::milliseconds(1);

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_connection_t* X11Connection() {
    // The offscreen platform answers for X11 too, without a connection.
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The 32-bit values of a window's property, the first thousand; none when it is not set.
std::optional<std::vector<std::uint32_t>>
Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    constexpr std::uint32_t MaxValues = 1024; // _NET_SUPPORTED lists a hundred atoms or so
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, MaxValues),
        nullptr));
    if (!reply || reply->format != 32 || reply->type == XCB_ATOM_NONE) {
        return std::nullopt;
    }
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<std::uint32_t>(values,
                                      values + xcb_get_property_value_length(reply.get()) / 4);
}

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window) {
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    return geometry ? geometry->root : xcb_window_t{XCB_WINDOW_NONE};
}

// Whether a window manager runs that tells the frames it gives: an EWMH window manager names
// its check window on the root, the window names itself, and the root lists what it supports.
bool WindowManagerTellsFrames(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t request) {
    const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const auto onRoot = Property(connection, root, check, XCB_ATOM_WINDOW);
    if (!onRoot || onRoot->empty()) {
        return false;
    }
    const auto onItself = Property(connection, onRoot->front(), check, XCB_ATOM_WINDOW);
    if (!onItself || onItself->empty() || onItself->front() != onRoot->front()) {
        return false;
    }
    const auto supported =
        Property(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return supported &&
           std::find(supported->begin(), supported->end(), request) != supported->end();
}

} // namespace

QMargins RequestFrameExtents(QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection) {
        return {};
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = RootOf(connection, id);
    const xcb_atom_t requestType = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (root == XCB_WINDOW_NONE || !WindowManagerTellsFrames(connection, root, requestType)) {
        return {};
    }
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = requestType;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(connection);

    // Qt reads the connection's events on a thread of its own; the property is simply asked for
    // until the window manager has set it.
    const auto deadline = std::chrono::steady_clock::now() + FrameExtentsTimeout;
    do {
        const auto values = Property(connection, id, extents, XCB_ATOM_CARDINAL);
        if (values && values->size() == 4) {
            const auto& v = *values;
            return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                            static_cast<int>(v[3]));
        }
        std::this_thread::sleep_for(FrameExtentsPoll);
    } while (std::chrono::steady_clock::now() < deadline);
    return {};
}

QRect DeviceGeometry(QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    const qreal ratio = window.devicePixelRatioF();
    if (!connection) {
        const QRect inside = window.geometry();
        return QRect(qRound(inside.x() * ratio), qRound(inside.y() * ratio),
                     qRound(inside.width() * ratio), qRound(inside.height() * ratio));
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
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
    const xcb_window_t root = RootOf(connection, static_cast<xcb_window_t>(window.winId()));
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, root), nullptr));
    return geometry ? deviceRect.intersected(QRect(0, 0, geometry->width, geometry->height))
                    : deviceRect;
}

void MoveFrameTo(QWidget& window, QPoint frameTopLeft, const QMargins& frame) {
    const QPoint inside = frameTopLeft + QPoint(frame.left(), frame.top());
    const qreal ratio = window.devicePixelRatioF();
    // Qt's own idea of the position, as near as its coordinates come, for the widget and for its
    // native window alike, so that showing it moves nothing. Placed by its inside, the window
    // manager is asked to keep the inside where it is.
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
    xcb_configure_window(connection, static_cast<xcb_window_t>(window.winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
    xcb_flush(connection);
}
