// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The desktop's message font.
#include "DefaultFont.h"

#include <QApplication>
#include <QWidget>

void SetDefaultFont(QWidget& control) {
    QFont font = QApplication::font("QMessageBox");
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    control.setFont(font);
}
