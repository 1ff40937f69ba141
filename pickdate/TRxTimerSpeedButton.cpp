// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// TRxTimerSpeedButton: the dialog's navigation button, raised, repeating while held.
#include "pickdate/TRxTimerSpeedButton.h"

TRxTimerSpeedButton::TRxTimerSpeedButton(QWidget* parent)
    : TRxSpeedButton(parent) {
    SetStyle(bsWin31);
    SetAllowTimer(true);
    // No "replicatable" control style to add: Qt widgets have no such flag.
}
