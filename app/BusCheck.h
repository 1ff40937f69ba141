// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Whether a D-Bus bus would keep the program waiting before its first paint.
#pragma once

#include <chrono>
#include <string_view>

// Qt's accessibility support connects to the session bus, and to the accessibility bus when a
// screen reader asks for it, while the dialog is built; libdbus then waits without end for the
// daemon's first answer, so a daemon that is stopped (SIGSTOP) or stuck would keep the calendar
// from ever showing. True when the first of the bus's addresses that libdbus can connect to
// takes the connection but does not answer a first greeting within the bound. Transports other
// than Unix sockets are left to libdbus.
bool BusStuck(std::string_view address, std::chrono::milliseconds bound);
