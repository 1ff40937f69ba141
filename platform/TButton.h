// SPDX-License-Identifier: MIT
// TButton, a push button that can close its form with a modal result.
#pragma once

#include "platform/ModalResult.h"

#include <QPushButton>

class TButton : public QPushButton {
    Q_OBJECT
public:
    explicit TButton(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }

    // Clicking the button gives its form (the TForm it lies on) this result.
    TModalResult ModalResult() const { return m_modalResult; }
    void SetModalResult(TModalResult result) { m_modalResult = result; }

    // The button the form clicks for the Esc key.
    bool Cancel() const { return m_cancel; }
    void SetCancel(bool cancel) { m_cancel = cancel; }

    // The button the form clicks for the Enter key when the focus is not on a button.
    bool Default() const { return m_default; }
    void SetDefault(bool isDefault);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TModalResult m_modalResult = mrNone;
    bool m_cancel = false;
    bool m_default = false;
};
