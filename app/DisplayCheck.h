// SPDX-License-Identifier: MIT
// Whether the X11 display can be reached, asked before Qt, which aborts when it cannot.
#pragma once

bool DisplayReachable();
