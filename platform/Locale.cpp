// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Weekday names from Qt's default locale.
#include "Locale.h"

#include <QLocale>

QString ShortDayName(int weekday) {
    // Qt numbers the days 1 = Monday to 7 = Sunday.
    const int day = (weekday % 7 + 7) % 7;
    const int qtDay = day == 0 ? 7 : day;
    return QLocale().dayName(qtDay, QLocale::ShortFormat);
}
