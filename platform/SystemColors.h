// SPDX-License-Identifier: MIT
// Colours for forms and their controls: the desktop's, and a standard light palette for windows
// whose own fixed colours (white, red, blue) must stay readable whatever the desktop's theme.
#pragma once

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

// The face of buttons, panels and dialogs on the desktop.
inline QColor ButtonFaceColor() {
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
}

// The text of windows and labels on the desktop.
inline QColor WindowTextColor() {
    return QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
}

// Black text on a light button face, white fields and a blue selection (grey while the window
// is inactive); disabled text in grey.
QPalette StandardLightPalette();
