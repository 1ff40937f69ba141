// SPDX-License-Identifier: MIT
// The desktop's colours for forms and their controls, read from the application palette.
#pragma once

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

// The face of buttons, panels and dialogs.
inline QColor ButtonFaceColor() {
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
}

// The text of windows and labels.
inline QColor WindowTextColor() {
    return QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
}
