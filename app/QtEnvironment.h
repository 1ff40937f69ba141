// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The environment the program starts Qt in: Qt's own scaling on and bounded, no bus that
// autolaunches or keeps the program waiting, no runtime folder made, and fonts chosen for Chinese.
#pragma once

struct DisplayScreen;

// Call before the QApplication is made, and before anything asks fontconfig for a font, with the
// screen it will show on.
void PrepareQtEnvironment(const DisplayScreen& screen);
