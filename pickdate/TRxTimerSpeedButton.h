// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// TRxTimerSpeedButton: the dialog's navigation button, raised, repeating while held.
#pragma once

#include "platform/TRxSpeedButton.h"

class TRxTimerSpeedButton : public TRxSpeedButton {
    Q_OBJECT
public:
    explicit TRxTimerSpeedButton(QWidget* parent = nullptr);
};
