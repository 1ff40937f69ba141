// SPDX-License-Identifier: MIT
// Whether DISPLAY's X11 server and screen can be reached, asked before Qt, which aborts when not.
#pragma once

bool DisplayReachable();
