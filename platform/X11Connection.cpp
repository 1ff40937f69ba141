// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Qt's X11 connection and window properties.
#include "X11Connection.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QHash>
#include <QWidget>

xcb_connection_t* X11Connection() {
    // The offscreen platform answers for X11 too, without a connection.
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t X11Window(QWidget& window) {
    return static_cast<xcb_window_t>(window.winId());
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    // An atom lives as long as the server, and the program has one connection to it.
    static QHash<QByteArray, xcb_atom_t> known;
    const QByteArray key(name);
    if (const auto found = known.constFind(key); found != known.constEnd()) {
        return *found;
    }
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(key.size()), key.constData()),
        nullptr));
    if (!reply) {
        return XCB_ATOM_NONE;
    }
    known.insert(key, reply->atom);
    return reply->atom;
}

std::optional<std::vector<std::uint32_t>>
Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    constexpr std::uint32_t MaxValues = 1024; // _NET_SUPPORTED lists a hundred atoms or so
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, MaxValues),
        nullptr));
    if (!reply || reply->format != 32 || reply->type != type) {
        return std::nullopt;
    }
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<std::uint32_t>(values,
                                      values + xcb_get_property_value_length(reply.get()) / 4);
}
