// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Qt's own messages kept off standard error, unless a developer asks for them.
#pragma once

// Call before the QApplication is made. The program logs nothing, and writes only its own lines
// (no display, no font for Chinese) to standard error; Qt's warnings, such as those about the
// environment it finds, go nowhere. A message that ends the program still says why. A debug
// build, or one of Qt's logging settings (QT_LOGGING_RULES, QT_LOGGING_CONF), keeps them all.
void QuietQtMessages();

// Whether this build keeps Qt's messages whatever the settings: a debug build does.
#ifdef NDEBUG
inline constexpr bool QtMessagesKeptByTheBuild = false;
#else
inline constexpr bool QtMessagesKeptByTheBuild = true;
#endif
