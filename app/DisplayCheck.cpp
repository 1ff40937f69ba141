// SPDX-License-Identifier: MIT
// The display check, with libxcb as Qt's X11 support uses it.
#include "DisplayCheck.h"

#include <xcb/xcb.h>

bool DisplayReachable() {
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screen);
    bool reachable = connection && xcb_connection_has_error(connection) == 0;
    // Asked for the screen, libxcb refuses a number past the server's screens but lets a negative
    // one through (":0.-1"); Qt would crash on either.
    if (reachable) {
        reachable = screen >= 0 && screen < xcb_setup_roots_length(xcb_get_setup(connection));
    }
    xcb_disconnect(connection);
    return reachable;
}
