// SPDX-License-Identifier: MIT
// Ending the program on SIGTERM, SIGINT and SIGHUP as on closing the calendar.
#pragma once

// From now on, these signals close every window, as the window manager's close button does, so
// that the program ends its usual way: the application is torn down and hands a copied date to
// the desktop's clipboard manager.
void CloseWindowsOnTerminationSignals();
