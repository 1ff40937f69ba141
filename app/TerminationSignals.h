// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Ending the program on SIGTERM, SIGINT and SIGHUP as on closing the calendar.
#pragma once

// From now on, these signals close every window, as the window manager's close button does, so
// that the program ends its usual way: the application is torn down and hands a copied date to
// the desktop's clipboard manager. That takes the event loop: a signal the loop does not take
// within a moment (it has not started yet, or it waits on something that does not answer) ends
// the program as the signal's default action does. A signal ignored from the start (nohup)
// stays ignored.
void CloseWindowsOnTerminationSignals();
