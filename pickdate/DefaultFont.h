// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// SetDefaultFont: gives a control the desktop's message font.
#pragma once

class QWidget;

// The system's message font (Qt's font for message boxes, which is the application's default
// font where the desktop names none), plain.
void SetDefaultFont(QWidget& control);
