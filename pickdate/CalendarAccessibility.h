// SPDX-License-Identifier: MIT
// What screen readers get from the date dialog: the spoken name of a day, the grid's accessible
// table, its events, and the names and descriptions of the dialog's controls.
#pragma once

#include "platform/DateTime.h"

#include <QString>

class QWidget;
class TRxCalendar;

// The whole date as a screen reader reads it: "2024年5月15日 星期三 农历四月初八", with the
// day's festivals and solar term after it ("2019年2月4日 星期一 农历十二月三十 除夕、立春"); a
// day the lunar table cannot convert has no lunar date ("2101年1月1日 星期六").
QString SpokenDate(TDateTime date);

// Makes month grids tables of day cells to assistive technology, and has this grid announce its
// current day whenever it gets the focus.
void AttachCalendarAccessibility(TRxCalendar& calendar);

// Announces the grid's current cell after UpdateCalendar: a new month (any full update) renews
// the table's cells first, then the current cell becomes the selected and, while the grid has
// the focus, the focused one. Does nothing while no assistive technology listens.
void NotifyCalendarUpdated(TRxCalendar& calendar, bool dayOnly);

// Gives the date dialog's controls their accessible names and descriptions: each navigation
// button is named by its hint, and keys are described where a control has one.
void DescribeDateDialogControls(QWidget& dialog);
