// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The display check, with libxcb as Qt's X11 support uses it.
#include "DisplayCheck.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// The X resources are a few kilobytes; this bounds a reply from a server that sets megabytes.
constexpr uint32_t MaxResourceWords = 1 << 18;

std::string Resources(xcb_connection_t* connection, xcb_window_t root) {
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        connection, 0, root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, MaxResourceWords);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    std::string text;
    if (reply && reply->format == 8) {
        text.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                    static_cast<std::size_t>(xcb_get_property_value_length(reply)));
    }
    std::free(reply);
    return text;
}

} // namespace

std::optional<DisplayScreen> ReachableScreen() {
    int number = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &number);
    std::optional<DisplayScreen> found;
    // Asked for the screen, libxcb refuses a number past the server's screens but lets a negative
    // one through (":0.-1"); Qt would crash on either.
    if (connection && xcb_connection_has_error(connection) == 0 && number >= 0) {
        xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int skipped = 0; screen.rem > 0 && skipped < number; ++skipped) {
            xcb_screen_next(&screen);
        }
        if (screen.rem > 0) {
            found = DisplayScreen{screen.data->width_in_pixels, screen.data->height_in_pixels,
                                  Resources(connection, screen.data->root)};
        }
    }
    xcb_disconnect(connection);
    return found;
}
