// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// TFm_Calendar: the program's main form, never shown; it runs the drop-down calendar as soon as
// it is created.
#pragma once

#include "platform/TForm.h"

#include <memory>

class QLineEdit;

namespace Ui {
class TFm_Calendar;
}

class TFm_Calendar : public TForm {
    Q_OBJECT

public:
    explicit TFm_Calendar(QWidget* parent = nullptr);
    ~TFm_Calendar() override;

    // The invisible control the calendar drops down from.
    QLineEdit* Edit1() const;

private:
    void FormCreate();

    std::unique_ptr<Ui::TFm_Calendar> m_ui;
};
