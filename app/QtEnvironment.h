// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The environment the program starts Qt in: Qt's own scaling on and bounded, no bus that
// autolaunches or keeps the program waiting, and no runtime folder made.
#pragma once

struct DisplayScreen;

// Call before the QApplication is made, with the screen it will show on.
void PrepareQtEnvironment(const DisplayScreen& screen);
