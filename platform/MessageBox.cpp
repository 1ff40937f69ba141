// SPDX-License-Identifier: MIT
// The message box.
#include "MessageBox.h"

#include "Application.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {
ScopedMessageRecorder* ActiveRecorder = nullptr;
// The program's texts are Chinese; Qt's own caption would be the one English word on the screen.
constexpr const char* OkCaption = "确定";
} // namespace

void ShowMessage(const QString& text, QWidget* owner) {
    if (ActiveRecorder) {
        ActiveRecorder->m_messages.append(text);
        return;
    }
    QPointer<QWidget> focus = owner ? owner : QApplication::focusWidget();
    QWidget* window = focus ? focus->window() : QApplication::activeWindow();
    // Transient for the owner's window and centred over it.
    QMessageBox box(QMessageBox::Warning, ApplicationTitle(), text, QMessageBox::Ok, window);
    box.setObjectName("messageBox");
    box.button(QMessageBox::Ok)->setText(QString::fromUtf8(OkCaption));
    box.exec();
    // Without a window manager nothing gives the focus back once the box is gone: X gives it to
    // the root window, and the keys would reach no window.
    if (focus) {
        focus->window()->activateWindow();
        focus->setFocus(Qt::ActiveWindowFocusReason);
    }
}

ScopedMessageRecorder::ScopedMessageRecorder()
    : m_previous(ActiveRecorder) {
    ActiveRecorder = this;
}

ScopedMessageRecorder::~ScopedMessageRecorder() {
    ActiveRecorder = m_previous;
}
