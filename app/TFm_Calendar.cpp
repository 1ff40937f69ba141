// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// The hidden main form.
#include "TFm_Calendar.h"

#include "pickdate/PopupDate.h"
#include "ui_TFm_Calendar.h"

#include <QCoreApplication>
#include <QLineEdit>

TFm_Calendar::TFm_Calendar(QWidget* parent)
    : TForm(parent)
    , m_ui(new Ui::TFm_Calendar) {
    m_ui->setupUi(this);
    FormCreate();
}

TFm_Calendar::~TFm_Calendar() = default;

QLineEdit* TFm_Calendar::Edit1() const {
    return m_ui->Edit1;
}

void TFm_Calendar::FormCreate() {
    // The form's own window is never mapped: a zero-size window is refused by X11, and nothing
    // of it needs to be seen. Its position alone places the calendar.
    resize(0, 0);
    TDateTime date; // the null date: the calendar opens on today
    PopupDate(date, *m_ui->Edit1);
    // The program ends with the calendar. The loop that carries out the request has not started
    // yet, so the request waits for it.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
}
