// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The program's main icon, a pocket calendar page, as built into the executable.
#pragma once

#include <QIcon>

// The icon in its two hand-drawn sizes, 16 x 16 and 32 x 32 pixels.
QIcon CalendarIcon();
