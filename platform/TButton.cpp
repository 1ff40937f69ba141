// SPDX-License-Identifier: MIT
// TButton: passing the button's modal result to its form.
#include "TButton.h"

#include "platform/TForm.h"

#include <QKeyEvent>

TButton::TButton(QWidget* parent)
    : QPushButton(parent) {
    // Only a button made the default is one: Qt would make the first button of a dialog its
    // default when shown, with the frame and the spoken "default" that go with it.
    setAutoDefault(false);
    // Connected first, so the form has its result before any other handler of the click runs.
    connect(this, &QPushButton::clicked, this, [this] {
        if (m_modalResult == mrNone) {
            return;
        }
        if (auto* form = qobject_cast<TForm*>(window())) {
            form->SetModalResult(m_modalResult);
        }
    });
}

void TButton::SetDefault(bool isDefault) {
    m_default = isDefault;
    setDefault(isDefault);
}

void TButton::keyPressEvent(QKeyEvent* event) {
    // Enter clicks the button that has the focus, as Space does; Qt leaves that to buttons that
    // may become a dialog's default.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !event->modifiers().testAnyFlags(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                                         Qt::MetaModifier)) {
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}
