// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// A window's icon name in the old property too (WM_ICON_NAME), in COMPOUND_TEXT.
#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

// The text in the ICCCM's COMPOUND_TEXT, which any locale's X libraries read: ASCII as it is, the
// rest of Latin-1 and the Chinese of GB 2312 in their standard segments, anything else in UTF-8
// segments. Control characters but tab and newline are left out, as the encoding allows no
// others.
QByteArray CompoundText(const QString& text);

// Sets the window's WM_ICON_NAME, the name that taskbars older than _NET_WM_ICON_NAME show for
// it; Qt sets only the newer property (from QWidget::windowIconText). Nothing off X11.
void SetIconName(QWidget& window, const QString& name);
