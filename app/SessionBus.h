// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Whether a session bus would keep the program waiting before its first paint.
#pragma once

#include <chrono>
#include <string_view>

// Qt's accessibility support connects to the session bus while the dialog is built, and libdbus
// then waits without end for the daemon's first answer: a daemon that is stopped (SIGSTOP) or
// stuck would keep the calendar from ever showing. True when the first of the bus's addresses
// that libdbus can connect to takes the connection but does not answer a first greeting within
// the bound. Transports other than Unix sockets are left to libdbus.
bool SessionBusStuck(std::string_view address, std::chrono::milliseconds bound);
