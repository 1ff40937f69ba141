// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The keys held down, from the X server's keymap.
#include "HeldKeys.h"

#include "X11Connection.h"

QSet<quint32> KeysHeldNow() {
    QSet<quint32> held;
    xcb_connection_t* connection = X11Connection();
    if (!connection) {
        return held;
    }
    const Reply<xcb_query_keymap_reply_t> keymap(
        xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr));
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
