// SPDX-License-Identifier: MIT
// The environment the program starts Qt in: Qt's own scaling on, and no bus autolaunched.
#pragma once

// Call before the QApplication is made.
void PrepareQtEnvironment();
