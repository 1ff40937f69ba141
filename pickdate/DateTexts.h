// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The texts of a date: what its cell shows, its hint, the copy of it, its name to a screen reader
// and the title of its month. Every format of them is here and nowhere else; the names they are
// made of come from LunarCaption.h (the lunar date's) and DayNames.h (its festivals and term,
// after the text).
#pragma once

#include "platform/DateTime.h"

#include <QString>

// A day cell's text: the day number and the lunar caption, "8初三", "1正月"; the number alone
// where the lunar calendar has no date.
QString DayCellText(TDateTime date);

// The full lunar date with the year's animal and the day's festivals and solar term:
// "农历戊戌年（狗年）十二月三十 除夕、立春"; empty for a day with neither a lunar date nor names.
QString DayHint(TDateTime date);

// The date to copy: "2019-02-04 农历戊戌年十二月三十 除夕、立春" (without the lunar date where
// the lunar calendar has none, and without names for a day that has none).
QString CopyText(TDateTime date);

// The whole date as a screen reader reads it: "2024年5月15日 星期三 农历四月初八", with the
// day's festivals and solar term after it ("2019年2月4日 星期一 农历十二月三十 除夕、立春"); a
// day the lunar table cannot convert has no lunar date ("2101年1月1日 星期六").
QString SpokenDate(TDateTime date);

// The year and month of a date, as the dialog's title shows them: "2024年05月".
QString MonthTitle(TDateTime date);
