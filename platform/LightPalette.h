// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// A fixed light palette for windows whose own fixed colours (white, red, blue) must stay
// readable whatever the desktop's theme.
#pragma once

#include <QPalette>

// Black text on a light button face, white fields and a blue selection (grey while the window
// is inactive); disabled text in grey.
QPalette FixedLightPalette();
