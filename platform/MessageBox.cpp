// SPDX-License-Identifier: MIT
// The message box.
#include "MessageBox.h"

#include "Application.h"

#include <QApplication>
#include <QMessageBox>

namespace {
ScopedMessageRecorder* ActiveRecorder = nullptr;
}

void ShowMessage(const QString& text) {
    if (ActiveRecorder) {
        ActiveRecorder->m_messages.append(text);
        return;
    }
    QMessageBox box(QMessageBox::Warning, ApplicationTitle(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName("messageBox");
    box.exec();
}

ScopedMessageRecorder::ScopedMessageRecorder()
    : m_previous(ActiveRecorder) {
    ActiveRecorder = this;
}

ScopedMessageRecorder::~ScopedMessageRecorder() {
    ActiveRecorder = m_previous;
}
