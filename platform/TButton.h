// SPDX-FileCopyrightText: 2026 霁岑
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

    // Whether the caption's ink, drawn in a font where the style draws it, lies inside the frame
    // the style draws around the button, on a screen of the scale.
    bool CaptionFits(const QFont& font, qreal scale) const;

    // Clicking the button gives its form (the TForm it lies on) this result.
    TModalResult ModalResult() const { return m_modalResult; }
    void SetModalResult(TModalResult result) { m_modalResult = result; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TModalResult m_modalResult = mrNone;
};
