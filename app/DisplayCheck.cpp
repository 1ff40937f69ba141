// SPDX-License-Identifier: MIT
// The display check, with libxcb as Qt's X11 support uses it.
#include "DisplayCheck.h"

#include <xcb/xcb.h>

bool DisplayReachable() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reachable = connection && xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reachable;
}
