// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// What the calendar takes from the user's locale: the abbreviated weekday names.
#pragma once

#include <QString>

// Abbreviated name of a weekday, 0 = Sunday to 6 = Saturday, in the default locale ("周一",
// "Mon").
QString ShortDayName(int weekday);
