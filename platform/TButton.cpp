// SPDX-License-Identifier: MIT
// TButton: passing the button's modal result to its form.
#include "TButton.h"

#include "platform/TForm.h"

TButton::TButton(QWidget* parent)
    : QPushButton(parent) {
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
