// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Qt's own connection to the X server, a window's properties read over it, and libxcb's replies
// freed by their owner.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

// Qt's connection to the X server; none off X11 (the offscreen platform among them).
xcb_connection_t* X11Connection();

// The X window of a top-level widget, created if it has none yet.
xcb_window_t X11Window(QWidget& window);

// The atom of that name, made if the server has none yet.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name);

// The 32-bit values of a window's property of that type, the first thousand; none when it is not
// set (or has another type or format).
std::optional<std::vector<std::uint32_t>>
Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type);

// A reply of libxcb, which is the caller's to free: freed when its owner goes.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;
