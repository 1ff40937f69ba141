// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The display check, with libxcb as Qt's X11 support uses it.
#include "DisplayCheck.h"

#include "platform/X11Connection.h"

#include <xcb/xcb.h>

#include <cstring>

namespace {

// The X resources are a few kilobytes; this bounds a reply from a server that sets megabytes.
constexpr uint32_t MaxPropertyWords = 1 << 18;
constexpr char AccessibilityBusAtom[] = "AT_SPI_BUS";

// A text property of the root window; empty when it is not set.
std::string TextProperty(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t property) {
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, root, property, XCB_ATOM_STRING, 0, MaxPropertyWords),
        nullptr));
    if (!reply || reply->format != 8) {
        return {};
    }
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

xcb_atom_t ExistingAtom(xcb_connection_t* connection, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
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
            const xcb_window_t root = screen.data->root;
            // Only an atom the server knows can be set: none is made for the question.
            const xcb_atom_t bus = ExistingAtom(connection, AccessibilityBusAtom);
            found = DisplayScreen{screen.data->width_in_pixels, screen.data->height_in_pixels,
                                  TextProperty(connection, root, XCB_ATOM_RESOURCE_MANAGER),
                                  bus == XCB_ATOM_NONE ? std::string()
                                                       : TextProperty(connection, root, bus),
                                  ReadXSettings(connection, number)};
        }
    }
    xcb_disconnect(connection);
    return found;
}
