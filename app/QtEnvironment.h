// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The environment the program starts Qt in: Qt's own scaling on, no bus autolaunched, and fonts
// chosen for Chinese.
#pragma once

// Call before the QApplication is made, and before anything asks fontconfig for a font.
void PrepareQtEnvironment();
