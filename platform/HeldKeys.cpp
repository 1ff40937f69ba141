// SPDX-License-Identifier: MIT
// The keys held down, from the X server's keymap.
#include "HeldKeys.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

QSet<quint32> KeysHeldNow() {
    QSet<quint32> held;
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    // The offscreen platform answers for X11 too, without a connection.
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) {
        return held;
    }
    const std::unique_ptr<xcb_query_keymap_reply_t, decltype(&std::free)> keymap(
        xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr), &std::free);
    if (!keymap) {
        return held;
    }
    // One bit per key code, key code 8 * byte + bit.
    for (quint32 byte = 0; byte < sizeof keymap->keys; ++byte) {
        for (quint32 bit = 0; bit < 8; ++bit) {
            if (keymap->keys[byte] & (1u << bit)) {
                held.insert(8 * byte + bit);
            }
        }
    }
    return held;
}
