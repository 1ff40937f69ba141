// SPDX-License-Identifier: MIT
// The names and version Qt gives the program, from its version record.
#pragma once

// Call once the QApplication exists, before any window is made.
void SetApplicationIdentity();
